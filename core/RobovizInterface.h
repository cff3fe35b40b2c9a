// Interface to an external 3-D debug monitor. Inactive: every drawing call returns at once, no
// connection is ever opened and nothing is sent. It still fixes what the agent draws and the
// monitor's command byte format, which the buffer builders produce for nobody. Owned by the world
// model and by the sensing step; localisation, planners and the entry's role picture draw on it.
#pragma once

#include <netinet/in.h>

#include <string>

#include "Vector3f.h"

#define ROBOVIS_HOST "127.0.0.1"
#define ROBOVIS_PORT "32769"
constexpr bool ROBOVIZ_MODE = false;

class RobovizInterface {
 public:
  RobovizInterface();
  virtual ~RobovizInterface();
  RobovizInterface(const RobovizInterface&) = delete;
  RobovizInterface& operator=(const RobovizInterface&) = delete;

  // Opens nothing; 0.
  int connect();

  // Drawing calls, all without effect. Points in field metres; colours 0..1 per channel.
  void swapBuffers(const std::string& set);
  void drawLine(const Salt::Vector3f& from, const Salt::Vector3f& to, float thickness, float r, float g,
                float b, const std::string& set);
  void drawCircle(const Salt::Vector3f& centre, float radius, float thickness, float r, float g, float b,
                  const std::string& set);
  void drawSphere(const Salt::Vector3f& centre, float radius, float r, float g, float b,
                  const std::string& set);
  void drawPoint(const Salt::Vector3f& point, float size, float r, float g, float b,
                 const std::string& set);
  // vertices: count triples x, y, z.
  void drawPolygon(const float* vertices, int count, float r, float g, float b, float a,
                   const std::string& set);
  void drawAnnotation(const std::string& text, const Salt::Vector3f& position, float r, float g, float b,
                      const std::string& set);

  static float maxf(float a, float b);
  // Components below 0.02 in magnitude become +-0.02, above 15 become +-15 (sign of 0 is -1).
  static Salt::Vector3f modifyForDrawing(const Salt::Vector3f& v);

  // Byte writers; each returns the number of bytes written at buf.
  static int writeCharToBuf(unsigned char* buf, unsigned char c);
  // The first 6 characters of v in fixed notation with 6 decimals.
  static int writeFloatToBuf(unsigned char* buf, float v);
  static int writeColorToBuf(unsigned char* buf, const float* colour, int n);
  // The characters of s and a zero byte.
  static int writeStringToBuf(unsigned char* buf, const std::string& s);

  // Command builders: a new[]-allocated array the caller releases with delete[]; its length is
  // stored in *length. Colours point to 3 floats (a polygon: 4).
  static unsigned char* newBufferSwap(const std::string& set, int* length);
  static unsigned char* newCircle(const float* centre, float radius, float thickness, const float* colour,
                                  const std::string& set, int* length);
  static unsigned char* newLine(const float* from, const float* to, float thickness, const float* colour,
                                const std::string& set, int* length);
  static unsigned char* newPoint(const float* point, float size, const float* colour, const std::string& set,
                                 int* length);
  static unsigned char* newSphere(const float* centre, float radius, const float* colour,
                                  const std::string& set, int* length);
  static unsigned char* newPolygon(const float* vertices, int count, const float* colour,
                                   const std::string& set, int* length);
  static unsigned char* newAnnotation(const std::string& text, const float* position, const float* colour,
                                      const std::string& set, int* length);
  static unsigned char* newAgentAnnotation(const std::string& text, bool leftTeam, int agentNum,
                                           const float* colour, int* length);

 private:
  // What a monitor connection would need; never set or read.
  [[maybe_unused]] int sockfd = -1;
  [[maybe_unused]] sockaddr_in serverAddress{};
  [[maybe_unused]] sockaddr_in localAddress{};
  [[maybe_unused]] bool connected = false;
};
