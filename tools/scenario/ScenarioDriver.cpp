// Test tool: the agent with a script of behaviours in place of the role assigner. Takes the
// agent's options (--num --name --ip --port, each with its value) and then the scenario words,
// e.g. "--num 2 --port 3100 walk-to 3 0". The agent's own entry runs the objects and the cycle.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Main.h"
#include "Scenario.h"
#include "ScenarioPlanner.h"

int main(int argc, char** argv) {
  // Options come in pairs from argv[1]; the first word that is not an option starts the script.
  int split = 1;
  while (split < argc && std::strncmp(argv[split], "--", 2) == 0) split += 2;
  if (split > argc) split = argc;
  const std::vector<std::string> words(argv + split, argv + argc);
  Scenario scenario;
  std::string error;
  if (!scenario.parse(words, error)) {
    std::cerr << "scenario_driver: " << error << "\nusage: scenario_driver [agent options] "
              << Scenario::usage() << " ...\n";
    return 2;
  }
  return runAgent(split, argv, [&scenario](AgentObjects& agent) -> Planner* {
    return new ScenarioPlanner(agent.worldModel, agent.behaviours, agent.agentModel,
                               agent.formation, agent.messenger, scenario);
  });
}
