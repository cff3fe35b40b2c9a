// The entry's source compiled into the benchmark for its objects and cycle (Main.h);
// its main is renamed so that the benchmark library's main runs instead.
#define main agentMain
#include "../core/Main.cpp"
#undef main
