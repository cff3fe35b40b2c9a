// Tolerance checks of Salt::Vector3f components for the math tests.
#pragma once

#include <gtest/gtest.h>

#include "Vector3f.h"

inline void expectVec(const Salt::Vector3f& v, float x, float y, float z, float tol = 1e-6f) {
  EXPECT_NEAR(v.x(), x, tol);
  EXPECT_NEAR(v.y(), y, tol);
  EXPECT_NEAR(v.z(), z, tol);
}

inline void expectVec(const Salt::Vector3f& v, const Salt::Vector3f& e, float tol = 1e-6f) {
  expectVec(v, e.x(), e.y(), e.z(), tol);
}
