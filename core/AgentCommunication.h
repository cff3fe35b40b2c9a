// Team messenger: the cycle's say text and the last heard team message.
#pragma once

#include <string>

class AgentCommunication {
 public:
  AgentCommunication() = default;
  AgentCommunication(const AgentCommunication&) = delete;
  AgentCommunication& operator=(const AgentCommunication&) = delete;

  const std::string& getSayString() const { return sayString; }
  void setSayString(const std::string& text) { sayString = text; }
  void setHeard(bool h) { heard = h; }
  bool isHeard() const { return heard; }

 private:
  std::string sayString;
  bool heard = false;
};
