#include "Socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace rcss {
namespace net {

namespace {

enum class ConnectOutcome { kConnected, kFailed, kTimedOut };

// Waits for a connect under way to finish, at most timeoutMs milliseconds (no bound when
// negative). The caller's clock may still be short of its own deadline when the wait ends, so
// the timeout is reported here rather than read from a clock.
ConnectOutcome awaitConnect(int fd, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  pollfd waiter{fd, POLLOUT, 0};
  int ready;
  do {
    int wait = -1;
    if (timeoutMs >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    ready = ::poll(&waiter, 1, wait);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return ConnectOutcome::kTimedOut;
  if (ready != 1) return ConnectOutcome::kFailed;
  int error = 0;
  socklen_t length = sizeof(error);
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return ConnectOutcome::kFailed;
  return error == 0 ? ConnectOutcome::kConnected : ConnectOutcome::kFailed;
}

}  // namespace

Socket::State::~State() {
  if (fd >= 0) ::close(fd);
}

bool Socket::open() {
  close();
  mState->fd = doOpen();
  return mState->fd >= 0;
}

void Socket::close() {
  if (mState->fd >= 0) ::close(mState->fd);
  mState->fd = -1;
  mState->connected = false;
  mState->connectTimedOut = false;
  mState->peer = Addr();
}

bool Socket::connect(const Addr& address, int timeoutMs) {
  const int fd = mState->fd;
  mState->connectTimedOut = false;
  if (fd < 0) return false;
  // A bounded connect runs without blocking and waits for its outcome; the descriptor blocks
  // again afterwards.
  const int flags = timeoutMs >= 0 ? ::fcntl(fd, F_GETFL) : -1;
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  const sockaddr_in& raw = address.getAddr();
  bool done = ::connect(fd, reinterpret_cast<const sockaddr*>(&raw), sizeof(raw)) == 0;
  // An interrupted connect goes on in the background; calling it again would only report
  // EALREADY. Wait until the descriptor is writable and read the outcome instead.
  if (!done && (errno == EINTR || (flags >= 0 && errno == EINPROGRESS))) {
    const ConnectOutcome outcome = awaitConnect(fd, timeoutMs);
    done = outcome == ConnectOutcome::kConnected;
    mState->connectTimedOut = outcome == ConnectOutcome::kTimedOut;
  }
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags);
  if (!done) return false;
  mState->connected = true;
  mState->peer = address;
  return true;
}

Addr Socket::getPeer() const { return mState->peer; }

}  // namespace net
}  // namespace rcss
