#include "Socket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace rcss {
namespace net {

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
  int rc;
  do {
    rc = ::connect(mState->fd, reinterpret_cast<const sockaddr*>(&raw), sizeof(raw));
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) return false;
  mState->connected = true;
  mState->peer = address;
  return true;
}

Addr Socket::getPeer() const { return mState->peer; }

}  // namespace net
}  // namespace rcss
