/*
 * Plays the server side of a test over loopback TCP and runs the agent binary as a child process.
 * The FakeServer constructor leaves a listening socket whose port is already known, so an agent
 * can be started before accept() takes its connection. Messages then pass through send() and
 * receive(), both built on a 4-byte length header, and incoming bytes also collect in mReceived.
 * AgentProcess sends the child's standard error to a temporary file and keeps the exit status in
 * mStatus, which wait() and the destructor share.
 */
#include "FakeServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testsupport {

FakeServer::FakeServer(std::uint16_t port) {
  mListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (mListen < 0) throw std::runtime_error("socket");
  const int on = 1;
  ::setsockopt(mListen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  if (::bind(mListen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
      ::listen(mListen, 4) != 0) {
    ::close(mListen);
    throw std::runtime_error("bind/listen");
  }
  // With port 0 the kernel picks the port during bind, so the actual number has to be read back.
  socklen_t len = sizeof(addr);
  ::getsockname(mListen, reinterpret_cast<sockaddr*>(&addr), &len);
  mPort = ntohs(addr.sin_port);
}

FakeServer::~FakeServer() {
  closeConnection();
  if (mListen >= 0) ::close(mListen);
}

bool FakeServer::accept(int timeoutMs) {
  pollfd p{mListen, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return false;
  mConn = ::accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC);
  return mConn >= 0;
}

// The length goes out in network byte order: "hello" becomes the bytes 0, 0, 0, 5 and then the
// five letters.
std::string frame(const std::string& text) {
  const std::uint32_t n = htonl(static_cast<std::uint32_t>(text.size()));
  std::string out(reinterpret_cast<const char*>(&n), 4);
  out += text;
  return out;
}

bool FakeServer::sendRaw(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return; without it SIGPIPE would end the test process.
    const ssize_t n = ::send(mConn, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool FakeServer::send(const std::string& text) { return sendRaw(frame(text)); }

// Loops because TCP may deliver a message in pieces. timeoutMs limits each wait for more data, not
// the whole read, and bytes that arrive before a failure stay in mReceived.
bool FakeServer::readExact(char* dest, std::size_t n, int timeoutMs) {
  while (n > 0) {
    pollfd p{mConn, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    const ssize_t got = ::recv(mConn, dest, n, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    mReceived.append(dest, static_cast<std::size_t>(got));
    dest += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

bool FakeServer::receive(std::string& text, int timeoutMs) {
  text.clear();
  if (mConn < 0) return false;
  char header[4];
  if (!readExact(header, 4, timeoutMs)) return false;
  std::uint32_t n;
  std::memcpy(&n, header, 4);
  n = ntohl(n);
  text.resize(n);
  // A zero length is a complete, empty message, so no further read is waited for.
  return n == 0 || readExact(&text[0], n, timeoutMs);
}

void FakeServer::closeConnection() {
  if (mConn >= 0) ::close(mConn);
  mConn = -1;
}

AgentProcess::AgentProcess(const std::vector<std::string>& args, const std::string& binary) {
  static int counter = 0;
  // The process id separates parallel test runs, the counter separates instances within one run.
  mErrFile = "/tmp/agent-stderr-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  mPid = ::fork();
  if (mPid == 0) {
    const int err = ::open(mErrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) ::dup2(err, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv needs the closing null pointer and returns only on failure, which the parent then sees
    // as exit status 127.
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
}

AgentProcess::~AgentProcess() {
  // A status of -1 means wait() has not reaped the child yet.
  if (mPid > 0 && mStatus == -1) {
    ::kill(mPid, SIGKILL);
    ::waitpid(mPid, nullptr, 0);
  }
  ::unlink(mErrFile.c_str());
}

int AgentProcess::wait(int timeoutMs) {
  if (mStatus != -1) return mStatus;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t r = ::waitpid(mPid, &status, WNOHANG);
    if (r == mPid) {
      // Exit code 3 gives 3, death by SIGKILL (9) gives 1009. The result is stored because a child
      // can be reaped only once.
      mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
      return mStatus;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

std::string AgentProcess::errorOutput() const {
  std::ifstream in(mErrFile);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

long AgentProcess::residentKiB() const {
  std::ifstream in("/proc/" + std::to_string(mPid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    // stol skips the leading blanks and stops at the unit, so "VmRSS:  5120 kB" yields 5120.
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace testsupport
