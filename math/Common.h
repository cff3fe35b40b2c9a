// Enumerations and field constants shared by every layer. Numbers are part of the protocol with
// team-mates and of the name tables in Utility: do not renumber.
#pragma once

// The 22 hinge joints in effector order.
enum JointType : int {
  HE1 = 0, HE2,
  RAE1, RAE2, RAE3, RAE4,
  LAE1, LAE2, LAE3, LAE4,
  RLE1, RLE2, RLE3, RLE4, RLE5, RLE6,
  LLE1, LLE2, LLE3, LLE4, LLE5, LLE6
};
constexpr int kJointCount = 22;

// Motion kinds; NOACTION (28) is the value for no motion. Fixed underlying types: any int read
// from outside is a valid value, so the name tables can answer "NONE" for it.
enum ActionType : int {
  WAIT = 0, SEARCH, GOALIEPOSITION, WALKF, WALKB, WALKS, WALKDF, WALKDB, STANDUPS, STANDUPB,
  STANDUPF, TURN, TURNIN, TURNOUT, ROTIN, ROTOUT, KICK, SHOOT, DIVE, SIDEKICK, STOP, DSTOP, TRACK,
  LOOKAHEAD, TAB, WATCH, LOOKDOWN, TRANS, NOACTION
};

enum BehaviourType : int {
  MOVETOTARGET = 0, WALKTOTARGET, TURNTOTARGET, SHOOTTOTARGET, STOPBEHAVIOUR, ALIGNTOTARGET,
  STANDUPBEHAVIOUR, BARRICADE, DRIBBLETOTARGET, DIVEBEHAVIOUR, GUARD, HEADSEARCHTARGET,
  HEADTRACKTARGET, LOOKAHEADBEHAVIOUR, LOOKDOWNBEHAVIOUR, SIDEWALKBEHAVIOUR, BODYSEARCHTARGET,
  ALIGNTOBALL, DIVESTAYBEHAVIOUR
};

// How the gait engine ramps into a gait.
enum MotionMode : int { SLOWWALK = 0, NORMALWALK, SOFTSTOP, QUICKSTOP };

enum Side : int { SIDE_NONE = 0, SIDE_LEFT, SIDE_RIGHT };

enum Role : int { GOALIE = 0, DEFENDER, SUPPORTER, ATTACKER };

// Only their names are used.
enum CaseMotionInterface : int {
  START_CASE = 0, STATIC_CASE, CASE_2, CASE_3, CASE_4, CASE_5, CASE_6, CASE_7, CASE_8, CASE_9,
  CASE_10, CASE_11, CASE_12
};

// Play modes as numbered by Utility::stringToPlayMode.
namespace PlayModes {
constexpr int BeforeKickOff = 0;
constexpr int KickOff_Left = 1;
constexpr int KickOff_Right = 2;
constexpr int PlayOn = 3;
constexpr int KickIn_Left = 4;
constexpr int KickIn_Right = 5;
constexpr int corner_kick_left = 6;
constexpr int corner_kick_right = 7;
constexpr int goal_kick_left = 8;
constexpr int goal_kick_right = 9;
constexpr int offside_left = 10;
constexpr int offside_right = 11;
constexpr int Goal_Left = 13;
constexpr int Goal_Right = 14;
constexpr int free_kick_left = 15;
constexpr int free_kick_right = 16;
constexpr int GameOver = 12;
constexpr int Unknown = 17;
}  // namespace PlayModes

// Sentinels: a value the agent does not have, the highest role cost, and a missing ball
// position in a team message.
constexpr float UNKNOWN_VALUE = -1000.0f;
constexpr float MAXROLECOST = 42.0f;
constexpr float NO_BALL_POSITION = 87.0f;

// Name of the ball as a target.
#define BALL "B"
// Marker of the own team's say messages; both programs must use the same character.
constexpr char MESSAGE_CYRPT = '#';

// Field geometry, metres (21 x 14 m field, own goal line at x = -10.5).
constexpr float Half_X_Area = 10.5f;
constexpr float Half_Y_Area = 7.0f;
constexpr float Align_X_Area = 5.5f;
constexpr float Align_Goal_Area = 9.0f;
constexpr float Goal_Corner = 1.0f;
