// The recorded sessions the tests replay: a missing or empty file must fail the reading test with
// the file's path, never pass on zero lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "Fixtures.h"

using testsupport::FixtureError;

namespace {

std::string messageOf(const std::string& path) {
  try {
    testsupport::readLinesOf(path);
  } catch (const FixtureError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(FixtureFiles, MissingOrEmptyFileThrowsNamingIt) {
  const std::string missing = testsupport::fixturePath("no-such-session.txt");
  EXPECT_EQ(messageOf(missing), "fixture file missing or unreadable: " + missing);

  char empty[] = "/tmp/fixture-empty-XXXXXX";
  const int fd = mkstemp(empty);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_EQ(messageOf(empty), std::string("fixture file empty: ") + empty);
  std::remove(empty);
}

TEST(FixtureFiles, RecordedSessionsAreInTheRepository) {
  for (const char* file : {"server-session-left.txt", "server-session-right.txt"}) {
    const std::string path = testsupport::fixturePath(file);
    EXPECT_EQ(path.find("/shared/fixtures"), std::string::npos) << path;
    EXPECT_GT(testsupport::readFixtureLines(file).size(), 300u) << path;
  }
}
