// Whole-cycle benchmark: the recorded server messages replayed through parse, sense, plan,
// behaviour, role picture, motion and effector text, with the same ten objects as the entry
// builds (the server link is never connected). Reports the time per cycle (mean, median and 99th
// percentile), each step's share of it, heap allocations per cycle and the growth of live heap
// bytes over the replay. Warm: cycles back to back; cold: the caches are flushed before each
// cycle, as after the 20 ms a live agent sleeps between messages.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Main.h"
#include "Utility.h"
#include "WorldModel.h"

namespace {

// A recorded session and the player it was recorded for.
struct Session {
  const char* file;
  int uniformNumber;
  const char* teamName;
  // Laps of the session with rising clocks: long enough for heap growth to show.
  int laps;
};

// 0: two players facing each other, one other robot in view; 1: one side of a nine-a-side match
// with set plays, a crowd in view and team messages heard.
const Session kSessions[] = {
    {"server-session-left.txt", 2, "Probe", 20},
    {"crowded-match-left.txt", 5, "Torvane", 3},
};
constexpr int kSessionCount = static_cast<int>(std::size(kSessions));
constexpr double kCycleSeconds = 0.02;
// Cold cycles: bytes written between cycles, at least twice the last-level cache, and the fixed
// count of cycles (each flush costs milliseconds). A virtual machine may report the host's whole
// cache (half a gigabyte here): the flush stops at kMaxFlushBytes, still several times any one
// processor's cache.
constexpr long kMinFlushBytes = 64L << 20;
constexpr long kMaxFlushBytes = 256L << 20;
constexpr int kColdCycles = 1500;

std::string sessionPath(int session) {
  return std::string(FIXTURES_DIR) + "/" + kSessions[session].file;
}

// The number after the marker (e.g. "(now ") moved by offset; the rest of the text unchanged.
std::string shiftNumber(const std::string& text, const std::string& marker, double offset) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return text;
  const std::size_t begin = at + marker.size();
  const std::size_t end = text.find(')', begin);
  if (end == std::string::npos) return text;
  const double value = std::strtod(text.substr(begin, end - begin).c_str(), nullptr) + offset;
  return text.substr(0, begin) + Utility::floatToString(static_cast<float>(value)) + text.substr(end);
}

double numberAfter(const std::string& text, const std::string& marker) {
  const std::size_t at = text.find(marker);
  return at == std::string::npos ? 0.0 : std::strtod(text.c_str() + at + marker.size(), nullptr);
}

// The session's cycles (its first line answers the scene message and is never parsed), repeated
// for its laps with the simulation and game clocks moved on by one session length per lap.
std::vector<std::string> readReplay(int session) {
  std::vector<std::string> lines;
  std::ifstream in(sessionPath(session));
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (!first && !line.empty()) lines.push_back(line);
    first = false;
  }
  double lastNow = 0.0;
  double lastGameTime = 0.0;
  for (const std::string& l : lines) {
    lastNow = std::max(lastNow, numberAfter(l, "(now "));
    lastGameTime = std::max(lastGameTime, numberAfter(l, "(t "));
  }
  std::vector<std::string> all;
  for (int lap = 0; lap < kSessions[session].laps; ++lap) {
    const double simOffset = lap * (lastNow + kCycleSeconds);
    const double gameOffset = lap * (lastGameTime + kCycleSeconds);
    for (const std::string& l : lines) {
      all.push_back(shiftNumber(shiftNumber(l, "(now ", simOffset), "(t ", gameOffset));
    }
  }
  return all;
}

const std::vector<std::string>& replay(int session) {
  static std::vector<std::string> cache[kSessionCount];
  static bool read[kSessionCount] = {};
  if (!read[session]) {
    cache[session] = readReplay(session);
    read[session] = true;
  }
  return cache[session];
}

// Writes and reads a buffer larger than the caches, so that the next cycle finds none of its
// data or code cached.
class CacheFlusher {
 public:
  CacheFlusher() {
    const long cache = sysconf(_SC_LEVEL3_CACHE_SIZE);
    bytes.assign(static_cast<std::size_t>(std::clamp(4 * cache, kMinFlushBytes, kMaxFlushBytes)), 1);
  }
  void flush() {
    constexpr std::size_t kLine = 64;
    for (std::size_t i = 0; i < bytes.size(); i += kLine) bytes[i] = static_cast<char>(bytes[i] + 1);
    benchmark::DoNotOptimize(bytes.data());
    benchmark::ClobberMemory();
  }

 private:
  std::vector<char> bytes;
};

// The entry's objects, built and cycled by the entry's own functions; the server link is
// built but never connected.
class Agent {
 public:
  explicit Agent(const Session& session) {
    objects.worldModel = new WorldModel();
    objects.worldModel->setMyNum(session.uniformNumber);
    objects.worldModel->setOurTeamName(session.teamName);
    createAgentObjects(objects);
  }
  ~Agent() { deleteAgentObjects(objects); }
  Agent(const Agent&) = delete;
  Agent& operator=(const Agent&) = delete;

  void cycle(const std::string& message, CycleStepTimes* times = nullptr) {
    runCycle(objects, message, outgoing, times);
    benchmark::DoNotOptimize(outgoing.data());
    endCycle(objects);
  }

 private:
  AgentObjects objects;
  std::string outgoing;
};

double percentile(std::vector<double>& samples, double q) {
  if (samples.empty()) return 0.0;
  const std::size_t k = static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(k), samples.end());
  return samples[k];
}

// range(0): 0 replays every cycle of the session, 1 only the PlayOn cycles with vision.
// range(1): 0 warm, 1 cold (caches flushed before each cycle, outside the timing).
// range(2): the session (kSessions).
void BM_Cycle(benchmark::State& state) {
  const int session = static_cast<int>(state.range(2));
  const std::vector<std::string>& all = replay(session);
  if (all.empty()) {
    state.SkipWithError(("no recorded messages in " + sessionPath(session) +
                         " (missing or empty); set AGENT_FIXTURES_DIR")
                            .c_str());
    return;
  }
  std::vector<const std::string*> messages;
  for (const std::string& m : all) {
    const bool playOnVision = m.find("(pm PlayOn)") != std::string::npos &&
                              m.find("(See ") != std::string::npos;
    if (state.range(0) == 0 || playOnVision) messages.push_back(&m);
  }
  const std::size_t lap = messages.size() / static_cast<std::size_t>(kSessions[session].laps);
  if (lap == 0) {
    state.SkipWithError(("too few cycles of that kind in " + sessionPath(session)).c_str());
    return;
  }
  const bool cold = state.range(1) == 1;
  CacheFlusher flusher;

  Agent agent(kSessions[session]);
  // One lap to settle every buffer, then the live heap is the baseline of the growth figure.
  for (std::size_t i = 0; i < lap; ++i) agent.cycle(*messages[i]);
  std::vector<double> microseconds;
  microseconds.reserve(static_cast<std::size_t>(cold ? kColdCycles : state.max_iterations));
  CycleStepTimes steps;
  const long long baseline = bench::liveBytes();

  std::size_t next = lap;
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::string& message = *messages[next];
    next = next + 1 < messages.size() ? next + 1 : lap;
    if (cold) {
      state.PauseTiming();
      flusher.flush();
      state.ResumeTiming();
    }
    const std::size_t allocationsBefore = bench::allocationCount();
    const auto start = std::chrono::steady_clock::now();
    agent.cycle(message, &steps);
    const auto stop = std::chrono::steady_clock::now();
    allocations += bench::allocationCount() - allocationsBefore;
    microseconds.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
  }
  const double cycles = static_cast<double>(state.iterations());
  state.counters["allocs_per_cycle"] = static_cast<double>(allocations) / cycles;
  state.counters["live_growth_bytes"] = static_cast<double>(bench::liveBytes() - baseline);
  state.counters["median_us"] = percentile(microseconds, 0.5);
  state.counters["p99_us"] = percentile(microseconds, 0.99);
  long long total = 0;
  for (long long ns : steps.nanoseconds) total += ns;
  for (int i = 0; i < CycleStepTimes::kStepCount; ++i) {
    const double share = total > 0 ? 100.0 * static_cast<double>(steps.nanoseconds[i]) /
                                         static_cast<double>(total)
                                   : 0.0;
    state.counters[std::string(CycleStepTimes::kNames[i]) + "_pct"] = share;
  }
}

}  // namespace

BENCHMARK(BM_Cycle)
    ->ArgNames({"playOnVision", "cold", "crowded"})
    ->ArgsProduct({{0, 1}, {0}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cycle)
    ->ArgNames({"playOnVision", "cold", "crowded"})
    ->ArgsProduct({{0, 1}, {1}, {0, 1}})
    ->Iterations(kColdCycles)
    ->Unit(benchmark::kMicrosecond);
