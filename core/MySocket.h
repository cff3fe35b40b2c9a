// A small IPv4 listening/accepting socket sending fixed 256-byte blocks. The agent never
// creates one; kept for tools that talk to an agent.
#pragma once

#include <netinet/in.h>

#include <string>

constexpr int MAXHOSTNAME = 200;
constexpr int MAXCONNECTIONS = 5;
constexpr int MAXRECV = 500;
// Size of one block sent by MySocket::send, bytes.
constexpr int kSocketBlockSize = 256;

// A 32-byte record for the block protocol.
struct S_Data {
  int type;
  int id;
  float x;
  float y;
  float z;
  float value;
  float time;
  float reserved;
};
static_assert(sizeof(S_Data) == 32, "S_Data is sent as 32 bytes");

class MySocket {
 public:
  MySocket();
  virtual ~MySocket();
  MySocket(const MySocket&) = delete;
  MySocket& operator=(const MySocket&) = delete;

  bool create();
  bool bind(int port);
  bool listen() const;
  bool accept(MySocket& other) const;
  bool send(const std::string& text) const;
  bool send(const S_Data* record) const;
  int recv(std::string& text) const;
  bool connect(const std::string& host, int port);
  void set_non_blocking(bool on);
  bool is_valid() const { return sock != -1; }

 private:
  bool sendBlock(const char* data, std::size_t n) const;

  int sock;
  sockaddr_in addr;
};
