// Buffered writes to a socket. Failures are recorded, not reported per call; writing to a
// socket whose peer has gone never raises SIGPIPE.
#pragma once

#include <cstddef>
#include <vector>

#include "Socket.h"

namespace rcss {
namespace net {

class OSocketStream {
 public:
  OSocketStream(const Socket& socket, std::size_t bufferSize = 8192);

  void write(const char* data, std::size_t n);
  // Sends everything buffered; false when the socket failed now or earlier.
  bool flush();
  bool good() const { return !mFailed; }

 private:
  bool sendAll(const char* data, std::size_t n);

  const Socket& mSocket;
  std::vector<char> mBuffer;
  std::size_t mUsed = 0;
  bool mFailed = false;
};

}  // namespace net
}  // namespace rcss
