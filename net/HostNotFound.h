// Raised by Addr when a host name does not resolve.
#pragma once

#include <stdexcept>
#include <string>

namespace rcss {
namespace net {

class HostNotFound : public std::runtime_error {
 public:
  HostNotFound(const std::string& host, int error)
      : std::runtime_error("host not found: " + host), mError(error) {}
  // The resolver's error code (getaddrinfo).
  int err() const { return mError; }

 private:
  int mError;
};

}  // namespace net
}  // namespace rcss
