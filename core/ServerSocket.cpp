/*
 * Turns the false results of the base socket's calls into exceptions. The operators return the
 * socket itself, so calls can be chained.
 */
#include "ServerSocket.h"

ServerSocket::ServerSocket(int port) {
  if (!create()) throw SocketException("Could not create server socket.");
  set_non_blocking(true);
  // Each step relies on the one before it: a socket must exist to be bound, and be bound to this
  // port before listening.
  if (!bind(port)) throw SocketException("Could not bind to port.");
  if (!listen()) throw SocketException("Could not listen to socket.");
}

ServerSocket::~ServerSocket() = default;

const ServerSocket& ServerSocket::operator<<(const std::string& text) const {
  if (!send(text)) throw SocketException("Could not write to socket.");
  return *this;
}

const ServerSocket& ServerSocket::operator<<(const S_Data* record) const {
  if (!send(record)) throw SocketException("Could not write to socket.");
  return *this;
}

const ServerSocket& ServerSocket::operator>>(std::string& text) const {
  if (!recv(text)) throw SocketException("Could not read from socket.");
  return *this;
}

// The qualified name is needed; a plain accept(other) would call this method again without end.
void ServerSocket::accept(ServerSocket& other) { MySocket::accept(other); }
