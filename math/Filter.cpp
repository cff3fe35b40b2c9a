/*
 * Smooths or differentiates a sample series: each public filter passes its per-sample rule to one
 * shared loop, which seeds the output with the first input and feeds each result into the next
 * step.
 */
#include "Filter.h"

namespace {

// With dt 1 and RC 63.2 this is 1 / 64.2, about 0.0156: after a 0, an input of 10 yields 0.156.
constexpr float kAlpha = Filter::dt / (Filter::RC + Filter::dt);
constexpr float kBeta = Filter::RC / (Filter::RC + Filter::dt);

float lowPass(float previousOut, float in) { return previousOut + kAlpha * (in - previousOut); }

// out[0] = in[0]; out[i] = next(out[i-1], in[i], in[i-1]).
template <typename T, typename Next>
std::vector<T> recur(const std::vector<T>& in, Next next) {
  std::vector<T> out(in.size());
  // An empty series has no first element to copy.
  if (in.empty()) return out;
  out[0] = in[0];
  for (size_t i = 1; i < in.size(); ++i) out[i] = next(out[i - 1], in[i], in[i - 1]);
  return out;
}

}  // namespace

std::vector<Salt::Vector3f> Filter::lowPassFilter(const std::vector<Salt::Vector3f>& in) {
  return recur(in, [](const Salt::Vector3f& y, const Salt::Vector3f& x, const Salt::Vector3f&) {
    return Salt::Vector3f(lowPass(y.x(), x.x()), lowPass(y.y(), x.y()), lowPass(y.z(), x.z()));
  });
}

std::vector<Polar> Filter::lowPassFilter(const std::vector<Polar>& in) {
  return recur(in, [](const Polar& y, const Polar& x, const Polar&) {
    return Polar(lowPass(y.getDistance(), x.getDistance()), lowPass(y.getTheta(), x.getTheta()),
                 lowPass(y.getPhi(), x.getPhi()));
  });
}

std::vector<Salt::Vector3f> Filter::highPassFilter(const std::vector<Salt::Vector3f>& in) {
  return recur(in, [](const Salt::Vector3f& y, const Salt::Vector3f& x, const Salt::Vector3f& xp) {
    Salt::Vector3f out;
    // A constant input fades: 10, 10 yields 10, 9.84.
    for (int k = 0; k < 3; ++k) out[k] = kBeta * (y[k] + x[k] - xp[k]);
    return out;
  });
}
