/*
 * Checks two sides of RobovizInterface: its drawing calls must open no descriptor and reach no
 * monitor, while its static builders must still produce exact byte layouts. For the first, a fake
 * monitor listens at the configured host and port while descriptors are counted before, during and
 * after the interface's life. For the second, each built buffer is copied into a vector, freed,
 * and compared by length and offset.
 */
#include <arpa/inet.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "RobovizInterface.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Takes ownership of a buffer from new[] and frees it once the bytes are copied. The length must
// not exceed the allocation.
Bytes take(unsigned char* buffer, int length) {
  std::unique_ptr<unsigned char[]> owned(buffer);
  return Bytes(owned.get(), owned.get() + length);
}

std::string text(const Bytes& b, size_t from, size_t count) {
  return std::string(b.begin() + from, b.begin() + from + count);
}

// Channels are scaled by 255 and truncated: 0.5 gives 127 and 0.25 gives 63.
const float kColour[4] = {1.0f, 0.5f, 0.0f, 0.25f};
const float kPoint[3] = {1.5f, -10.5f, 0.0f};

// Descriptors the process holds now.
int openDescriptors() {
  // Stays 0 if the directory can't be opened, which the caller rules out by asserting a count
  // above 0.
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
  }
  return count;
}

// A monitor at the interface's host and port, both as a datagram socket and as a stream
// listener; -1 where the port is taken.
struct FakeMonitor {
  // Both sockets are non-blocking so that reached() returns at once when nothing has arrived.
  int udp = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  int tcp = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  FakeMonitor() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(std::atoi(ROBOVIS_PORT)));
    inet_pton(AF_INET, ROBOVIS_HOST, &address.sin_addr);
    const auto* any = reinterpret_cast<const sockaddr*>(&address);
    if (bind(udp, any, sizeof(address)) != 0) udp = closeAndFail(udp);
    if (bind(tcp, any, sizeof(address)) != 0 || listen(tcp, 4) != 0) tcp = closeAndFail(tcp);
  }
  ~FakeMonitor() {
    if (udp >= 0) close(udp);
    if (tcp >= 0) close(tcp);
  }
  static int closeAndFail(int fd) {
    close(fd);
    return -1;
  }
  // Even an empty datagram counts, since recv then returns 0. For the stream socket a connection
  // is enough, with no data needed.
  bool reached() const {
    char byte;
    if (udp >= 0 && recv(udp, &byte, 1, 0) >= 0) return true;
    const int peer = tcp >= 0 ? accept(tcp, nullptr, nullptr) : -1;
    if (peer >= 0) close(peer);
    return peer >= 0;
  }
};

TEST(RobovizInterfaceTest, DrawingOpensAndSendsNothing) {
  FakeMonitor monitor;
  // Counted after the monitor is built, so its own sockets belong to the baseline.
  const int before = openDescriptors();
  ASSERT_GT(before, 0);
  {
    RobovizInterface ri;
    EXPECT_EQ(ri.connect(), 0);
    const Salt::Vector3f a(1, 2, 3);
    const float polygon[6] = {0, 0, 0, 1, 1, 1};
    ri.drawLine(a, a, 6, 1, 0, 0, "set");
    ri.drawCircle(a, 1, 2, 1, 0, 0, "set");
    ri.drawSphere(a, 1, 1, 0, 0, "set");
    ri.drawPoint(a, 3, 1, 0, 0, "set");
    ri.drawPolygon(polygon, 2, 1, 0, 0, 1, "set");
    ri.drawAnnotation("text", a, 1, 0, 0, "set");
    ri.swapBuffers("set");
    EXPECT_EQ(openDescriptors(), before) << "the interface holds a descriptor";
  }
  EXPECT_EQ(openDescriptors(), before);
  EXPECT_FALSE(monitor.reached());
  EXPECT_FALSE(ROBOVIZ_MODE);
  EXPECT_STREQ(ROBOVIS_PORT, "32769");
  EXPECT_STREQ(ROBOVIS_HOST, "127.0.0.1");
}

TEST(RobovizInterfaceTest, Helpers) {
  EXPECT_EQ(RobovizInterface::maxf(1, 2), 2.0f);
  // Components too close to zero move out to 0.02 in size, with zero itself going to the negative
  // side. The z of -20 is limited to -15.
  const Salt::Vector3f m = RobovizInterface::modifyForDrawing(Salt::Vector3f(0, 0.01f, -20));
  EXPECT_FLOAT_EQ(m.x(), -0.02f);
  EXPECT_FLOAT_EQ(m.y(), 0.02f);
  EXPECT_FLOAT_EQ(m.z(), -15.0f);
  EXPECT_EQ(RobovizInterface::modifyForDrawing(Salt::Vector3f(3, -0.5f, 15)), Salt::Vector3f(3, -0.5f, 15));

  const struct {
    float value;
    const char* written;
  } floats[] = {{1.5f, "1.5000"}, {-10.5f, "-10.50"}, {0.0f, "0.0000"}, {123456.0f, "123456"}};
  // Each number fills exactly six characters, so the decimals shrink as the sign and integer
  // digits grow. No terminator is written, hence the string built from a range.
  for (const auto& c : floats) {
    unsigned char buf[6];
    EXPECT_EQ(RobovizInterface::writeFloatToBuf(buf, c.value), 6);
    EXPECT_EQ(std::string(buf, buf + 6), c.written);
  }

  const float colours[4] = {1.0f, 2.0f, -0.5f, 0.999f};
  unsigned char bytes[4];
  EXPECT_EQ(RobovizInterface::writeColorToBuf(bytes, colours, 4), 4);
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(bytes[1], 254);  // 510 modulo 256
  EXPECT_EQ(bytes[2], 129);  // -127 modulo 256
  EXPECT_EQ(bytes[3], 254);

  // An empty string still takes one byte, its terminating zero.
  unsigned char s[4];
  EXPECT_EQ(RobovizInterface::writeStringToBuf(s, ""), 1);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(RobovizInterface::writeCharToBuf(s, 7), 1);
  EXPECT_EQ(s[0], 7);
}

TEST(RobovizInterfaceTest, BufferLayouts) {
  int length = 0;
  // The expected length is a literal because argument evaluation order is unspecified: passing
  // length here could read it before the builder sets it.
  EXPECT_EQ(take(RobovizInterface::newBufferSwap("rol25", &length), 8),
            (Bytes{0, 0, 'r', 'o', 'l', '2', '5', 0}));
  EXPECT_EQ(length, 8);

  // 48 bytes: 2 of header, 7 numbers of 6 characters, 3 colour bytes and the zero ending the empty
  // set name. Alpha is left out, so byte 47 is 0 and not 63.
  const Bytes line = take(RobovizInterface::newLine(kPoint, kPoint, 6, kColour, "", &length), 48);
  EXPECT_EQ(length, 48);
  EXPECT_EQ(line[0], 1);
  EXPECT_EQ(line[1], 1);
  EXPECT_EQ(text(line, 2, 6), "1.5000");
  EXPECT_EQ(text(line, 8, 6), "-10.50");
  EXPECT_EQ(text(line, 38, 6), "6.0000");
  EXPECT_EQ(line[44], 255);
  EXPECT_EQ(line[45], 127);
  EXPECT_EQ(line[46], 0);
  EXPECT_EQ(line[47], 0);

  const struct {
    const char* name;
    unsigned char* (*build)(int*);
    int length;
    unsigned char kind, shape;
  } layouts[] = {
      {"circle", [](int* n) { return RobovizInterface::newCircle(kPoint, 2, 3, kColour, "ab", n); }, 32, 1, 0},
      {"point", [](int* n) { return RobovizInterface::newPoint(kPoint, 2, kColour, "ab", n); }, 32, 1, 2},
      {"sphere", [](int* n) { return RobovizInterface::newSphere(kPoint, 2, kColour, "ab", n); }, 32, 1, 3},
      {"polygon", [](int* n) { return RobovizInterface::newPolygon(kPoint, 1, kColour, "ab", n); }, 28, 1, 4},
      {"annotation", [](int* n) { return RobovizInterface::newAnnotation("xyz", kPoint, kColour, "ab", n); },
       30, 2, 0},
      {"agent", [](int* n) { return RobovizInterface::newAgentAnnotation("xyz", true, 3, kColour, n); }, 10, 2,
       1},
  };
  // The last byte is 0 in each layout because a zero-terminated string comes last: the set name,
  // or the text for the agent annotation.
  for (const auto& c : layouts) {
    SCOPED_TRACE(c.name);
    const Bytes b = take(c.build(&length), c.length);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(b[0], c.kind);
    EXPECT_EQ(b[1], c.shape);
    EXPECT_EQ(b.back(), 0);
  }

  // The vertex count is at byte 2 and four colour bytes follow, alpha included, so the first
  // vertex starts at 7.
  const Bytes polygon = take(RobovizInterface::newPolygon(kPoint, 1, kColour, "ab", &length), 28);
  EXPECT_EQ(polygon[2], 1);
  EXPECT_EQ(polygon[6], 63);  // alpha 0.25
  EXPECT_EQ(text(polygon, 7, 6), "1.5000");
  const Bytes annotation = take(RobovizInterface::newAnnotation("xyz", kPoint, kColour, "ab", &length), 30);
  // The text starts at 2 + 18 + 3 = 23, after header, position and colour. The explicit count of 7
  // keeps the embedded zeros in the expected string.
  EXPECT_EQ(text(annotation, 23, 7), std::string("xyz\0ab\0", 7));
  const Bytes agent = take(RobovizInterface::newAgentAnnotation("xyz", true, 3, kColour, &length), 10);
  // Number 3 is stored as 2, and the false flag adds 128, giving 130 below. Empty text shortens
  // the buffer to 3 bytes and changes the second byte from 1 to 2.
  EXPECT_EQ(agent[2], 2);
  EXPECT_EQ(take(RobovizInterface::newAgentAnnotation("", false, 3, kColour, &length), 3), (Bytes{2, 2, 130}));
  EXPECT_EQ(length, 3);
}

}  // namespace
