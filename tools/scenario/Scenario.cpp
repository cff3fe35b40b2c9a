/*
 * Turns the command-line words into a list of steps plus two settings, the stop time and the
 * motion log. A single pass goes over the words: each keyword checks and consumes its own
 * arguments, then appends a step or changes a setting. The first bad word ends the pass with a
 * reason in error; steps gathered before it stay in place, so the result counts only when parse
 * returns true.
 */
#include "Scenario.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// A whole word that is a finite number.
bool readNumber(const std::string& word, float& value) {
  // Without this check an empty word would pass as 0, since strtod would stop at its start, which
  // is also its end.
  if (word.empty()) return false;
  // strtod sets errno on a range error but does not clear it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  if (end != word.c_str() + word.size() || errno == ERANGE || !std::isfinite(v)) return false;
  value = static_cast<float>(v);
  return true;
}

}  // namespace

// Written by hand: a keyword added to or removed from parse must be changed here too.
const char* Scenario::usage() {
  return "walk-to X Y | diagonal-to X Y | side-step Y | face-ball | go-to-ball | kick-to-goal | "
         "dive left|right | get-up | goalie-line | wait S | stop-after S | "
         "plan attacker|supporter|goalie | log-motion";
}

bool Scenario::parse(const std::vector<std::string>& words, std::string& error) {
  steps.clear();
  stopAfter = -1.0f;
  logMotion = false;
  const std::size_t n = words.size();
  // Takes `count` numbers after word i into out; names the word on failure.
  auto numbers = [&](std::size_t i, int count, float* out) {
    for (int k = 0; k < count; ++k) {
      const std::size_t at = i + 1 + static_cast<std::size_t>(k);
      if (at >= n || !readNumber(words[at], out[k])) {
        error = "'" + words[i] + "' needs " + std::to_string(count) + " number(s)";
        return false;
      }
    }
    return true;
  };
  bool planned = false;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& w = words[i];
    // A plan step never ends, so even log-motion and stop-after must come before it.
    if (planned) {
      error = "nothing may follow a planner ('" + w + "')";
      return false;
    }
    if (w == "log-motion") {
      logMotion = true;
      continue;
    }
    Step step;
    float v[2] = {0.0f, 0.0f};
    if (w == "walk-to" || w == "diagonal-to") {
      if (!numbers(i, 2, v)) return false;
      step.kind = w == "walk-to" ? StepKind::WalkTo : StepKind::DiagonalTo;
      step.x = v[0];
      step.y = v[1];
      // Skips the two numbers; the loop's own increment then reaches the next keyword. In "walk-to
      // 3 0 wait 2", i goes from 0 to 2, then to 3, "wait".
      i += 2;
    } else if (w == "side-step") {
      if (!numbers(i, 1, v)) return false;
      step.kind = StepKind::SideStep;
      step.y = v[0];
      i += 1;
    } else if (w == "wait" || w == "stop-after") {
      if (!numbers(i, 1, v)) return false;
      // A negative stopAfter means no limit, so a negative time cannot be accepted from the words.
      if (v[0] < 0.0f) {
        error = "'" + w + "' needs a time of at least 0";
        return false;
      }
      i += 1;
      if (w == "stop-after") {
        // Adds no step, wherever it stands; if repeated, the last value holds.
        stopAfter = v[0];
        continue;
      }
      step.kind = StepKind::Wait;
      step.seconds = v[0];
    } else if (w == "dive") {
      const std::string side = i + 1 < n ? words[i + 1] : "";
      if (side != "left" && side != "right") {
        error = "'dive' needs left or right";
        return false;
      }
      step.kind = StepKind::Dive;
      step.side = side == "left" ? SIDE_LEFT : SIDE_RIGHT;
      i += 1;
    } else if (w == "plan") {
      const std::string role = i + 1 < n ? words[i + 1] : "";
      if (role == "attacker") {
        step.role = Role::Attacker;
      } else if (role == "goalie") {
        step.role = Role::Goalie;
      } else if (role == "supporter") {
        step.role = Role::Supporter;
      } else {
        error = "'plan' needs attacker, supporter or goalie";
        return false;
      }
      step.kind = StepKind::Plan;
      planned = true;
      i += 1;
    } else if (w == "face-ball") {
      step.kind = StepKind::FaceBall;
    } else if (w == "go-to-ball") {
      step.kind = StepKind::GoToBall;
    } else if (w == "kick-to-goal") {
      step.kind = StepKind::KickToGoal;
    } else if (w == "get-up") {
      step.kind = StepKind::GetUp;
    } else if (w == "goalie-line") {
      step.kind = StepKind::GoalieLine;
    } else {
      error = "unknown word '" + w + "'";
      return false;
    }
    steps.push_back(step);
  }
  // Settings alone are not a script: "log-motion stop-after 5" fails here.
  if (steps.empty()) {
    error = "no step given";
    return false;
  }
  return true;
}
