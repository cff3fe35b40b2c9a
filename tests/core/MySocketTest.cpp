/*
 * Counts the process's open descriptors around MySocket calls, to show that a socket gives up its
 * old descriptor when it is created again, accepted into or destroyed. A loopback connection then
 * shows that the accepted descriptor carries data. A read without a descriptor must return 0,
 * empty the text and print nothing.
 */
#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "FakeServer.h"
#include "MySocket.h"

namespace {

// Descriptors this process holds now.
int openDescriptors() {
  // The count includes ".", ".." and the descriptor opendir itself holds, so only differences
  // between two calls mean anything.
  int count = 0;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  while (readdir(dir) != nullptr) ++count;
  closedir(dir);
  return count;
}

int freePort() {
  testsupport::FakeServer probe;
  return probe.port();
}

}  // namespace

TEST(MySocket, CreatingAgainReplacesTheDescriptorWithoutLeakingIt) {
  const int before = openDescriptors();
  {
    MySocket socket;
    ASSERT_TRUE(socket.create());
    const int afterFirst = openDescriptors();
    EXPECT_EQ(afterFirst, before + 1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(socket.create());
    EXPECT_EQ(openDescriptors(), afterFirst);
  }
  EXPECT_EQ(openDescriptors(), before);
}

TEST(MySocket, AcceptIntoAnOpenSocketClosesItsOldDescriptor) {
  const int port = freePort();
  MySocket listener;
  ASSERT_TRUE(listener.create());
  ASSERT_TRUE(listener.bind(port));
  ASSERT_TRUE(listener.listen());
  const int before = openDescriptors();
  {
    MySocket peer;
    ASSERT_TRUE(peer.create());  // an open descriptor the accept must not lose
    MySocket client;
    ASSERT_TRUE(client.create());
    ASSERT_TRUE(client.connect("127.0.0.1", port));
    ASSERT_TRUE(listener.accept(peer));
    EXPECT_TRUE(peer.is_valid());
    // Had the accept kept peer's old descriptor open, this would be before + 3.
    EXPECT_EQ(openDescriptors(), before + 2);  // client and the accepted connection

    // The accepted descriptor is the live connection.
    ASSERT_TRUE(client.send(std::string("ping")));
    std::string got;
    // recv reports the block size, not the 4 bytes sent, so the text is checked separately.
    EXPECT_EQ(peer.recv(got), kSocketBlockSize);
    EXPECT_EQ(got, "ping");
  }
  EXPECT_EQ(openDescriptors(), before);
}

TEST(MySocket, FailedReadIsQuietAndReadsAsNothing) {
  MySocket none;  // no descriptor: recv fails with -1
  std::string text = "stale";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(none.recv(text), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(text, "");
}
