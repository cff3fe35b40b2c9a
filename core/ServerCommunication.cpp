/*
 * Frames text messages over one socket shared by an input and an output stream. Send writes header
 * and text, then flushes; Receive reads the header first, since it decides how many bytes follow.
 * Each Receive must consume a whole frame, or the next would take text for a length.
 */
#include "ServerCommunication.h"

#include <arpa/inet.h>

#include <cstring>

namespace {
const char* const kLostLink = "Can't receive input from server";
}

ServerCommunication::ServerCommunication()
    : in(socket, rcss::net::ISocketStream::NO_CONNECT, kStreamBufferSize),
      out(socket, kStreamBufferSize) {}

ServerCommunication::~ServerCommunication() {
  if (socket.isConnected()) socket.close();
}

bool ServerCommunication::Connect(const rcss::net::Addr& address, int timeoutMs) {
  return socket.connect(address, timeoutMs);
}

void ServerCommunication::Disconnect() { socket.close(); }

void ServerCommunication::Reconnect() {
  // The peer address is read before the close, while the socket is still connected to it.
  const rcss::net::Addr peer = socket.getPeer();
  socket.close();
  socket.open();
  socket.connect(peer);
}

void ServerCommunication::Send(const std::string& text) {
  const std::uint32_t length = htonl(static_cast<std::uint32_t>(text.size()));
  char header[4];
  std::memcpy(header, &length, sizeof(header));
  out.write(header, sizeof(header));
  out.write(text.data(), text.size());
  out.flush();
}

std::string ServerCommunication::Receive() {
  std::string text;
  Receive(text);
  return text;
}

void ServerCommunication::Receive(std::string& text) {
  // Cleared first, so a dropped oversized message returns as empty text, without an exception.
  text.clear();
  if (!socket.isConnected()) throw SocketException(kLostLink);
  char header[4];
  if (!in.read(header, sizeof(header))) throw SocketException(kLostLink);
  std::uint32_t length;
  std::memcpy(&length, header, sizeof(length));
  length = ntohl(length);
  if (length > kMaxMessageLength) {
    // Dropped in buffer-sized steps: a hostile length never allocates.
    if (!in.skip(length)) throw SocketException(kLostLink);
    return;
  }
  // Room for the longest accepted message at once, so no later message grows the buffer.
  if (text.capacity() < kMaxMessageLength) text.reserve(kMaxMessageLength);
  text.resize(length);
  if (length > 0 && !in.read(&text[0], length)) {
    // A partly read message is discarded before the throw, so the caller's buffer never holds half
    // a text.
    text.clear();
    throw SocketException(kLostLink);
  }
  // The text ends at the first zero byte.
  const std::size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
}
