// Listening socket with stream-style send/receive that throws SocketException on failure.
// Never created by the agent.
#pragma once

#include <string>

#include "MySocket.h"
#include "SocketException.h"

class ServerSocket : private MySocket {
 public:
  // Creates, switches to non-blocking, binds and listens; throws on the failing step.
  explicit ServerSocket(int port);
  ServerSocket() = default;
  ~ServerSocket() override;

  const ServerSocket& operator<<(const std::string& text) const;
  const ServerSocket& operator<<(const S_Data* record) const;
  const ServerSocket& operator>>(std::string& text) const;

  void accept(ServerSocket& other);
  void setNonBlocking(bool on) { set_non_blocking(on); }
};
