#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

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

namespace {

std::atomic<int> interrupts{0};
void countInterrupt(int) { interrupts.fetch_add(1); }

// A loopback listener whose accept queue is already full, so a further connect blocks until
// the queue drains (the kernel drops its SYN and the client retries about 1 s later).
struct FullListener {
  int listener = -1;
  int queued = -1;
  std::uint16_t port = 0;
  FullListener() {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(a);
    ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    ::listen(listener, 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    queued = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(queued, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  }
  ~FullListener() {
    ::close(queued);
    ::close(listener);
  }
};

}  // namespace

// A signal during a blocking connect must not turn a connection still being made into a
// failure: the connect goes on and its outcome is read once the socket is writable.
TEST(TCPSocket, ConnectInterruptedBySignalStillConnects) {
  struct sigaction action {};
  struct sigaction old {};
  action.sa_handler = countInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the blocked connect returns EINTR
  ASSERT_EQ(sigaction(SIGUSR1, &action, &old), 0);
  interrupts = 0;

  FullListener listener;
  rcss::net::TCPSocket socket;
  std::atomic<bool> done{false};
  bool connected = false;
  std::thread client([&] {
    connected = socket.connect(Addr(listener.port, "127.0.0.1"));
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_FALSE(done.load()) << "connect did not block on the full queue";
  pthread_kill(client.native_handle(), SIGUSR1);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Drain the queue so the retried SYN is answered.
  const int first = ::accept(listener.listener, nullptr, nullptr);
  client.join();
  sigaction(SIGUSR1, &old, nullptr);

  EXPECT_EQ(interrupts.load(), 1);
  EXPECT_TRUE(connected);
  EXPECT_TRUE(socket.isConnected());
  ::close(first);
}

// A bounded connect tells running out of time from a refusal: a connect nobody answers times
// out at every bound down to 0 ms, while a refused one and a made one do not. The agent picks
// its message from this, as the caller's clock can still be short of the deadline when the
// wait ends.
TEST(TCPSocket, BoundedConnectReportsItsOwnTimeout) {
  FullListener listener;
  for (const int timeoutMs : {0, 1, 2, 3, 5, 20}) {
    SCOPED_TRACE(timeoutMs);
    rcss::net::TCPSocket socket;
    EXPECT_FALSE(socket.connect(Addr(listener.port, "127.0.0.1"), timeoutMs));
    EXPECT_TRUE(socket.connectTimedOut());
    EXPECT_FALSE(socket.isConnected());
  }

  std::uint16_t freePort;
  {
    testsupport::FakeServer probe;
    freePort = probe.port();
  }
  rcss::net::TCPSocket refused;
  EXPECT_FALSE(refused.connect(Addr(freePort, "127.0.0.1"), 1000));
  EXPECT_FALSE(refused.connectTimedOut());

  testsupport::FakeServer server;
  rcss::net::TCPSocket made;
  EXPECT_TRUE(made.connect(Addr(server.port(), "127.0.0.1"), 1000));
  EXPECT_FALSE(made.connectTimedOut());
}
