/*
 * Exercises ServerSocket and MySocket over loopback within one thread: fixed-size blocks, refused
 * connects, a closed peer and a busy port. Where data is exchanged, the order is to connect, wait
 * briefly, and only then accept or read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "FakeServer.h"
#include "ServerSocket.h"

namespace {

int freePort() {
  testsupport::FakeServer probe;
  return probe.port();
}

void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

}  // namespace

TEST(ServerSocket, SendsFixedBlocksAndReadsUpToTheFirstZero) {
  const int port = freePort();
  ServerSocket server(port);
  MySocket client;
  ASSERT_TRUE(client.create());
  ASSERT_TRUE(client.connect("127.0.0.1", port));
  settle();  // the listener is non-blocking: let the connection arrive first
  ServerSocket peer;
  server.accept(peer);

  // Five characters go out, yet the client receives a full 256-byte block; the text ends at the
  // first zero.
  peer << std::string("hello");
  settle();
  std::string got;
  EXPECT_EQ(client.recv(got), 256);
  EXPECT_EQ(got, "hello");

  // 300 characters exceed one block, so a single read yields the first 256.
  EXPECT_TRUE(client.send(std::string(300, 'a')));
  settle();
  peer >> got;
  EXPECT_EQ(got, std::string(256, 'a'));
}

TEST(ServerSocket, ConnectNeedsASocketAndADottedAddress) {
  MySocket none;
  EXPECT_FALSE(none.is_valid());
  EXPECT_FALSE(none.connect("127.0.0.1", 3100));
  MySocket client;
  ASSERT_TRUE(client.create());
  EXPECT_TRUE(client.is_valid());
  EXPECT_FALSE(client.connect("not-an-address", 3100));
}

TEST(ServerSocket, ReadingFromAClosedPeerThrows) {
  const int port = freePort();
  ServerSocket server(port);
  auto client = std::make_unique<MySocket>();
  ASSERT_TRUE(client->create());
  ASSERT_TRUE(client->connect("127.0.0.1", port));
  settle();
  ServerSocket peer;
  server.accept(peer);
  // Destroying the client closes its end while peer is still open.
  client.reset();
  std::string text;
  EXPECT_THROW(peer >> text, SocketException);
}

TEST(ServerSocket, BindingABusyPortThrows) {
  // busy stays alive through the next line, so its port is still taken.
  testsupport::FakeServer busy;
  EXPECT_THROW(ServerSocket server(busy.port()), SocketException);
}
