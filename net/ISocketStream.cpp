/*
 * Serves exact-length reads out of one buffer. read() and skip() drain the bytes between mBegin
 * and mEnd and call fill() only when the two meet. The first failed fill() sets mFailed for good,
 * and later ones return before touching the socket.
 */
#include "ISocketStream.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rcss {
namespace net {

// At least one byte: recv into an empty buffer returns 0, which fill() takes for the end of the
// stream.
ISocketStream::ISocketStream(const Socket& socket, int /*connType*/, std::size_t bufferSize)
    : mSocket(socket), mBuffer(std::max<std::size_t>(bufferSize, 1)) {}

bool ISocketStream::fill() {
  if (mFailed) return false;
  if (mSocket.getFD() < 0) {
    mFailed = true;
    return false;
  }
  if (mBounded && !awaitData()) {
    mFailed = true;
    mTimedOut = true;
    return false;
  }
  ssize_t got;
  do {
    got = ::recv(mSocket.getFD(), mBuffer.data(), mBuffer.size(), 0);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    mFailed = true;
    return false;
  }
  mBegin = 0;
  mEnd = static_cast<std::size_t>(got);
  return true;
}

// Checked only before a recv, so bytes already buffered are still delivered after the deadline.
void ISocketStream::setDeadline(std::chrono::steady_clock::time_point deadline) {
  mDeadline = deadline;
  mBounded = true;
}

bool ISocketStream::awaitData() {
  pollfd waiter{mSocket.getFD(), POLLIN, 0};
  int ready;
  do {
    // Recomputed after each signal so interruptions cannot stretch the wait; past the deadline
    // poll gets 0 and only checks.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        mDeadline - std::chrono::steady_clock::now());
    ready = ::poll(&waiter, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
  } while (ready < 0 && errno == EINTR);
  // Readable, closed or in error: recv tells which.
  return ready != 0;
}

bool ISocketStream::read(char* dest, std::size_t n) {
  while (n > 0) {
    if (mBegin == mEnd && !fill()) return false;
    const std::size_t take = std::min(n, mEnd - mBegin);
    std::memcpy(dest, mBuffer.data() + mBegin, take);
    mBegin += take;
    dest += take;
    n -= take;
  }
  return true;
}

bool ISocketStream::skip(std::size_t n) {
  while (n > 0) {
    if (mBegin == mEnd && !fill()) return false;
    const std::size_t take = std::min(n, mEnd - mBegin);
    mBegin += take;
    n -= take;
  }
  return true;
}

}  // namespace net
}  // namespace rcss
