// Test support: the server messages recorded into tests/fixtures/ (tools/capture.py), one message
// text per line. Read by the parser, replay, soak and entry tests. A missing or empty file throws
// FixtureError naming the path, which fails the calling test with that message.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

class FixtureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Full path of a file in the fixtures folder (FIXTURES_DIR, set by the build).
std::string fixturePath(const std::string& fileName);

// The lines of a recorded session; throws FixtureError when the file is missing or empty.
std::vector<std::string> readFixtureLines(const std::string& fileName);
// The same for a file given by its path.
std::vector<std::string> readLinesOf(const std::string& path);

}  // namespace testsupport
