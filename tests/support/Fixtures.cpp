/*
 * Builds fixture paths and reads text files into lines, with both readers ending in readLinesOf().
 */
#include "Fixtures.h"

#include <fstream>

namespace testsupport {

std::string fixturePath(const std::string& fileName) { return std::string(FIXTURES_DIR) + "/" + fileName; }

std::vector<std::string> readFixtureLines(const std::string& fileName) {
  return readLinesOf(fixturePath(fileName));
}

std::vector<std::string> readLinesOf(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw FixtureError("fixture file missing or unreadable: " + path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  // A file with one blank line passes, since getline still yields one empty string; only a
  // zero-byte file is refused here.
  if (lines.empty()) throw FixtureError("fixture file empty: " + path);
  return lines;
}

}  // namespace testsupport
