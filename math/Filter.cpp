#include "Filter.h"

namespace {

constexpr float kAlpha = Filter::dt / (Filter::RC + Filter::dt);
constexpr float kBeta = Filter::RC / (Filter::RC + Filter::dt);

float lowPass(float previousOut, float in) { return previousOut + kAlpha * (in - previousOut); }

}  // namespace

std::vector<Salt::Vector3f> Filter::lowPassFilter(const std::vector<Salt::Vector3f>& in) {
  std::vector<Salt::Vector3f> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (i == 0) {
      out[0] = in[0];
      continue;
    }
    for (int k = 0; k < 3; ++k) out[i][k] = lowPass(out[i - 1][k], in[i][k]);
  }
  return out;
}

std::vector<Polar> Filter::lowPassFilter(const std::vector<Polar>& in) {
  std::vector<Polar> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (i == 0) {
      out[0] = in[0];
      continue;
    }
    const Polar& y = out[i - 1];
    out[i] = Polar(lowPass(y.getDistance(), in[i].getDistance()),
                   lowPass(y.getTheta(), in[i].getTheta()), lowPass(y.getPhi(), in[i].getPhi()));
  }
  return out;
}

std::vector<Salt::Vector3f> Filter::highPassFilter(const std::vector<Salt::Vector3f>& in) {
  std::vector<Salt::Vector3f> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (i == 0) {
      out[0] = in[0];
      continue;
    }
    for (int k = 0; k < 3; ++k) out[i][k] = kBeta * (out[i - 1][k] + in[i][k] - in[i - 1][k]);
  }
  return out;
}
