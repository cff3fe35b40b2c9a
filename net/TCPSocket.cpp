#include "TCPSocket.h"

#include <netinet/tcp.h>
#include <sys/socket.h>

namespace rcss {
namespace net {

int TCPSocket::doOpen() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0) {
    // Small framed messages each cycle: send them at once.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
  }
  return fd;
}

}  // namespace net
}  // namespace rcss
