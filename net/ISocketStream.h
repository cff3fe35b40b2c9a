// Buffered reads from a socket. read() delivers exactly n bytes or reports that the stream
// ended or failed; after that every read fails.
#pragma once

#include <cstddef>
#include <vector>

#include "Socket.h"

namespace rcss {
namespace net {

class ISocketStream {
 public:
  // Connection types: 0 may follow the sender of received data, 1 never does. The agent's
  // sockets are always connected, so both read the same way here.
  enum ConnType { CONNECT = 0, NO_CONNECT = 1 };

  ISocketStream(const Socket& socket, int connType = NO_CONNECT, std::size_t bufferSize = 8192);

  bool read(char* dest, std::size_t n);
  // Reads and drops n bytes through the buffer, never holding more than the buffer.
  bool skip(std::size_t n);
  bool good() const { return !mFailed; }

 private:
  bool fill();

  const Socket& mSocket;
  std::vector<char> mBuffer;
  std::size_t mBegin = 0;
  std::size_t mEnd = 0;
  bool mFailed = false;
};

}  // namespace net
}  // namespace rcss
