// Short histories of the ball's ground distance (metres), head-corrected bearing (degrees) and
// the simulation times (seconds) they were taken at, oldest first, at most kMaxSamples each.
// Owned by the world model; behaviours and planners add to it, read the weighted averages to
// steady their decisions and clear it when they start over.
#pragma once

#include <vector>

class Samples {
 public:
  static constexpr int kMaxSamples = 10;

  Samples();
  Samples(const Samples&) = default;
  Samples& operator=(const Samples&) = default;
  virtual ~Samples();

  void addSamples(float distance, float theta, float time);
  void addDistanceSample(float distance);
  void addThetaSample(float theta);
  void addSampleTime(float time);

  std::vector<float>* getDistanceSample() { return &distanceSamples; }
  std::vector<float>* getThetaSample() { return &thetaSamples; }
  std::vector<float>* getSampleTime() { return &sampleTimes; }

  // Linearly weighted mean, newest weighing most: of the bearings (which = 0) or the distances
  // (which = 1); 0 for an empty list or any other value of which.
  float getWeightedMovingAverage(int which) const;
  float getDistanceWeightedMovingAverage() const { return getWeightedMovingAverage(1); }
  float getThetaWeightedMovingAverage() const { return getWeightedMovingAverage(0); }

  void clearDistance() { distanceSamples.clear(); }
  void clearTheta() { thetaSamples.clear(); }
  void clear();

  // Standard output, one line per sample that has a time.
  void printDistance() const;
  void printTheta() const;

 private:
  std::vector<float> distanceSamples;  // metres
  std::vector<float> thetaSamples;     // degrees
  std::vector<float> sampleTimes;      // seconds
};
