// The entry's source compiled into the benchmark for its objects and cycle (Main.h);
// its main is renamed so that the benchmark library's main runs instead. AGENT_ENTRY names the
// program's own copy (set by the build).
#define main agentMain
#include AGENT_ENTRY
#undef main
