#include "Socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace rcss {
namespace net {

namespace {

// Completes a connect that a signal interrupted: true once it succeeded.
bool awaitConnect(int fd) {
  pollfd waiter{fd, POLLOUT, 0};
  int ready;
  do {
    ready = ::poll(&waiter, 1, -1);
  } while (ready < 0 && errno == EINTR);
  if (ready != 1) return false;
  int error = 0;
  socklen_t length = sizeof(error);
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return false;
  return error == 0;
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
  mState->peer = Addr();
}

bool Socket::connect(const Addr& address) {
  if (mState->fd < 0) return false;
  const sockaddr_in& raw = address.getAddr();
  if (::connect(mState->fd, reinterpret_cast<const sockaddr*>(&raw), sizeof(raw)) != 0) {
    // An interrupted connect goes on in the background; calling it again would only report
    // EALREADY. Wait until the descriptor is writable and read the outcome instead.
    if (errno != EINTR || !awaitConnect(mState->fd)) return false;
  }
  mState->connected = true;
  mState->peer = address;
  return true;
}

Addr Socket::getPeer() const { return mState->peer; }

}  // namespace net
}  // namespace rcss
