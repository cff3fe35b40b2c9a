// Whole-cycle benchmark: the recorded server messages replayed through parse, sense, plan,
// behaviour, role picture, motion and effector text, with the same ten objects as the entry
// builds (the server link is never connected). Reports the time per cycle (mean, median and 99th percentile) and heap
// allocations per cycle, and the growth of live heap bytes over the replay.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Main.h"
#include "Utility.h"
#include "WorldModel.h"

namespace {

constexpr const char* kSession = "server-session-left.txt";
constexpr int kUniformNumber = 2;  // the recorded left player
constexpr const char* kTeamName = "Probe";
// Laps of the session with rising clocks: long enough for heap growth to show.
constexpr int kLaps = 20;
constexpr double kCycleSeconds = 0.02;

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
// kLaps times with the simulation and game clocks moved on by one session length per lap.
const std::vector<std::string>& replay() {
  static const std::vector<std::string> messages = [] {
    std::vector<std::string> lines;
    std::ifstream in(std::string(FIXTURES_DIR) + "/" + kSession);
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
    for (int lap = 0; lap < kLaps; ++lap) {
      const double simOffset = lap * (lastNow + kCycleSeconds);
      const double gameOffset = lap * (lastGameTime + kCycleSeconds);
      for (const std::string& l : lines) {
        all.push_back(shiftNumber(shiftNumber(l, "(now ", simOffset), "(t ", gameOffset));
      }
    }
    return all;
  }();
  return messages;
}

// The entry's objects, built and cycled by the entry's own functions; the server link is
// built but never connected.
class Agent {
 public:
  Agent() {
    objects.worldModel = new WorldModel();
    objects.worldModel->setMyNum(kUniformNumber);
    objects.worldModel->setOurTeamName(kTeamName);
    createAgentObjects(objects);
  }
  ~Agent() { deleteAgentObjects(objects); }
  Agent(const Agent&) = delete;
  Agent& operator=(const Agent&) = delete;

  void cycle(const std::string& message) {
    runCycle(objects, message, outgoing);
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
void BM_Cycle(benchmark::State& state) {
  std::vector<const std::string*> messages;
  for (const std::string& m : replay()) {
    const bool playOnVision = m.find("(pm PlayOn)") != std::string::npos &&
                              m.find("(See ") != std::string::npos;
    if (state.range(0) == 0 || playOnVision) messages.push_back(&m);
  }
  const std::size_t lap = messages.size() / kLaps;

  Agent agent;
  // One lap to settle every buffer, then the live heap is the baseline of the growth figure.
  for (std::size_t i = 0; i < lap; ++i) agent.cycle(*messages[i]);
  std::vector<double> microseconds;
  microseconds.reserve(static_cast<std::size_t>(state.max_iterations));
  const long long baseline = bench::liveBytes();

  std::size_t next = lap;
  const std::size_t allocationsBefore = bench::allocationCount();
  for (auto _ : state) {
    const std::string& message = *messages[next];
    next = next + 1 < messages.size() ? next + 1 : lap;
    const auto start = std::chrono::steady_clock::now();
    agent.cycle(message);
    const auto stop = std::chrono::steady_clock::now();
    microseconds.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
  }
  const std::size_t allocations = bench::allocationCount() - allocationsBefore;
  const double cycles = static_cast<double>(state.iterations());
  state.counters["allocs_per_cycle"] = static_cast<double>(allocations) / cycles;
  state.counters["live_growth_bytes"] = static_cast<double>(bench::liveBytes() - baseline);
  state.counters["median_us"] = percentile(microseconds, 0.5);
  state.counters["p99_us"] = percentile(microseconds, 0.99);
}

}  // namespace

BENCHMARK(BM_Cycle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
