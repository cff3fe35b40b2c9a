// The agent's entry compiled into the scenario driver for its objects, cycle and runAgent; its
// main renamed so that the driver's own main runs.
#define main agentMain
#include "../../core/Main.cpp"
#undef main
