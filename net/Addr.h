// An IPv4 socket address. The constructor resolves a host name or dotted address through the
// system resolver and throws HostNotFound when it does not resolve; an IPv6 literal throws
// HostNotFound with the resolver code EAI_FAMILY. Value type.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <string>

#include "HostNotFound.h"

namespace rcss {
namespace net {

class Addr {
 public:
  // Port in host byte order; an empty host means any local address.
  explicit Addr(std::uint16_t port = 0, const std::string& host = std::string());
  explicit Addr(const sockaddr_in& address) : mAddr(address) {}

  std::uint16_t getPort() const;
  // Dotted IPv4 text of the address.
  std::string getHostStr() const;
  const sockaddr_in& getAddr() const { return mAddr; }

  bool operator==(const Addr& other) const;

  // True for an IPv6 address in text form, bare or in brackets, with or without a zone ("::1",
  // "[::1]", "fe80::1%lo").
  static bool isIPv6Literal(const std::string& host);

 private:
  sockaddr_in mAddr{};
};

}  // namespace net
}  // namespace rcss
