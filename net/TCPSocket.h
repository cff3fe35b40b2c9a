// A TCP stream socket, opened (not connected) at construction.
#pragma once

#include "Socket.h"

namespace rcss {
namespace net {

class TCPSocket : public Socket {
 public:
  TCPSocket() { open(); }

 protected:
  int doOpen() override;
};

}  // namespace net
}  // namespace rcss
