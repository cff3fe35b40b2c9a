// Turns one server message into a new frame of the world model.
#pragma once

#include <string>

class WorldModel;
class AgentCommunication;

class Parser {
 public:
  Parser(WorldModel* worldModel, AgentCommunication* agentCommunication);
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  void parse(const std::string& message);

 private:
  WorldModel* worldModel;
  AgentCommunication* agentCommunication;
};
