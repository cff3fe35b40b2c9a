// A goal: its sizes (metres) and non-owning references to its two posts, which live in the
// landmark list of the frame that holds the goal; that frame re-points them after every copy.
#pragma once

#include "Flag.h"
#include "SoccerObject.h"

class Goal : private SoccerObject {
 public:
  Goal();
  virtual ~Goal() = default;
  // A copy keeps the sizes; its holder sets the post references again.
  Goal(const Goal& other);
  Goal& operator=(const Goal& other);

  void SetL(Flag* post) { left = post; }
  void SetR(Flag* post) { right = post; }
  Flag* GetL() const { return left; }
  Flag* GetR() const { return right; }

 private:
  float width = 2.0f;         // between the posts
  float height = 0.8f;
  float fieldWidth = 14.0f;
  float fieldLength = 21.0f;
  Flag* left = nullptr;
  Flag* right = nullptr;
};
