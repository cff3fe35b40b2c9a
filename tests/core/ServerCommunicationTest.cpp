/*
 * Runs a real ServerCommunication against a FakeServer over loopback TCP, checking the framing in
 * both directions, the size limit on reading, and lost or absent connections. A message on the
 * wire is a four-byte big-endian length followed by that many bytes. Fixture tests start with both
 * ends connected; the plain tests at the end work without a live peer.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "FakeServer.h"
#include "ServerCommunication.h"

using testsupport::FakeServer;
using testsupport::frame;

namespace {

// Gives only the prefix, so a test can announce more bytes than it sends.
std::string lengthField(std::uint32_t n) {
  const std::uint32_t be = htonl(n);
  return std::string(reinterpret_cast<const char*>(&be), 4);
}

struct Link : ::testing::Test {
  FakeServer server;
  ServerCommunication link;
  void SetUp() override {
    // Connecting before accepting works in one thread because the kernel completes the handshake
    // for a listening socket.
    ASSERT_TRUE(link.Connect(rcss::net::Addr(server.port(), "127.0.0.1")));
    ASSERT_TRUE(server.accept());
  }
};

}  // namespace

TEST_F(Link, SendFramesTextWithBigEndianLength) {
  link.Send("");
  link.Send(std::string(300, 'a'));
  std::string got;
  ASSERT_TRUE(server.receive(got));
  EXPECT_EQ(got, "");
  ASSERT_TRUE(server.receive(got));
  EXPECT_EQ(got.size(), 300u);
  const std::string& raw = server.received();
  ASSERT_GE(raw.size(), 8u);
  EXPECT_EQ(raw.substr(0, 4), std::string(4, '\0'));
  // 300 is 0x012c. The explicit count of 4 is needed because the literal starts with zero bytes,
  // where the plain constructor would stop.
  EXPECT_EQ(raw.substr(4, 4), std::string("\0\0\x01\x2c", 4));
}

TEST_F(Link, ReceiveHandlesLengthsAndZeroBytes) {
  struct Case {
    std::string wire;
    std::string expected;
  };
  const std::string withZero = std::string("(time (now", 10) + '\0' + "xx";
  // 30000 bytes arrive whole, one more gives an empty text. The short message after it shows that
  // the oversized body was consumed and the stream is still in step.
  const Case cases[] = {
      {frame(""), ""},
      {frame(withZero), "(time (now"},
      {frame(std::string(30000, 'a')), std::string(30000, 'a')},
      {frame(std::string(30001, 'b')), ""},
      {frame("(after)"), "(after)"},
  };
  for (const Case& c : cases) ASSERT_TRUE(server.sendRaw(c.wire));
  for (const Case& c : cases) {
    EXPECT_EQ(link.Receive(), c.expected) << "message of " << c.wire.size() - 4 << " bytes";
  }
}

TEST_F(Link, HostileLengthIsSkippedWithoutAllocatingAndLossIsReported) {
  // Announces 4294967295 bytes but delivers 100, so the skipping runs into the closed connection.
  ASSERT_TRUE(server.sendRaw(lengthField(0xFFFFFFFFu) + std::string(100, 'x')));
  server.closeConnection();
  EXPECT_THROW(link.Receive(), SocketException);
}

TEST_F(Link, PeerClosingWhileWaitingThrows) {
  ASSERT_TRUE(server.sendRaw(lengthField(10) + "abc"));
  server.closeConnection();
  EXPECT_THROW(link.Receive(), SocketException);
  // The socket still counts as connected: the loss is found by reading.
  EXPECT_TRUE(link.getSocket().isConnected());
  // Writing to the closed connection raises no signal and reports nothing.
  for (int i = 0; i < 20; ++i) link.Send(std::string(1000, 'z'));
}

TEST(ServerCommunication, ReceiveOnNeverConnectedLinkThrowsAtOnce) {
  ServerCommunication link;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(link.Receive(), SocketException);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(ServerCommunication, ConnectFailsWithoutServer) {
  std::uint16_t port;
  {
    // The inner scope ends the probe before the connect, so nothing listens on that port.
    FakeServer probe;  // take a free port, then release it
    port = probe.port();
  }
  ServerCommunication link;
  EXPECT_FALSE(link.Connect(rcss::net::Addr(port, "127.0.0.1")));
  EXPECT_FALSE(link.getSocket().isConnected());
}
