/*
 * Wraps one IPv4 TCP descriptor, where -1 means none is held and the destructor closes whatever
 * is. A server calls create, bind, listen and then accept, which hands the connection to a second
 * object; a client calls create and then connect. Both send overloads go through sendBlock, so
 * either kind of data leaves as one fixed-size block.
 */
#include "MySocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

MySocket::MySocket() : sock(-1), addr{} {}

MySocket::~MySocket() {
  if (is_valid()) ::close(sock);
}

bool MySocket::create() {
  if (is_valid()) ::close(sock);
  sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (!is_valid()) return false;
  const int on = 1;
  // Lets bind reuse a port whose earlier connections still linger in TIME_WAIT.
  return ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) == 0;
}

bool MySocket::bind(int port) {
  if (!is_valid()) return false;
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_ANY);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  return ::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
}

bool MySocket::listen() const { return is_valid() && ::listen(sock, MAXCONNECTIONS) == 0; }

bool MySocket::accept(MySocket& other) const {
  socklen_t len = sizeof(addr);
  sockaddr_in peer{};
  const int accepted = ::accept(sock, reinterpret_cast<sockaddr*>(&peer), &len);
  if (accepted < 0) return false;
  // The new connection replaces whatever descriptor the other object held.
  if (other.is_valid()) ::close(other.sock);
  other.sock = accepted;
  return true;
}

bool MySocket::sendBlock(const char* data, std::size_t n) const {
  char block[kSocketBlockSize] = {};
  // Shorter data keeps the zero padding and longer data is cut: 300 bytes lose their last 44.
  std::memcpy(block, data, std::min<std::size_t>(n, sizeof(block)));
  // MSG_NOSIGNAL turns a closed peer into an error result instead of a SIGPIPE that would end the
  // process.
  return ::send(sock, block, sizeof(block), MSG_NOSIGNAL) != -1;
}

bool MySocket::send(const std::string& text) const { return sendBlock(text.data(), text.size()); }

bool MySocket::send(const S_Data* record) const {
  return sendBlock(reinterpret_cast<const char*>(record), sizeof(S_Data));
}

int MySocket::recv(std::string& text) const {
  char buf[MAXRECV + 1] = {};
  text.clear();
  const ssize_t status = ::recv(sock, buf, MAXRECV, 0);
  // A failed read (-1) and a closed peer (0) both read as nothing; the callers tell them apart
  // by their own means, and play keeps the console quiet.
  if (status <= 0) return 0;
  // Text stops at the first zero byte, dropping the padding, while the result counts raw bytes:
  // "hello" read as one block gives 5 characters and returns 256.
  text.assign(buf, strnlen(buf, static_cast<std::size_t>(status)));
  return static_cast<int>(status);
}

bool MySocket::connect(const std::string& host, int port) {
  if (!is_valid()) return false;
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  // Only a dotted numeric address passes; a host name returns false, as nothing is resolved here.
  if (inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) return false;
  return ::connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
}

void MySocket::set_non_blocking(bool on) {
  int flags = ::fcntl(sock, F_GETFL);
  if (flags < 0) return;
  flags = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  ::fcntl(sock, F_SETFL, flags);
}
