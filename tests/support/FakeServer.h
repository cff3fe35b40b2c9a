// Test fixture: a loopback stand-in for the simulation server, and a child-process runner for
// the agent binary. The server listens on an ephemeral port of 127.0.0.1, speaks the framing
// (4-byte big-endian length + text) and records every byte the agent sends.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Fixtures.h"

namespace testsupport {

class FakeServer {
 public:
  // Listens on 127.0.0.1; port 0 picks an ephemeral port. Throws std::runtime_error on failure.
  explicit FakeServer(std::uint16_t port = 0);
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  std::uint16_t port() const { return mPort; }
  // Waits for the agent to connect; false on time-out.
  bool accept(int timeoutMs = 5000);
  bool connected() const { return mConn >= 0; }

  // Sends one framed message.
  bool send(const std::string& text);
  // Sends bytes as they are (for hand-made length fields).
  bool sendRaw(const std::string& bytes);
  // Reads one framed message from the agent; false on time-out or closed connection.
  bool receive(std::string& text, int timeoutMs = 5000);
  // Closes the connection to the agent (the listener stays).
  void closeConnection();

  // Every byte received from the agent so far, framing included.
  const std::string& received() const { return mReceived; }

 private:
  bool readExact(char* dest, std::size_t n, int timeoutMs);

  int mListen = -1;
  int mConn = -1;
  std::uint16_t mPort = 0;
  std::string mReceived;
};

// The framed form of a text: length header + bytes.
std::string frame(const std::string& text);

// Runs the agent binary as a child process with the given arguments.
class AgentProcess {
 public:
  explicit AgentProcess(const std::vector<std::string>& args,
                        const std::string& binary = SOCCER_AGENT_BIN);
  ~AgentProcess();
  AgentProcess(const AgentProcess&) = delete;
  AgentProcess& operator=(const AgentProcess&) = delete;

  pid_t pid() const { return mPid; }
  // Waits for the exit; returns the exit status (0-255), 1000 + signal for a signal, -1 on
  // time-out.
  int wait(int timeoutMs = 10000);
  // Everything the child wrote to its standard error (read after wait()).
  std::string errorOutput() const;
  // Resident set size of the running child in KiB, from /proc; -1 if unavailable.
  long residentKiB() const;

 private:
  pid_t mPid = -1;
  int mStatus = -1;
  std::string mErrFile;
};

}  // namespace testsupport
