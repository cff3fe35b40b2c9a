// Another player as seen in one frame: team name, id text and the seen body parts. Built by the
// parser; the prediction writes position, velocity and fall; planners read it.
#pragma once

#include <string>
#include <vector>

#include "DynamicSoccerObject.h"
#include "Joint.h"

class Player : public DynamicSoccerObject {
 public:
  Player();

  void setTeamName(const std::string& t) { teamName = t; }
  std::string getTeamName() const { return teamName; }
  // Uniform number as perceived, a decimal number as text.
  void setId(const std::string& i) { id = i; }
  std::string getId() const { return id; }
  // The seen body parts in perceived order; the parser appends to it.
  std::vector<Joint>& getJoints() { return parts; }
  const std::vector<Joint>& getJoints() const { return parts; }
  bool isJointFound(const std::string& name) const;
  // First part with that name, or the "UNDEFINED" part (polar and angle UNKNOWN_VALUE).
  Joint& getJoint(const std::string& name);
  void setFall(bool f) { fall = f; }
  bool isFall() const { return fall; }

  // Cheap comparisons for the per-cycle path.
  const std::string& teamNameRef() const { return teamName; }
  const std::string& idRef() const { return id; }

 private:
  std::string teamName;
  std::string id;
  std::vector<Joint> parts;
  bool fall = false;
  Joint undefinedPart;
};
