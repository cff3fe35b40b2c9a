#include <gtest/gtest.h>

#include "Addr.h"
#include "FakeServer.h"
#include "ISocketStream.h"
#include "OSocketStream.h"
#include "TCPSocket.h"

using rcss::net::Addr;

TEST(Addr, ResolvesDottedAndNamedHosts) {
  EXPECT_EQ(Addr(3100, "127.0.0.1").getHostStr(), "127.0.0.1");
  EXPECT_EQ(Addr(3100, "127.0.0.1").getPort(), 3100);
  EXPECT_EQ(Addr(80, "localhost").getHostStr(), "127.0.0.1");
}

TEST(Addr, UnknownHostThrowsHostNotFound) {
  EXPECT_THROW(Addr(3100, "no-such-host.invalid"), rcss::net::HostNotFound);
  EXPECT_THROW(Addr(3100, "300.1.1.1.1"), rcss::net::HostNotFound);
}

TEST(TCPSocket, CopiesShareOneDescriptorAndState) {
  testsupport::FakeServer server;
  rcss::net::TCPSocket socket;
  EXPECT_TRUE(socket.isOpen());
  EXPECT_FALSE(socket.isConnected());
  rcss::net::TCPSocket copy = socket;
  ASSERT_TRUE(socket.connect(Addr(server.port(), "127.0.0.1")));
  EXPECT_TRUE(copy.isConnected());
  EXPECT_EQ(copy.getFD(), socket.getFD());
  EXPECT_TRUE(copy.getPeer() == Addr(server.port(), "127.0.0.1"));
  copy.close();
  EXPECT_FALSE(socket.isConnected());
  EXPECT_FALSE(socket.isOpen());
}

TEST(SocketStreams, ReadExactlyAcrossBufferBoundariesAndReportEnd) {
  testsupport::FakeServer server;
  rcss::net::TCPSocket socket;
  ASSERT_TRUE(socket.connect(Addr(server.port(), "127.0.0.1")));
  ASSERT_TRUE(server.accept());
  rcss::net::ISocketStream in(socket, 1, 16);
  rcss::net::OSocketStream out(socket, 16);

  std::string payload;
  for (int i = 0; i < 100; ++i) payload += static_cast<char>('a' + i % 26);
  ASSERT_TRUE(server.sendRaw(payload));
  std::string got(37, '\0');
  ASSERT_TRUE(in.read(&got[0], 37));
  EXPECT_EQ(got, payload.substr(0, 37));
  ASSERT_TRUE(in.skip(50));
  got.assign(13, '\0');
  ASSERT_TRUE(in.read(&got[0], 13));
  EXPECT_EQ(got, payload.substr(87));

  out.write("hello ", 6);
  out.write(payload.data(), payload.size());
  EXPECT_TRUE(out.flush());
  server.closeConnection();
  EXPECT_FALSE(in.read(&got[0], 1));
  EXPECT_FALSE(in.good());
}
