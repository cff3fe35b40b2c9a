// Debug drawing interface. Inactive: every drawing call has no effect and nothing is sent.
#pragma once

#include <string>

#include "Vector3f.h"

class RobovizInterface {
 public:
  RobovizInterface() = default;
  virtual ~RobovizInterface() = default;
  RobovizInterface(const RobovizInterface&) = delete;
  RobovizInterface& operator=(const RobovizInterface&) = delete;

  int connect() { return 0; }
  void swapBuffers(const std::string&) {}
  void drawLine(const Salt::Vector3f&, const Salt::Vector3f&, float, float, float, float,
                const std::string&) {}
  void drawAnnotation(const std::string&, const Salt::Vector3f&, float, float, float,
                      const std::string&) {}
};
