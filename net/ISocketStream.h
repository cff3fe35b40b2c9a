// Buffered reads from a socket. read() delivers exactly n bytes or reports that the stream
// ended or failed; after that every read fails. With a deadline set, a read still waiting at the
// deadline fails too, and timedOut() tells it apart.
#pragma once

#include <chrono>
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

  void setDeadline(std::chrono::steady_clock::time_point deadline);
  void clearDeadline() { mBounded = false; }
  bool timedOut() const { return mTimedOut; }

 private:
  bool fill();
  // Waits for data until the deadline: false when it passed first.
  bool awaitData();

  const Socket& mSocket;
  std::vector<char> mBuffer;
  std::size_t mBegin = 0;
  std::size_t mEnd = 0;
  bool mFailed = false;
  bool mBounded = false;
  bool mTimedOut = false;
  std::chrono::steady_clock::time_point mDeadline;
};

}  // namespace net
}  // namespace rcss
