// The one TCP link to the simulation server. Every message both ways is a 4-byte big-endian
// length followed by that many bytes of text. Created and connected once by the entry; Receive
// and Send once per cycle. Receive throws SocketException when the link is lost.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "ISocketStream.h"
#include "OSocketStream.h"
#include "SocketException.h"
#include "TCPSocket.h"

class ServerCommunication {
 public:
  // Longest incoming text accepted, bytes; longer messages are dropped whole.
  static constexpr std::uint32_t kMaxMessageLength = 30000;
  static constexpr std::size_t kStreamBufferSize = 8192;

  ServerCommunication();
  virtual ~ServerCommunication();
  ServerCommunication(const ServerCommunication&) = delete;
  ServerCommunication& operator=(const ServerCommunication&) = delete;

  // Gives up after timeoutMs milliseconds when that is not negative.
  bool Connect(const rcss::net::Addr& address, int timeoutMs = -1);
  void Disconnect();
  void Reconnect();
  // Writes one framed message; failures show at the next Receive.
  void Send(const std::string& text);
  std::string Receive();
  // Same as Receive() into a caller's buffer, so the cycle reuses its capacity.
  void Receive(std::string& text);
  // Until cleared, a Receive still waiting at the deadline throws as a lost link does, and
  // receiveTimedOut() says so.
  void setReceiveDeadline(std::chrono::steady_clock::time_point deadline) { in.setDeadline(deadline); }
  void clearReceiveDeadline() { in.clearDeadline(); }
  bool receiveTimedOut() const { return in.timedOut(); }
  rcss::net::TCPSocket getSocket() const { return socket; }

 private:
  rcss::net::TCPSocket socket;
  rcss::net::ISocketStream in;
  rcss::net::OSocketStream out;
};
