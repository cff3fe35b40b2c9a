/*
 * Encodes drawing commands as byte arrays, while the drawing calls have empty bodies and never
 * reach the encoders. Each builder first works out the exact length from fixed field widths and
 * string sizes, allocates that much, then moves a pointer through the buffer by the count each
 * writer returns. The writers check no bounds, so a length formula and its sequence of writes must
 * change together. No object state is involved.
 */
#include "RobovizInterface.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Geometry.h"

namespace {

// Drawing coordinates are kept within these magnitudes, metres.
constexpr float kMinDrawMagnitude = 0.02f;
constexpr float kMaxDrawMagnitude = 15.0f;
// Because every number takes exactly this many bytes, the builders know the length before any text
// is formatted.
constexpr int kFloatWidth = 6;  // bytes per number in a command

// Command header bytes: kind, then sub-kind.
constexpr unsigned char kCmdSwap = 0;
constexpr unsigned char kCmdShape = 1;
constexpr unsigned char kCmdAnnotation = 2;
constexpr unsigned char kShapeCircle = 0;
constexpr unsigned char kShapeLine = 1;
constexpr unsigned char kShapePoint = 2;
constexpr unsigned char kShapeSphere = 3;
constexpr unsigned char kShapePolygon = 4;
constexpr unsigned char kAnnotationText = 0;
constexpr unsigned char kAnnotationAgent = 1;
constexpr unsigned char kAnnotationAgentClear = 2;
constexpr int kRightTeamAgentOffset = 127;
// Scaled levels below this bound surely fit a long long, whose maximum is about 9.2e18.
constexpr float kMaxColourLevel = 1e15f;

// Counts the terminating zero as well, so an empty string still takes one byte.
int stringBytes(const std::string& s) { return static_cast<int>(s.size()) + 1; }

}  // namespace

RobovizInterface::RobovizInterface() = default;
RobovizInterface::~RobovizInterface() = default;

int RobovizInterface::connect() { return 0; }

void RobovizInterface::swapBuffers(const std::string&) {}
void RobovizInterface::drawLine(const Salt::Vector3f&, const Salt::Vector3f&, float, float, float, float,
                                const std::string&) {}
void RobovizInterface::drawCircle(const Salt::Vector3f&, float, float, float, float, float,
                                  const std::string&) {}
void RobovizInterface::drawSphere(const Salt::Vector3f&, float, float, float, float, const std::string&) {}
void RobovizInterface::drawPoint(const Salt::Vector3f&, float, float, float, float, const std::string&) {}
void RobovizInterface::drawPolygon(const float*, int, float, float, float, float, const std::string&) {}
void RobovizInterface::drawAnnotation(const std::string&, const Salt::Vector3f&, float, float, float,
                                      const std::string&) {}

float RobovizInterface::maxf(float a, float b) { return a > b ? a : b; }

Salt::Vector3f RobovizInterface::modifyForDrawing(const Salt::Vector3f& v) {
  Salt::Vector3f out = v;
  for (int i = 0; i < 3; ++i) {
    const float c = v[i];
    // Both tests read the original component, so a raised value is not tested again. 0.01 becomes
    // 0.02 and -20 becomes -15; NaN fails both tests and passes through unchanged.
    if (std::fabs(c) < kMinDrawMagnitude) out[i] = kMinDrawMagnitude * static_cast<float>(sign(c));
    if (std::fabs(c) > kMaxDrawMagnitude) out[i] = kMaxDrawMagnitude * static_cast<float>(sign(c));
  }
  return out;
}

int RobovizInterface::writeCharToBuf(unsigned char* buf, unsigned char c) {
  *buf = c;
  return 1;
}

int RobovizInterface::writeFloatToBuf(unsigned char* buf, float v) {
  char text[64];
  // A finite value prints at least eight characters, and the width of 6 pads "nan" and "inf", so
  // there are always six to copy. Even the largest float needs fewer than 50 characters and fits
  // the array.
  std::snprintf(text, sizeof(text), "%6f", static_cast<double>(v));
  // Cuts without rounding and adds no zero byte: 12.345678 gives "12.345". Coordinates limited by
  // modifyForDrawing keep at least two decimals, as in "-15.00".
  std::memcpy(buf, text, kFloatWidth);
  return kFloatWidth;
}

int RobovizInterface::writeColorToBuf(unsigned char* buf, const float* colour, int n) {
  for (int i = 0; i < n; ++i) {
    // Truncated to an integer, then kept modulo 256; a level beyond any integer counts as 0.
    const float scaled = colour[i] * 255.0f;
    // The range test must come before the cast, since converting a float outside the integer's
    // range is undefined. NaN fails the test and gives 0.
    const long long level = std::fabs(scaled) < kMaxColourLevel ? static_cast<long long>(scaled) : 0;
    // 0.5 scales to 127.5 and is stored as 127; 2.0 scales to 510 and wraps to 254.
    buf[i] = static_cast<unsigned char>(level & 0xff);
  }
  return n;
}

int RobovizInterface::writeStringToBuf(unsigned char* buf, const std::string& s) {
  std::memcpy(buf, s.data(), s.size());
  buf[s.size()] = 0;
  return stringBytes(s);
}

unsigned char* RobovizInterface::newBufferSwap(const std::string& set, int* length) {
  *length = 2 + stringBytes(set);
  unsigned char* buf = new unsigned char[*length];
  unsigned char* p = buf;
  p += writeCharToBuf(p, kCmdSwap);
  p += writeCharToBuf(p, 0);
  // The set name is the last field, so its byte count is not needed.
  writeStringToBuf(p, set);
  return buf;
}

unsigned char* RobovizInterface::newCircle(const float* centre, float radius, float thickness,
                                           const float* colour, const std::string& set, int* length) {
  *length = 2 + 4 * kFloatWidth + 3 + stringBytes(set);
  // Header, four numbers and three colour bytes make 29; the set name "a" adds 2, giving 31.
  unsigned char* buf = new unsigned char[*length];
  unsigned char* p = buf;
  p += writeCharToBuf(p, kCmdShape);
  p += writeCharToBuf(p, kShapeCircle);
  // Only x and y of the centre are sent; centre[2] is not read.
  p += writeFloatToBuf(p, centre[0]);
  p += writeFloatToBuf(p, centre[1]);
  p += writeFloatToBuf(p, radius);
  p += writeFloatToBuf(p, thickness);
  p += writeColorToBuf(p, colour, 3);
  writeStringToBuf(p, set);
  return buf;
}

unsigned char* RobovizInterface::newLine(const float* from, const float* to, float thickness,
                                         const float* colour, const std::string& set, int* length) {
  *length = 2 + 7 * kFloatWidth + 3 + stringBytes(set);
  // Two end points and the thickness are seven numbers, so the part before the set name is 2 + 42
  // + 3 = 47 bytes.
  unsigned char* buf = new unsigned char[*length];
  unsigned char* p = buf;
  p += writeCharToBuf(p, kCmdShape);
  p += writeCharToBuf(p, kShapeLine);
  for (int i = 0; i < 3; ++i) p += writeFloatToBuf(p, from[i]);
  for (int i = 0; i < 3; ++i) p += writeFloatToBuf(p, to[i]);
  p += writeFloatToBuf(p, thickness);
  p += writeColorToBuf(p, colour, 3);
  writeStringToBuf(p, set);
  return buf;
}

namespace {

// Point and sphere share one layout: a position, one size and a colour.
unsigned char* newSizedShape(unsigned char shape, const float* at, float size, const float* colour,
                             const std::string& set, int* length) {
  *length = 2 + 4 * kFloatWidth + 3 + stringBytes(set);
  unsigned char* buf = new unsigned char[*length];
  unsigned char* p = buf;
  p += RobovizInterface::writeCharToBuf(p, kCmdShape);
  // For equal arguments this is the one byte in which a point and a sphere differ.
  p += RobovizInterface::writeCharToBuf(p, shape);
  for (int i = 0; i < 3; ++i) p += RobovizInterface::writeFloatToBuf(p, at[i]);
  p += RobovizInterface::writeFloatToBuf(p, size);
  p += RobovizInterface::writeColorToBuf(p, colour, 3);
  RobovizInterface::writeStringToBuf(p, set);
  return buf;
}

}  // namespace

unsigned char* RobovizInterface::newPoint(const float* point, float size, const float* colour,
                                          const std::string& set, int* length) {
  return newSizedShape(kShapePoint, point, size, colour, set, length);
}

unsigned char* RobovizInterface::newSphere(const float* centre, float radius, const float* colour,
                                           const std::string& set, int* length) {
  return newSizedShape(kShapeSphere, centre, radius, colour, set, length);
}

unsigned char* RobovizInterface::newPolygon(const float* vertices, int count, const float* colour,
                                            const std::string& set, int* length) {
  // A negative count would shrink the length below what is written. With 0 the vertex loop does
  // not run and vertices is not read.
  if (count < 0) count = 0;
  *length = 3 + 4 + 3 * kFloatWidth * count + stringBytes(set);
  unsigned char* buf = new unsigned char[*length];
  unsigned char* p = buf;
  p += writeCharToBuf(p, kCmdShape);
  p += writeCharToBuf(p, kShapePolygon);
  p += writeCharToBuf(p, static_cast<unsigned char>(count & 0xff));
  // Four channels here, and ahead of the numbers, whereas the other shapes put three channels
  // after them.
  p += writeColorToBuf(p, colour, 4);
  // Each vertex takes 18 bytes, so a triangle needs 7 + 54 = 61 bytes before the set name.
  for (int i = 0; i < 3 * count; ++i) p += writeFloatToBuf(p, vertices[i]);
  writeStringToBuf(p, set);
  return buf;
}

unsigned char* RobovizInterface::newAnnotation(const std::string& text, const float* position,
                                               const float* colour, const std::string& set, int* length) {
  *length = 2 + 3 * kFloatWidth + 3 + stringBytes(text) + stringBytes(set);
  unsigned char* buf = new unsigned char[*length];
  unsigned char* p = buf;
  p += writeCharToBuf(p, kCmdAnnotation);
  p += writeCharToBuf(p, kAnnotationText);
  for (int i = 0; i < 3; ++i) p += writeFloatToBuf(p, position[i]);
  p += writeColorToBuf(p, colour, 3);
  // The pointer has to move past the text and its zero byte, or the set name would overwrite it.
  p += writeStringToBuf(p, text);
  writeStringToBuf(p, set);
  return buf;
}

unsigned char* RobovizInterface::newAgentAnnotation(const std::string& text, bool leftTeam, int agentNum,
                                                    const float* colour, int* length) {
  // Left player 1 maps to 0 and right player 1 to 128, so numbers 1 to 128 of the two teams never
  // share a byte.
  const int agent = leftTeam ? agentNum - 1 : agentNum + kRightTeamAgentOffset;
  const unsigned char agentByte = static_cast<unsigned char>(agent & 0xff);
  // Empty text selects the clear command, which carries neither colour nor text; colour is not
  // read on this path.
  if (text.empty()) {
    *length = 3;
    unsigned char* buf = new unsigned char[*length];
    buf[0] = kCmdAnnotation;
    buf[1] = kAnnotationAgentClear;
    buf[2] = agentByte;
    return buf;
  }
  *length = 3 + 3 + stringBytes(text);
  unsigned char* buf = new unsigned char[*length];
  unsigned char* p = buf;
  p += writeCharToBuf(p, kCmdAnnotation);
  p += writeCharToBuf(p, kAnnotationAgent);
  p += writeCharToBuf(p, agentByte);
  p += writeColorToBuf(p, colour, 3);
  writeStringToBuf(p, text);
  return buf;
}
