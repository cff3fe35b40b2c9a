// A socket descriptor shared by all copies of the object; closed when the last copy goes or on
// close(). isConnected() is true from a successful connect() until close(), and stays true
// after the peer has closed its side: a lost peer shows on the next read.
#pragma once

#include <memory>

#include "Addr.h"

namespace rcss {
namespace net {

class Socket {
 public:
  virtual ~Socket() = default;

  bool isOpen() const { return mState->fd >= 0; }
  bool isConnected() const { return mState->connected; }
  int getFD() const { return mState->fd; }

  // Opens a new descriptor (closing any held one); false on failure.
  bool open();
  void close();
  // Gives up after timeoutMs milliseconds when that is not negative; false on failure.
  bool connect(const Addr& address, int timeoutMs = -1);
  // After a failed connect: whether it ran out of time, as against being refused or failing.
  bool connectTimedOut() const { return mState->connectTimedOut; }
  // The connected peer; a default Addr when there is none.
  Addr getPeer() const;

 protected:
  Socket() : mState(std::make_shared<State>()) {}
  virtual int doOpen() = 0;

 private:
  struct State {
    int fd = -1;
    bool connected = false;
    bool connectTimedOut = false;
    Addr peer;
    ~State();
  };
  std::shared_ptr<State> mState;
};

}  // namespace net
}  // namespace rcss
