// How the server link reports the loss of the connection; ends the entry's loop.
#pragma once

#include <string>

class SocketException {
 public:
  explicit SocketException(std::string message) : mMessage(std::move(message)) {}
  SocketException(const SocketException&) = default;
  ~SocketException() = default;

  const std::string& description() const { return mMessage; }

 private:
  std::string mMessage;
};
