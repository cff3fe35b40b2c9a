#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "EKFilter.h"

namespace {

typedef Kalman::EKFilter<double, 1, false, true, false> Filter;
typedef Filter::Vector Vector;
typedef Filter::Matrix Matrix;

// Constant-velocity model: x = (position, velocity), input = acceleration, dt = 0.1 s; noise
// enters through a full W with a full Q; measured: position and position + velocity.
constexpr double kDt = 0.1;
constexpr double kW[2][2] = {{0.5 * kDt * kDt, 0.1}, {kDt, 1.0}};
constexpr double kQ[2][2] = {{0.04, 0.01}, {0.01, 0.02}};
constexpr double kH[2][2] = {{1, 0}, {1, 1}};
constexpr double kR[2] = {0.5, 0.2};

template <bool OQ, bool OVR, bool DBG>
class ConstantVelocity : public Kalman::EKFilter<double, 1, OQ, OVR, DBG> {
 public:
  typedef Kalman::EKFilter<double, 1, OQ, OVR, DBG> Base;
  typedef typename Base::Vector Vec;
  ConstantVelocity() { this->setDim(2, 1, 2, 2, 2); }

  bool touchQWithoutMark = false;
  double fullR12 = 0;  // off-diagonal of R when V and R are general

 protected:
  void makeBaseA() override {
    this->A(1, 1) = 1;
    this->A(1, 2) = kDt;
    this->A(2, 1) = 0;
    this->A(2, 2) = 1;
  }
  void makeBaseW() override {
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) this->W(i + 1, j + 1) = kW[i][j];
  }
  void makeBaseQ() override {
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) this->Q(i + 1, j + 1) = OQ && i != j ? 0.0 : kQ[i][j];
  }
  void makeQ() override {
    // Writes into Q but says it did not change: the filter must keep its factored copy.
    if (touchQWithoutMark) this->Q(1, 1) = 100.0;
    this->NoModification();
  }
  void makeBaseH() override {
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) this->H(i + 1, j + 1) = kH[i][j];
  }
  void makeBaseV() override {
    this->V(1, 1) = 1;
    this->V(1, 2) = 0;
    this->V(2, 1) = 0;
    this->V(2, 2) = 1;
  }
  void makeBaseR() override {
    this->R(1, 1) = kR[0];
    this->R(2, 2) = kR[1];
    this->R(1, 2) = this->R(2, 1) = OVR ? 0.0 : fullR12;
  }
  void makeProcess() override {
    Vec next(2, 0.0);
    next(1) = this->x(1) + kDt * this->x(2) + 0.5 * kDt * kDt * this->u(1);
    next(2) = this->x(2) + kDt * this->u(1);
    this->x.swap(next);
  }
  void makeMeasure() override {
    this->z(1) = this->x(1);
    this->z(2) = this->x(1) + this->x(2);
  }
};

// Plain covariance-form Kalman filter of the same model, for reference.
struct Reference {
  typedef std::array<std::array<double, 2>, 2> M2;
  std::array<double, 2> x{};
  M2 P{};
  M2 Q{};
  M2 Rm{};

  static M2 mul(const M2& a, const M2& b) {
    M2 r{};
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 2; ++k) r[i][j] += a[i][k] * b[k][j];
    return r;
  }
  static M2 tr(const M2& a) { return {{{a[0][0], a[1][0]}, {a[0][1], a[1][1]}}}; }
  static M2 of(const double (&a)[2][2]) { return {{{a[0][0], a[0][1]}, {a[1][0], a[1][1]}}}; }

  void step(double u, const std::array<double, 2>& meas) {
    const M2 A = {{{1, kDt}, {0, 1}}};
    x = {x[0] + kDt * x[1] + 0.5 * kDt * kDt * u, x[1] + kDt * u};
    const M2 W = of(kW);
    const M2 APA = mul(mul(A, P), tr(A));
    const M2 WQW = mul(mul(W, Q), tr(W));
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) P[i][j] = APA[i][j] + WQW[i][j];
    const M2 H = of(kH);
    M2 S = mul(mul(H, P), tr(H));
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) S[i][j] += Rm[i][j];
    const double det = S[0][0] * S[1][1] - S[0][1] * S[1][0];
    const M2 Si = {{{S[1][1] / det, -S[0][1] / det}, {-S[1][0] / det, S[0][0] / det}}};
    const M2 K = mul(mul(P, tr(H)), Si);
    const std::array<double, 2> innov = {meas[0] - x[0], meas[1] - (x[0] + x[1])};
    for (int i = 0; i < 2; ++i) x[i] += K[i][0] * innov[0] + K[i][1] * innov[1];
    const M2 KH = mul(K, H);
    const M2 IKH = {{{1 - KH[0][0], -KH[0][1]}, {-KH[1][0], 1 - KH[1][1]}}};
    P = mul(IKH, P);
  }
};

template <typename F>
void runAgainstReference(F& filter, Reference& ref) {
  typedef typename F::Vector Vector;
  typedef typename F::Matrix Matrix;
  Vector x0(2, 0.0);
  x0(1) = 1.0;
  x0(2) = -0.5;
  const double p0[] = {2.0, 0.3, 0.3, 1.0};
  Matrix P0(2, 2, p0);
  filter.init(x0, P0);
  ref.x = {1.0, -0.5};
  ref.P = {{{2.0, 0.3}, {0.3, 1.0}}};

  const double inputs[] = {0.0, 1.0, -2.0, 0.5, 0.0, 3.0};
  const std::array<double, 2> measurements[] = {
      {1.1, 0.4}, {0.9, 0.6}, {1.3, 0.9}, {1.2, 0.2}, {0.7, 0.5}, {1.5, 2.0}};
  for (int k = 0; k < 6; ++k) {
    Vector u(1, inputs[k]);
    Vector z(2, 0.0);
    z(1) = measurements[k][0];
    z(2) = measurements[k][1];
    filter.step(u, z);
    EXPECT_EQ(u(1), inputs[k]);  // the caller's input comes back unchanged
    ref.step(inputs[k], measurements[k]);
    SCOPED_TRACE(k);
    const Matrix P = filter.calculateP();
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(filter.getX()(i + 1), ref.x[i], 1e-10);
      for (int j = 0; j < 2; ++j) EXPECT_NEAR(P(i + 1, j + 1), ref.P[i][j], 1e-10);
    }
  }
}

TEST(EKFilterTest, MatchesCovarianceFormFilter) {
  ConstantVelocity<false, true, false> filter;
  Reference ref;
  ref.Q = Reference::of(kQ);
  ref.Rm = {{{kR[0], 0}, {0, kR[1]}}};
  runAgainstReference(filter, ref);
}

TEST(EKFilterTest, OtherSwitchesMatchToo) {
  ConstantVelocity<true, false, true> diagonalQ;  // correlated measurement noise, checked indices
  diagonalQ.fullR12 = 0.1;
  Reference ref;
  ref.Q = {{{kQ[0][0], 0}, {0, kQ[1][1]}}};
  ref.Rm = {{{kR[0], 0.1}, {0.1, kR[1]}}};
  runAgainstReference(diagonalQ, ref);
}

// Q is factored at the first step and again only when a hook reports a change.
TEST(EKFilterTest, UnmarkedMatricesAreNotRebuilt) {
  ConstantVelocity<false, true, false> marked, touched;
  for (auto* f : {&marked, &touched}) {
    Vector x0(2, 0.0);
    const double p0[] = {1.0, 0.0, 0.0, 1.0};
    Matrix P0(2, 2, p0);
    f->init(x0, P0);
    for (int k = 0; k < 3; ++k) {
      f->touchQWithoutMark = f == &touched && k > 0;
      Vector u(1, 0.0);
      Vector z(2, 0.5);
      f->step(u, z);
    }
  }
  const Matrix a = marked.calculateP(), b = touched.calculateP();
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_DOUBLE_EQ(a(i, j), b(i, j));
}

// Exposes the factorisation and the scalar update for direct checks.
class Probe : public Filter {
 public:
  using Filter::factor;
  using Filter::upperInvert;
  Probe(std::size_t n, std::size_t m) { setDim(n, 0, 0, m, m); }
  std::array<double, 2> rowA{1, 0}, rowB{0, 1};
  double r = 1.0;
  double v = 1.0;  // diagonal of V: the variance used is v^2 r

 protected:
  void makeBaseH() override {
    H(1, 1) = rowA[0];
    H(1, 2) = rowA[1];
    if (m > 1) {
      H(2, 1) = rowB[0];
      H(2, 2) = rowB[1];
    }
  }
  void makeBaseV() override {
    for (std::size_t i = 1; i <= m; ++i) V(i, i) = v;
  }
  void makeBaseR() override {
    for (std::size_t i = 1; i <= m; ++i) R(i, i) = r;
  }
  void makeProcess() override {}
  void makeMeasure() override {
    for (std::size_t i = 1; i <= m; ++i) z(i) = H(i, 1) * x(1) + H(i, 2) * x(2);
  }
};

// The 2x2 matrix {p11, p12, p12, p22} after factor: U(1,2), D1, D2.
std::array<double, 3> factored(double p11, double p12, double p22) {
  const double p[] = {p11, p12, p12, p22};
  Matrix M(2, 2, p);
  Probe::factor(M);
  return {M(1, 2), M(1, 1), M(2, 2)};
}

TEST(EKFilterTest, FactorAndUpperInvert) {
  EXPECT_EQ(factored(1, 0, 1), (std::array<double, 3>{0, 1, 1}));
  EXPECT_EQ(factored(4, 2, 2), (std::array<double, 3>{1, 2, 2}));

  const double u[] = {1, 2, 3, 0, 1, 4, 0, 0, 1};
  Matrix U(3, 3, u);
  Probe::upperInvert(U);
  // Transpose of the inverse of [[1,2,3],[0,1,4],[0,0,1]] below the diagonal.
  EXPECT_DOUBLE_EQ(U(2, 1), -2.0);
  EXPECT_DOUBLE_EQ(U(3, 1), 5.0);
  EXPECT_DOUBLE_EQ(U(3, 2), -4.0);
}

// A zero variance on the diagonal divides nothing (the literal factorisation gives NaN).
TEST(EKFilterTest, FactorSkipsZeroVariance) {
  EXPECT_EQ(factored(1, 0, 0), (std::array<double, 3>{0, 1, 0}));
}

// Hands the probe the state (x1, x2) and the covariance {p11, 0, 0, p22}.
void start(Probe& f, double x1, double x2, double p11, double p22) {
  Vector x0(2, 0.0);
  x0(1) = x1;
  x0(2) = x2;
  const double p0[] = {p11, 0.0, 0.0, p22};
  Matrix P0(2, 2, p0);
  f.init(x0, P0);
}

TEST(EKFilterTest, SequentialScalarMeasurements) {
  // Diagonal P, rows e1 and e2: two independent scalar updates.
  Probe f(2, 2);
  f.r = 0.5;
  start(f, 0, 0, 2, 4);
  Vector z(2, 0.0);
  z(1) = 1.0;
  z(2) = -2.0;
  f.measureUpdateStep(z);
  EXPECT_NEAR(f.getX()(1), 2.0 / 2.5 * 1.0, 1e-12);
  EXPECT_NEAR(f.getX()(2), 4.0 / 4.5 * -2.0, 1e-12);
  const Matrix P = f.calculateP();
  EXPECT_NEAR(P(1, 1), 2.0 * 0.5 / 2.5, 1e-12);
  EXPECT_NEAR(P(2, 2), 4.0 * 0.5 / 4.5, 1e-12);
  EXPECT_NEAR(P(1, 2), 0.0, 1e-12);

  // The same row twice: the second sees the innovation left by the first.
  Probe g(2, 2);
  g.rowB = {1, 0};
  g.r = 1.0;
  start(g, 0, 0, 1, 1);
  Vector w(2, 3.0);
  g.measureUpdateStep(w);
  // Two measurements of 3 with variance 1 on a prior of variance 1: mean 2, variance 1/3.
  EXPECT_NEAR(g.getX()(1), 2.0, 1e-12);
  EXPECT_NEAR(g.calculateP()(1, 1), 1.0 / 3.0, 1e-12);
}

// The scalar variance is V(i,i)^2 R(i,i): with V = 2 and R = 0.5 a measurement counts as one of
// variance 2 (V R alone would give 1).
TEST(EKFilterTest, MeasurementVarianceIsVSquaredTimesR) {
  const struct {
    double v, r, variance;
  } cases[] = {{2.0, 0.5, 2.0}, {3.0, 1.0, 9.0}, {0.5, 4.0, 1.0}, {-2.0, 0.5, 2.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    Probe f(2, 1);
    f.v = c.v;
    f.r = c.r;
    start(f, 0, 0, 2, 4);
    Vector z(1, 1.0);
    f.measureUpdateStep(z);
    EXPECT_NEAR(f.getX()(1), 2.0 / (2.0 + c.variance), 1e-12);
    EXPECT_NEAR(f.calculateP()(1, 1), 2.0 * c.variance / (2.0 + c.variance), 1e-12);
    EXPECT_NEAR(f.getX()(2), 0.0, 1e-12);
  }
}

// Time update of a two-state filter with A = I and one noise input reaching state 1 only:
// a state without variance and without noise gets a new D_j of exactly 0.
class TimeProbe : public Filter {
 public:
  TimeProbe() { setDim(2, 0, 1, 0, 0); }
  double q = 0.5;

 protected:
  void makeBaseA() override {
    A(1, 1) = 1;
    A(1, 2) = 0;
    A(2, 1) = 0;
    A(2, 2) = 1;
  }
  void makeBaseW() override {
    W(1, 1) = 1;
    W(2, 1) = 0;
  }
  void makeBaseQ() override { Q(1, 1) = q; }
  void makeProcess() override {}
  void makeMeasure() override {}
};

// A row whose new D_j is exactly 0 is not used to orthogonalise the rows above it (it would
// divide by zero and fill the covariance with NaN).
TEST(EKFilterTest, ZeroNewVarianceRowIsSkipped) {
  TimeProbe f;
  Vector x0(2, 0.0);
  x0(1) = 3.0;
  x0(2) = -1.0;
  const double p0[] = {1.0, 0.0, 0.0, 0.0};
  Matrix P0(2, 2, p0);
  f.init(x0, P0);
  Vector u;
  for (int k = 1; k <= 3; ++k) {
    f.timeUpdateStep(u);
    const Matrix P = f.calculateP();
    EXPECT_DOUBLE_EQ(P(1, 1), 1.0 + 0.5 * k) << k;
    EXPECT_EQ(P(1, 2), 0.0) << k;
    EXPECT_EQ(P(2, 2), 0.0) << k;
  }
  EXPECT_EQ(f.getX()(1), 3.0);
  EXPECT_EQ(f.getX()(2), -1.0);
}

// A noiseless measurement of a state with no variance: the literal update divides by 0.
TEST(EKFilterTest, ZeroVarianceMeasurementLeavesStateFinite) {
  Probe f(2, 1);
  f.r = 0.0;
  start(f, 1, 2, 0, 3);
  Vector z(1, 5.0);
  f.measureUpdateStep(z);
  EXPECT_EQ(f.getX()(1), 1.0);
  EXPECT_EQ(f.getX()(2), 2.0);
  const Matrix P = f.calculateP();
  EXPECT_EQ(P(1, 1), 0.0);
  EXPECT_EQ(P(2, 2), 3.0);
}

TEST(EKFilterTest, InitHandsBackPreviousStateAndTimeOnlyStep) {
  ConstantVelocity<false, true, false> f;
  f.setDim(2, 1, 2, 0, 0);
  Vector x0(2, 0.0);
  x0(1) = 4.0;
  const double p0[] = {1.0, 0.0, 0.0, 1.0};
  Matrix P0(2, 2, p0);
  f.init(x0, P0);
  EXPECT_EQ(x0.size(), 0u);
  EXPECT_EQ(P0.nrow(), 0u);
  Vector u(1, 0.0);
  Vector none;
  f.step(u, none);  // m = 0: time update only
  EXPECT_NEAR(f.getX()(1), 4.0, 1e-12);
  // A I A' + W Q W' at (1, 1).
  const double wqw = kQ[0][0] * kW[0][0] * kW[0][0] + 2 * kQ[0][1] * kW[0][0] * kW[0][1] +
                     kQ[1][1] * kW[0][1] * kW[0][1];
  EXPECT_NEAR(f.calculateP()(1, 1), 1.0 + kDt * kDt + wqw, 1e-12);

  Vector again(2, 7.0);
  Matrix P1(2, 2, p0);
  f.init(again, P1);
  EXPECT_NEAR(again(1), 4.0, 1e-12);  // the filter's previous state
  EXPECT_EQ(P1.nrow(), 2u);
}

// sizeUpdate and NoModification are part of the public interface: an owner may settle the
// dimensions and factor the covariance before the first step.
TEST(EKFilterTest, PublicSizeUpdateFactorsHandedCovariance) {
  ConstantVelocity<false, true, false> f;
  Vector x0(2, 0.0);
  const double p0[] = {4.0, 2.0, 2.0, 2.0};
  Matrix P0(2, 2, p0);
  f.init(x0, P0);
  f.sizeUpdate();
  const Matrix P = f.calculateP();
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(P(i / 2 + 1, i % 2 + 1), p0[i], 1e-12) << i;

  // NoModification called from outside a hook changes nothing: the next step still factors Q
  // and builds W' as a twin filter's does.
  ConstantVelocity<false, true, false> twin;
  Vector y0(2, 0.0);
  Matrix Q0(2, 2, p0);
  twin.init(y0, Q0);
  twin.sizeUpdate();
  f.NoModification();
  Vector u(1, 0.5), v(1, 0.5);
  Vector z(2, 1.0);
  f.step(u, z);
  twin.step(v, z);
  const Matrix after = f.calculateP(), twinAfter = twin.calculateP();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(after(i / 2 + 1, i % 2 + 1), twinAfter(i / 2 + 1, i % 2 + 1)) << i;
  }
  EXPECT_EQ(f.getX()(1), twin.getX()(1));
}

// Index-checked filter with no model of its own, for the dimension changes of sizeUpdate.
class Sized : public Kalman::EKFilter<double, 1, false, true, true> {
 public:
  using Base = Kalman::EKFilter<double, 1, false, true, true>;
  void makeProcess() override {}
  void makeMeasure() override {}
};

// A new noise size alone keeps the covariance's factors; a new state size without init gives
// the factored covariance its new size and reads nothing outside the old one.
TEST(EKFilterTest, DimensionChangesWithoutInit) {
  const struct {
    std::size_t n, nw;
    bool keepsCovariance;
  } cases[] = {{2, 3, true}, {2, 1, true}, {3, 2, false}, {4, 4, false}, {1, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.nw));
    Sized f;
    f.setDim(2, 0, 2, 0, 0);
    Sized::Base::Vector x0(2, 0.0);
    const double p0[] = {4.0, 2.0, 2.0, 2.0};
    Sized::Base::Matrix P0(2, 2, p0);
    f.init(x0, P0);
    f.sizeUpdate();
    f.setDim(c.n, 0, c.nw, 0, 0);
    ASSERT_NO_THROW(f.sizeUpdate());
    Sized::Base::Matrix P;
    ASSERT_NO_THROW(P = f.calculateP());
    EXPECT_EQ(P.nrow(), c.n);
    if (c.keepsCovariance) {
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(P(i / 2 + 1, i % 2 + 1), p0[i], 1e-12) << i;
    }
  }
}

TEST(EKFilterTest, VectorAndMatrixResizing) {
  Kalman::KVector<double, 1, true> v(3, 2.0);
  v(3) = 5.0;
  v.resize(4);
  EXPECT_EQ(v(3), 5.0);
  EXPECT_EQ(v(4), 0.0);
  v = 1.5;
  EXPECT_EQ(v(1), 1.5);
  EXPECT_THROW(v(0), std::out_of_range);
  EXPECT_THROW(v(5), std::out_of_range);

  const double data[] = {1, 2, 3, 4, 5, 6};
  Kalman::KMatrix<double, 1, true> m(2, 3, data);
  EXPECT_EQ(m(2, 1), 4.0);
  m.resize(3, 2);  // storage order is kept, not the (i, j) places
  EXPECT_EQ(m(2, 1), 3.0);
  EXPECT_THROW(m(3, 3), std::out_of_range);
  Kalman::KMatrix<double, 1, true> empty(0, 4, data);
  EXPECT_EQ(empty.nrow(), 0u);
  EXPECT_EQ(empty.ncol(), 0u);
}

}  // namespace
