/*
 * Wraps an IPv4 socket address built from a port and a host text. The constructor tries an empty
 * host, then a dotted address, then a name lookup, and throws HostNotFound if the lookup fails.
 * Port and address stay in network byte order.
 */
#include "Addr.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace rcss {
namespace net {

Addr::Addr(std::uint16_t port, const std::string& host) {
  mAddr.sin_family = AF_INET;
  mAddr.sin_port = htons(port);
  if (host.empty()) {
    mAddr.sin_addr.s_addr = htonl(INADDR_ANY);
    return;
  }
  if (inet_pton(AF_INET, host.c_str(), &mAddr.sin_addr) == 1) return;
  // An IPv6 literal fails here, without the cost of a lookup that asks for IPv4 only.
  if (isIPv6Literal(host)) throw HostNotFound(host, EAI_FAMILY);

  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // This can block on name resolution. The service is null because the port is already set.
  const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (rc != 0 || found == nullptr) {
    if (found != nullptr) freeaddrinfo(found);
    throw HostNotFound(host, rc);
  }
  // Only the first result is used, copied before the list is freed.
  mAddr.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
}

bool Addr::isIPv6Literal(const std::string& host) {
  // Also the bracketed URL form "[::1]" and a scoped address "fe80::1%lo", whose zone the
  // text parser does not take.
  std::string bare = host;
  // Brackets go before the zone: [fe80::1%lo] becomes fe80::1.
  if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') {
    bare = bare.substr(1, bare.size() - 2);
  }
  const std::size_t zone = bare.find('%');
  if (zone != std::string::npos) bare.resize(zone);
  in6_addr unused{};
  return inet_pton(AF_INET6, bare.c_str(), &unused) == 1;
}

std::uint16_t Addr::getPort() const { return ntohs(mAddr.sin_port); }

std::string Addr::getHostStr() const {
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &mAddr.sin_addr, text, sizeof(text));
  return text;
}

bool Addr::operator==(const Addr& other) const {
  return mAddr.sin_family == other.mAddr.sin_family && mAddr.sin_port == other.mAddr.sin_port &&
         mAddr.sin_addr.s_addr == other.mAddr.sin_addr.s_addr;
}

}  // namespace net
}  // namespace rcss
