/*
 * Keeps three bounded histories and averages them. Every add goes through push, so index 0 stays
 * the oldest entry, and weightedAverage relies on that order for its weights. The lists are
 * matched by index alone: a value and its time stay paired only while they are added and cleared
 * together, as addSamples and clear do.
 */
#include "Samples.h"

#include <iostream>

namespace {

// Drops the oldest entry once the list is full; capacity is reserved, so no allocation.
void push(std::vector<float>& list, float value) {
  // Erasing the front shifts the other entries down, at most nine of them.
  if (list.size() >= static_cast<size_t>(Samples::kMaxSamples)) list.erase(list.begin());
  list.push_back(value);
}

// Weights run from 1 for the oldest to n for the newest: 2, 4, 6 gives (1*2 + 2*4 + 3*6) / 6,
// about 4.67.
float weightedAverage(const std::vector<float>& v) {
  float sum = 0.0f;
  float weights = 0.0f;
  for (size_t i = 0; i < v.size(); ++i) {
    const float w = static_cast<float>(i + 1);
    sum += w * v[i];
    weights += w;
  }
  // An empty list has weights 0; dividing by 1 gives 0 instead of NaN.
  return sum / (weights == 0.0f ? 1.0f : weights);
}

void print(const char* header, const char* label, const std::vector<float>& values,
           const std::vector<float>& times) {
  std::cout << header << values.size() << '\n';
  for (size_t i = 0; i < values.size() && i < times.size(); ++i) {
    std::cout << "Timer " << times[i] << label << values[i] << '\n';
  }
}

}  // namespace

Samples::Samples() {
  distanceSamples.reserve(kMaxSamples);
  thetaSamples.reserve(kMaxSamples);
  sampleTimes.reserve(kMaxSamples);
}

Samples::~Samples() = default;

void Samples::addSamples(float distance, float theta, float time) {
  addDistanceSample(distance);
  addThetaSample(theta);
  addSampleTime(time);
}

void Samples::addDistanceSample(float distance) { push(distanceSamples, distance); }

void Samples::addThetaSample(float theta) { push(thetaSamples, theta); }

void Samples::addSampleTime(float time) { push(sampleTimes, time); }

float Samples::getWeightedMovingAverage(int which) const {
  if (which == 0) return weightedAverage(thetaSamples);
  if (which == 1) return weightedAverage(distanceSamples);
  return 0.0f;
}

void Samples::clear() {
  distanceSamples.clear();
  thetaSamples.clear();
  sampleTimes.clear();
}

void Samples::printDistance() const {
  print("-----------Distance Vector-------------- size ", " distance ", distanceSamples,
        sampleTimes);
}

void Samples::printTheta() const {
  print("-----------Theta Vector--------------size ", " theta ", thetaSamples, sampleTimes);
}
