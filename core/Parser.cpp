#include "Parser.h"

Parser::Parser(WorldModel* worldModel, AgentCommunication* agentCommunication)
    : worldModel(worldModel), agentCommunication(agentCommunication) {}

void Parser::parse(const std::string&) {}
