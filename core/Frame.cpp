/*
 * Stores what the agent perceives at one moment and lets it be filled, searched, copied and reset
 * with little allocation. Players are sorted into two lists by team name, and joints are kept in
 * arrival order with an index by hinge. The goals are given addresses of flags inside the frame,
 * so code that replaces the flag list must call pointGoals afterwards. Joint storage of dropped
 * players goes to a spare pool, from which copyPlayers draws when a list grows.
 */
#include "Frame.h"

#include <cstring>
#include <string_view>
#include <utility>

namespace {

// The order matters: reset restores flags[i] from entry i.
const char* const kLandmarkNames[] = {"F1L", "F1R", "F2L", "F2R", "G1L", "G1R", "G2L", "G2R"};
// Storage reserved once by every frame for what a message lists in play, so that no list of a
// steady cycle grows: two full teams of players, each with its head, lower arms and feet; the
// field lines a camera can see at once.
constexpr std::size_t kMostPlayers = 22;
constexpr std::size_t kBodyParts = 5;
constexpr std::size_t kMostLines = 32;

// Hinge number of an effector name ("he1", "rae2", "lle6", ...), -1 for any other text.
int hingeNumber(std::string_view name) {
  if (name.size() == 3 && name[0] == 'h' && name[1] == 'e' && (name[2] == '1' || name[2] == '2')) {
    // Relies on consecutive enum values within each limb: "he2" is HE1 + 1, "rae4" is RAE1 + 3 and
    // "lle6" is LLE1 + 5.
    return HE1 + (name[2] - '1');
  }
  if (name.size() != 4 || name[2] != 'e') return -1;
  const int k = name[3] - '1';
  if (name[1] == 'a' && k >= 0 && k < 4) {
    if (name[0] == 'r') return RAE1 + k;
    if (name[0] == 'l') return LAE1 + k;
  } else if (name[1] == 'l' && k >= 0 && k < 6) {
    if (name[0] == 'r') return RLE1 + k;
    if (name[0] == 'l') return LLE1 + k;
  }
  return -1;
}

}  // namespace

Frame::Frame() {
  flags.reserve(std::size(kLandmarkNames));
  for (const char* name : kLandmarkNames) flags.emplace_back(name);
  // -1 marks a hinge with no joint stored yet.
  jointSlots.fill(-1);
  seenOurPlayers.reserve(kMostPlayers);
  seenOppPlayers.reserve(kMostPlayers);
  joints.reserve(kJointCount);
  seenLines.reserve(kMostLines);
  // Body-part storage for every player of two teams, so that no frame's first sight of a crowd
  // allocates in play.
  spareParts.resize(kMostPlayers);
  for (std::vector<Joint>& parts : spareParts) parts.reserve(kBodyParts);
  undefinedPlayer.setId("UNDEFINED");
  // Must follow the filling of flags, or the lookups would yield undefinedFlag.
  pointGoals();
}

// The spare pool is not copied, so a copy starts with an empty one and takeSpareParts allocates
// until players are dropped.
Frame::Frame(const Frame& other)
    : seenOurPlayers(other.seenOurPlayers),
      seenOppPlayers(other.seenOppPlayers),
      ourTeamName(other.ourTeamName),
      flagSeen(other.flagSeen),
      seen(other.seen),
      time(other.time),
      serverTime(other.serverTime),
      gameState(other.gameState),
      gyro(other.gyro),
      myPosition(other.myPosition),
      bodyAcc(other.bodyAcc),
      joints(other.joints),
      jointSlots(other.jointSlots),
      leftFootPressure(other.leftFootPressure),
      rightFootPressure(other.rightFootPressure),
      seenLines(other.seenLines),
      flags(other.flags),
      ball(other.ball),
      goal1(other.goal1),
      goal2(other.goal2),
      undefinedFlag(other.undefinedFlag),
      undefinedPlayer(other.undefinedPlayer) {
  // The copied goals came from the other frame; this ties them to the flags held here.
  pointGoals();
}

Frame::Frame(Frame&& other) noexcept
    : seenOurPlayers(std::move(other.seenOurPlayers)),
      seenOppPlayers(std::move(other.seenOppPlayers)),
      ourTeamName(std::move(other.ourTeamName)),
      flagSeen(other.flagSeen),
      seen(other.seen),
      time(other.time),
      serverTime(other.serverTime),
      gameState(std::move(other.gameState)),
      gyro(other.gyro),
      myPosition(other.myPosition),
      bodyAcc(other.bodyAcc),
      joints(std::move(other.joints)),
      jointSlots(other.jointSlots),
      leftFootPressure(other.leftFootPressure),
      rightFootPressure(other.rightFootPressure),
      seenLines(std::move(other.seenLines)),
      flags(std::move(other.flags)),
      ball(std::move(other.ball)),
      goal1(other.goal1),
      goal2(other.goal2),
      undefinedFlag(std::move(other.undefinedFlag)),
      undefinedPlayer(std::move(other.undefinedPlayer)) {
  pointGoals();
  // The flag storage now belongs to this frame, so the source's goals must let go of it. With its
  // list empty they fall back to its own undefinedFlag, and reset later rebuilds the landmarks.
  other.pointGoals();
}

// Goes through the two partial copies, so player storage is recycled by copyPlayers instead of
// being replaced.
Frame& Frame::operator=(const Frame& other) {
  if (this == &other) return *this;
  copyVisionFrom(other);
  copyPerceptionFrom(other);
  return *this;
}

Frame& Frame::operator=(Frame&& other) noexcept {
  if (this == &other) return *this;
  seenOurPlayers = std::move(other.seenOurPlayers);
  seenOppPlayers = std::move(other.seenOppPlayers);
  ourTeamName = std::move(other.ourTeamName);
  flagSeen = other.flagSeen;
  seen = other.seen;
  time = other.time;
  serverTime = other.serverTime;
  gameState = std::move(other.gameState);
  gyro = other.gyro;
  myPosition = other.myPosition;
  bodyAcc = other.bodyAcc;
  joints = std::move(other.joints);
  jointSlots = other.jointSlots;
  leftFootPressure = other.leftFootPressure;
  rightFootPressure = other.rightFootPressure;
  seenLines = std::move(other.seenLines);
  flags = std::move(other.flags);
  ball = std::move(other.ball);
  goal1 = other.goal1;
  goal2 = other.goal2;
  undefinedFlag = std::move(other.undefinedFlag);
  undefinedPlayer = std::move(other.undefinedPlayer);
  pointGoals();
  other.pointGoals();
  return *this;
}

// Empties the frame for refilling while the containers keep their capacity. Players are dropped
// through the pool so that their joint storage survives.
void Frame::reset() {
  dropPlayers(seenOurPlayers);
  dropPlayers(seenOppPlayers);
  ourTeamName.clear();
  flagSeen = false;
  seen = false;
  time = 0.0f;
  serverTime = 0.0f;
  gameState.clear();
  gyro = Salt::Vector3f();
  // Unknown rather than zero, because the origin is a real place on the field.
  myPosition = Salt::Vector3f(UNKNOWN_VALUE, UNKNOWN_VALUE, UNKNOWN_VALUE);
  bodyAcc = Salt::Vector3f();
  joints.clear();
  jointSlots.fill(-1);
  leftFootPressure = Pressure();
  rightFootPressure = Pressure();
  seenLines.clear();
  if (flags.size() != std::size(kLandmarkNames)) {
    // A replaced landmark list: rebuilt whole.
    flags.resize(std::size(kLandmarkNames));
    for (size_t i = 0; i < flags.size(); ++i) flags[i] = Flag(kLandmarkNames[i]);
  } else {
    // The parser writes a landmark only together with its seen mark.
    for (size_t i = 0; i < flags.size(); ++i) {
      if (flags[i].isSeen()) flags[i] = Flag(kLandmarkNames[i]);
    }
  }
  if (ball.isSeen()) ball = Ball();
  pointGoals();
}

// An empty pool is no error: a new vector is reserved instead. The clear drops old joints but
// keeps the capacity.
std::vector<Joint> Frame::takeSpareParts() {
  if (spareParts.empty()) {
    std::vector<Joint> parts;
    parts.reserve(kBodyParts);
    return parts;
  }
  std::vector<Joint> parts = std::move(spareParts.back());
  spareParts.pop_back();
  parts.clear();
  return parts;
}

void Frame::dropPlayers(std::vector<Player>& players) {
  // Must run before the clear, which destroys the players and any joint storage still in them.
  for (Player& player : players) spareParts.push_back(std::move(player.getJoints()));
  players.clear();
}

// Surplus players give their storage back, the common part is assigned in place, and the rest is
// built from the pool. Going from 5 to 3 players returns two vectors; going from 1 to 3 assigns
// one player and builds two.
void Frame::copyPlayers(std::vector<Player>& to, const std::vector<Player>& from) {
  if (&to == &from) return;
  while (to.size() > from.size()) {
    spareParts.push_back(std::move(to.back().getJoints()));
    to.pop_back();
  }
  for (size_t i = 0; i < to.size(); ++i) to[i] = from[i];
  for (size_t i = to.size(); i < from.size(); ++i) {
    Player player;
    // Storage is handed over before the assignment so that the copied joints can go into it.
    player.getJoints() = takeSpareParts();
    player = from[i];
    to.push_back(std::move(player));
  }
}

void Frame::pointGoals() {
  goal1.SetL(getFlag("G1L"));
  goal1.SetR(getFlag("G1R"));
  goal2.SetL(getFlag("G2L"));
  goal2.SetR(getFlag("G2R"));
}

void Frame::setFlags(const std::vector<Flag>& f) {
  flags = f;
  // The assignment may move the flags to new storage, so earlier addresses cannot be kept.
  pointGoals();
}

// Never returns null: an unknown name gives undefinedFlag. The address holds only until the flag
// list is replaced.
Flag* Frame::getFlag(const std::string& name) {
  for (Flag& flag : flags) {
    if (flag.nameRef() == name) return &flag;
  }
  return &undefinedFlag;
}

bool Frame::updateFlag(const Flag& flag) {
  for (Flag& own : flags) {
    if (own.getName() == flag.getName()) {
      // Overwrites in place, so the addresses given to the goals stay good and pointGoals is not
      // needed.
      own = flag;
      return true;
    }
  }
  return false;
}

Joint Frame::getJoint(const std::string& name) const {
  for (const Joint& joint : joints) {
    if (joint.nameRef() == name) return joint;
  }
  return Joint();
}

void Frame::addJoint(const Joint& joint) {
  const int number = hingeNumber(joint.nameRef());
  // Taken before the push, when size() is the new joint's index: the third joint gets slot 2. A
  // repeated hinge name keeps its first slot, so angle lookups return the first joint, as the
  // search by name does.
  if (number >= 0 && jointSlots[number] < 0) jointSlots[number] = static_cast<int>(joints.size());
  joints.push_back(joint);
}

float Frame::getJointAngle(const char* name) const {
  const int number = hingeNumber(name);
  if (number >= 0) return getJointAngle(static_cast<JointType>(number));
  // No hinge has that name: the parser may still have kept a joint under it.
  for (const Joint& joint : joints) {
    if (joint.nameRef() == name) return joint.getAngle();
  }
  return UNKNOWN_VALUE;
}

// An out-of-range number and a hinge not yet reported both give UNKNOWN_VALUE, which callers must
// tell apart from a real angle.
float Frame::getJointAngle(JointType joint) const {
  if (joint < 0 || joint >= kJointCount) return UNKNOWN_VALUE;
  const int slot = jointSlots[joint];
  return slot < 0 ? UNKNOWN_VALUE : joints[static_cast<std::size_t>(slot)].getAngle();
}

// ourTeamName must be set before players are added, since the list is chosen here once and not
// revised when the name changes.
void Frame::addSeenPlayer(const Player& player) {
  if (player.teamNameRef() == ourTeamName) {
    seenOurPlayers.push_back(player);
  } else {
    seenOppPlayers.push_back(player);
  }
}

void Frame::addSeenPlayer(Player&& player) {
  if (player.teamNameRef() == ourTeamName) {
    seenOurPlayers.push_back(std::move(player));
  } else {
    seenOppPlayers.push_back(std::move(player));
  }
}

std::vector<Player> Frame::getSeenPlayers() const {
  std::vector<Player> all;
  all.reserve(seenOurPlayers.size() + seenOppPlayers.size());
  all.insert(all.end(), seenOurPlayers.begin(), seenOurPlayers.end());
  all.insert(all.end(), seenOppPlayers.begin(), seenOppPlayers.end());
  return all;
}

// The first match wins. With no match the result is the frame's one shared undefinedPlayer, so
// writing through it affects later failed lookups too.
Player& Frame::findPlayer(std::vector<Player>& players, const std::string& id) {
  for (Player& player : players) {
    if (player.idRef() == id) return player;
  }
  return undefinedPlayer;
}

Player& Frame::getOurPlayer(const std::string& id) { return findPlayer(seenOurPlayers, id); }
Player& Frame::getOppPlayer(const std::string& id) { return findPlayer(seenOppPlayers, id); }

// Takes over what was seen but not ourTeamName; the players arrive already split into the two
// lists.
void Frame::copyVisionFrom(const Frame& other) {
  flagSeen = other.flagSeen;
  ball = other.ball;
  seen = other.seen;
  flags = other.flags;
  copyPlayers(seenOppPlayers, other.seenOppPlayers);
  copyPlayers(seenOurPlayers, other.seenOurPlayers);
  pointGoals();
}

void Frame::copyPerceptionFrom(const Frame& other) {
  ourTeamName = other.ourTeamName;
  time = other.time;
  serverTime = other.serverTime;
  gameState = other.gameState;
  gyro = other.gyro;
  myPosition = other.myPosition;
  bodyAcc = other.bodyAcc;
  joints = other.joints;
  // Slots are indices into joints, so the two must be copied together.
  jointSlots = other.jointSlots;
  leftFootPressure = other.leftFootPressure;
  rightFootPressure = other.rightFootPressure;
  seenLines = other.seenLines;
  goal1 = other.goal1;
  goal2 = other.goal2;
  undefinedFlag = other.undefinedFlag;
  undefinedPlayer = other.undefinedPlayer;
  // Replaces the flag addresses that came with the other frame's goals.
  pointGoals();
}
