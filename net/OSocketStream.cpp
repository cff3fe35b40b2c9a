/*
 * Gathers small writes in a buffer that goes out when the next write does not fit or on flush(),
 * which callers must call last because destruction sends nothing.
 */
#include "OSocketStream.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rcss {
namespace net {

OSocketStream::OSocketStream(const Socket& socket, std::size_t bufferSize)
    : mSocket(socket), mBuffer(std::max<std::size_t>(bufferSize, 1)) {}

bool OSocketStream::sendAll(const char* data, std::size_t n) {
  if (mFailed || mSocket.getFD() < 0) {
    mFailed = true;
    return false;
  }
  while (n > 0) {
    const ssize_t sent = ::send(mSocket.getFD(), data, n, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      mFailed = true;
      return false;
    }
    data += sent;
    n -= static_cast<std::size_t>(sent);
  }
  return true;
}

void OSocketStream::write(const char* data, std::size_t n) {
  // With 8192 bytes and 8000 used, a 300-byte write flushes and is then buffered, while 9000 bytes
  // flush and go out directly.
  if (n > mBuffer.size() - mUsed) {
    if (!flush()) return;
    if (n >= mBuffer.size()) {
      sendAll(data, n);
      return;
    }
  }
  std::memcpy(mBuffer.data() + mUsed, data, n);
  mUsed += n;
}

bool OSocketStream::flush() {
  const std::size_t used = mUsed;
  // Emptied before sending, so a failed flush drops its bytes.
  mUsed = 0;
  if (used == 0) return !mFailed;
  return sendAll(mBuffer.data(), used);
}

}  // namespace net
}  // namespace rcss
