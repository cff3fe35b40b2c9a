// Kalman::EKFilter: discrete extended Kalman filter base in UD-factored form (Bierman-Thornton:
// Thornton's weighted Gram-Schmidt time update, Bierman's scalar measurement update). A derived
// filter fills the model matrices in the virtual hooks and supplies f(x, u) and h(x); the base
// does all covariance work. Used once per cycle by the position filter (setDim, init, then step).
// Switches: OQ = Q is diagonal (not factored); OVR = V and R are diagonal (otherwise the
// measurement noise V R V' is decorrelated first); DBG = index checks in vectors and matrices.
// A zero variance divides nothing: it stands for "no information" and leaves the state finite.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KMatrix.h"
#include "KVector.h"

namespace Kalman {

template <typename T, std::size_t BEG, bool OQ = false, bool OVR = false, bool DBG = false>
class EKFilter {
 public:
  typedef KVector<T, BEG, DBG> Vector;
  typedef KMatrix<T, BEG, DBG> Matrix;

  EKFilter() = default;
  EKFilter(const EKFilter&) = delete;
  EKFilter& operator=(const EKFilter&) = delete;
  virtual ~EKFilter() = default;

  // State, input, process-noise, measurement and measurement-noise sizes. Nothing is resized
  // here: the next step does it.
  void setDim(std::size_t n_, std::size_t nu_, std::size_t nw_, std::size_t m_, std::size_t nv_) {
    setSizeX(n_);
    setSizeU(nu_);
    setSizeW(nw_);
    setSizeZ(m_);
    setSizeV(nv_);
  }
  void setSizeX(std::size_t n_) { setSize(n, n_, kSizeX); }
  void setSizeU(std::size_t nu_) { setSize(nu, nu_, kSizeU); }
  void setSizeW(std::size_t nw_) { setSize(nw, nw_, kSizeW); }
  void setSizeZ(std::size_t m_) { setSize(m, m_, kSizeZ); }
  void setSizeV(std::size_t nv_) { setSize(nv, nv_, kSizeV); }

  // Takes the state and covariance over by exchange: the arguments receive the previous ones.
  // The covariance is factored by the next step.
  void init(Vector& x0, Matrix& P0) {
    x.swap(x0);
    P_.swap(P0);
    flags |= kCovariance;
  }

  void step(Vector& u_, const Vector& z_) {
    timeUpdateStep(u_);
    measureUpdateStep(z_);
  }

  // u_ (nu elements) is the filter's input during the hooks; it is unchanged on return.
  void timeUpdateStep(Vector& u_) {
    sizeUpdate();
    u.swap(u_);
    makeCommonProcess();
    makeAImpl();
    makeWImpl();
    makeQImpl();
    makeProcess();
    if (flags & kMarkQ) {
      Q_ = Q;
      if (!OQ) factor(Q_);
    }
    if (flags & (kMarkW | kMarkQ)) buildNoiseBlock();
    timeUpdate();
    u.swap(u_);
    flags &= static_cast<std::uint16_t>(~(kMarkA | kMarkW | kMarkQ));
  }

  // z_ holds the m measured values.
  void measureUpdateStep(const Vector& z_) {
    sizeUpdate();
    if (m == 0) return;
    makeCommonMeasure();
    makeHImpl();
    makeVImpl();
    makeRImpl();
    makeMeasure();
    for (std::size_t i = 1; i <= m; ++i) dz(i + BEG - 1) = z_(i + BEG - 1) - z(i + BEG - 1);
    makeDZ();
    if (flags & (kMarkV | kMarkR)) buildMeasureVariances();
    if (!OVR) decorrelateInnovation();
    dx_.resize(n);
    dx_ = T(0);
    for (std::size_t i = 1; i <= m; ++i) {
      measurementRow(i);
      measureUpdate(dz(i + BEG - 1), el(R_, i, i));
    }
    for (std::size_t j = 1; j <= n; ++j) x(j + BEG - 1) += el(dx_, j);
    flags &= static_cast<std::uint16_t>(~(kMarkH | kMarkV | kMarkR));
  }

  const Vector& getX() const { return x; }

  // The covariance U D U' formed explicitly (allocates; for diagnostics and tests).
  Matrix calculateP() const {
    Matrix p;
    p.resize(n, n);
    for (std::size_t i = 1; i <= n; ++i) {
      for (std::size_t j = i; j <= n; ++j) {
        T s = T(0);
        // U(i,k) with the unit diagonal; D_k on U's diagonal.
        for (std::size_t k = j; k <= n; ++k) {
          const T uik = (k == i) ? T(1) : el(U_, i, k);
          const T ujk = (k == j) ? T(1) : el(U_, j, k);
          s += uik * el(U_, k, k) * ujk;
        }
        el(p, i, j) = s;
        el(p, j, i) = s;
      }
    }
    return p;
  }

 protected:
  // Constant parts of a matrix after a dimension change (contents are not meaningful before).
  virtual void makeBaseA() { NoModification(); }
  virtual void makeBaseW() { NoModification(); }
  virtual void makeBaseQ() { NoModification(); }
  virtual void makeBaseH() { NoModification(); }
  virtual void makeBaseV() { NoModification(); }
  virtual void makeBaseR() { NoModification(); }
  virtual void makeCommonProcess() {}
  // Per-step parts; call NoModification when the matrix did not change.
  virtual void makeA() { NoModification(); }
  virtual void makeW() { NoModification(); }
  virtual void makeQ() { NoModification(); }
  // Replaces x by f(x, u).
  virtual void makeProcess() = 0;
  virtual void makeCommonMeasure() {}
  virtual void makeH() { NoModification(); }
  virtual void makeV() { NoModification(); }
  virtual void makeR() { NoModification(); }
  // Writes h(x) into z.
  virtual void makeMeasure() = 0;
  // May adjust the innovation dz (for example wrap angles).
  virtual void makeDZ() {}

 public:
  // Tells the hook wrapper that the matrix asked for did not change.
  void NoModification() { modified = false; }

  // Brings every matrix and vector to the present dimensions; start of each update step.
  virtual void sizeUpdate() {
    if ((flags & (kSizeMarks | kCovariance)) == 0) return;
    if (flags & kSizeX) {
      A.resize(n, n);
      makeBaseAImpl();
    }
    if (flags & (kSizeX | kSizeW)) {
      nn = n + nw;
      a_.resize(nn);
      v_.resize(nn);
      d_.resize(nn);
      W_.resize(n, nw);
      W.resize(n, nw);
      makeBaseWImpl();
    }
    if (flags & kCovariance) {
      U_.resize(n, nn);
      for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= n; ++j) el(U_, i, j) = el(P_, i, j);
      }
      factor(U_);
    } else if (flags & kSizeX) {
      // A new state size without init: U only gets its size, so no step reads past it; its
      // contents mean nothing until init hands over a covariance.
      U_.resize(n, nn);
    } else if (flags & kSizeW) {
      // Same state size: U keeps its factors and gains the new workspace width.
      P_.resize(n, nn);
      for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = i; j <= n; ++j) el(P_, i, j) = el(U_, i, j);
      }
      P_.swap(U_);
    }
    if (flags & kSizeW) {
      Q_.resize(nw, nw);
      Q.resize(nw, nw);
      makeBaseQImpl();
    }
    if (m != 0) {
      if (flags & (kSizeX | kSizeZ)) {
        H.resize(m, n);
        makeBaseHImpl();
      }
      if (flags & (kSizeZ | kSizeV)) {
        V.resize(m, nv);
        makeBaseVImpl();
      }
      if (flags & kSizeV) {
        R.resize(nv, nv);
        makeBaseRImpl();
      }
      if (flags & kSizeZ) {
        R_.resize(m, m);
        z.resize(m);
        dz.resize(m);
      }
    }
    flags &= static_cast<std::uint16_t>(~(kSizeMarks | kCovariance));
  }

 protected:
  Vector x;   // state
  Vector u;   // input
  Vector z;   // predicted measurement h(x)
  Vector dz;  // innovation
  Matrix A;   // n x n, df/dx
  Matrix W;   // n x nw, df/dw
  Matrix Q;   // nw x nw, process-noise covariance
  Matrix H;   // m x n, dh/dx
  Matrix V;   // m x nv, dh/dv
  Matrix R;   // nv x nv, measurement-noise covariance
  std::size_t n = 0, nu = 0, nw = 0, m = 0, nv = 0;

  // UD factorisation in place (upper triangle with the diagonal read): strict upper triangle U,
  // diagonal D, U D U' equal to the input. A zero D_j leaves column j of U at 0.
  static void factor(Matrix& M) {
    const std::size_t k = M.nrow();
    for (std::size_t j = k; j >= 2; --j) {
      const T djj = el(M, j, j);
      const T alpha = djj != T(0) ? T(1) / djj : T(0);
      for (std::size_t i = 1; i < j; ++i) {
        const T beta = el(M, i, j);
        el(M, i, j) = alpha * beta;
        for (std::size_t l = 1; l <= i; ++l) el(M, l, i) -= beta * el(M, l, j);
      }
    }
  }

  // The strict lower triangle receives the transpose of the inverse of the unit upper triangle.
  static void upperInvert(Matrix& M) {
    const std::size_t k = M.nrow();
    for (std::size_t i = k - 1; i >= 1 && k >= 2; --i) {
      for (std::size_t j = i + 1; j <= k; ++j) {
        T s = el(M, i, j);
        for (std::size_t l = i + 1; l < j; ++l) s += el(M, i, l) * el(M, j, l);
        el(M, j, i) = -s;
      }
    }
  }

 private:
  enum : std::uint16_t {
    kSizeX = 1 << 0,
    kSizeU = 1 << 1,
    kSizeW = 1 << 2,
    kSizeZ = 1 << 3,
    kSizeV = 1 << 4,
    kCovariance = 1 << 5,
    kMarkA = 1 << 6,
    kMarkW = 1 << 7,
    kMarkQ = 1 << 8,
    kMarkH = 1 << 9,
    kMarkV = 1 << 10,
    kMarkR = 1 << 11,
    kSizeMarks = kSizeX | kSizeU | kSizeW | kSizeZ | kSizeV
  };

  // Element (i, j) counted from 1 whatever BEG is: the algorithms are written that way.
  static T& el(Matrix& M, std::size_t i, std::size_t j) { return M(i + BEG - 1, j + BEG - 1); }
  static const T& el(const Matrix& M, std::size_t i, std::size_t j) {
    return M(i + BEG - 1, j + BEG - 1);
  }
  static T& el(Vector& v, std::size_t i) { return v(i + BEG - 1); }

  void setSize(std::size_t& field, std::size_t value, std::uint16_t mark) {
    if (field != value) {
      field = value;
      flags |= mark;
    }
  }

  template <typename Hook>
  void runHook(Hook hook, std::uint16_t mark) {
    modified = true;
    (this->*hook)();
    if (modified) flags |= mark;
  }
  void makeBaseAImpl() { runHook(&EKFilter::makeBaseA, kMarkA); }
  void makeBaseWImpl() { runHook(&EKFilter::makeBaseW, kMarkW); }
  void makeBaseQImpl() { runHook(&EKFilter::makeBaseQ, kMarkQ); }
  void makeBaseHImpl() { runHook(&EKFilter::makeBaseH, kMarkH); }
  void makeBaseVImpl() { runHook(&EKFilter::makeBaseV, kMarkV); }
  void makeBaseRImpl() { runHook(&EKFilter::makeBaseR, kMarkR); }
  void makeAImpl() { runHook(&EKFilter::makeA, kMarkA); }
  void makeWImpl() { runHook(&EKFilter::makeW, kMarkW); }
  void makeQImpl() { runHook(&EKFilter::makeQ, kMarkQ); }
  void makeHImpl() { runHook(&EKFilter::makeH, kMarkH); }
  void makeVImpl() { runHook(&EKFilter::makeV, kMarkV); }
  void makeRImpl() { runHook(&EKFilter::makeR, kMarkR); }

  // W' = W U_q, so that W' D_q W'' = W Q W'; a diagonal Q gives W' = W.
  void buildNoiseBlock() {
    for (std::size_t i = 1; i <= n; ++i) {
      for (std::size_t j = 1; j <= nw; ++j) {
        T s = el(W, i, j);
        if (!OQ) {
          for (std::size_t k = 1; k < j; ++k) s += el(W, i, k) * el(Q_, k, j);
        }
        el(W_, i, j) = s;
      }
    }
  }

  // Scalar measurement variances: V(i,i)^2 R(i,i), or V R V' factored and decorrelated.
  void buildMeasureVariances() {
    if (OVR) {
      for (std::size_t i = 1; i <= m; ++i) {
        el(R_, i, i) = el(V, i, i) * el(V, i, i) * el(R, i, i);
      }
      return;
    }
    for (std::size_t i = 1; i <= m; ++i) {
      for (std::size_t j = i; j <= m; ++j) {
        T s = T(0);
        for (std::size_t k = 1; k <= nv; ++k) {
          for (std::size_t l = 1; l <= nv; ++l) s += el(V, i, k) * el(R, k, l) * el(V, j, l);
        }
        el(R_, i, j) = s;
      }
    }
    factor(R_);
    upperInvert(R_);
  }

  // Innovation in the decorrelated measurement basis: dz := U_r^-1 dz.
  void decorrelateInnovation() {
    for (std::size_t i = 1; i <= m; ++i) {
      for (std::size_t l = i + 1; l <= m; ++l) el(dz, i) += el(R_, l, i) * el(dz, l);
    }
  }

  // a(1..n) := measurement row i (decorrelated when V and R are general).
  void measurementRow(std::size_t i) {
    for (std::size_t j = 1; j <= n; ++j) {
      T s = el(H, i, j);
      if (!OVR) {
        for (std::size_t l = i + 1; l <= m; ++l) s += el(R_, l, i) * el(H, l, j);
      }
      el(a_, j) = s;
    }
  }

  // Thornton's modified weighted Gram-Schmidt; U(j,j) holds D_j throughout.
  void timeUpdate() {
    for (std::size_t i = n; i >= 2; --i) {
      for (std::size_t k = 1; k <= i; ++k) el(d_, k) = el(U_, k, i);
      for (std::size_t j = 1; j <= n; ++j) {
        T s = el(A, j, i);
        for (std::size_t k = 1; k < i; ++k) s += el(A, j, k) * el(d_, k);
        el(U_, j, i) = s;
      }
    }
    if (n >= 1) {
      el(d_, 1) = el(U_, 1, 1);
      for (std::size_t j = 1; j <= n; ++j) el(U_, j, 1) = el(A, j, 1);
    }
    for (std::size_t i = 1; i <= nw; ++i) {
      el(d_, n + i) = el(Q_, i, i);
      for (std::size_t j = 1; j <= n; ++j) el(U_, j, n + i) = el(W_, j, i);
    }
    for (std::size_t j = n; j >= 1; --j) {
      T sigma = T(0);
      for (std::size_t k = 1; k <= nn; ++k) {
        el(v_, k) = el(U_, j, k);
        el(a_, k) = el(d_, k) * el(v_, k);
        sigma += el(v_, k) * el(a_, k);
      }
      el(U_, j, j) = sigma;
      if (j == 1 || sigma == T(0)) continue;
      const T inv = T(1) / sigma;
      for (std::size_t k = 1; k < j; ++k) {
        T s = T(0);
        for (std::size_t i = 1; i <= nn; ++i) s += el(U_, k, i) * el(a_, i);
        s *= inv;
        for (std::size_t i = 1; i <= nn; ++i) el(U_, k, i) -= s * el(v_, i);
        el(U_, j, k) = s;
      }
    }
    for (std::size_t j = 2; j <= n; ++j) {
      for (std::size_t i = 1; i < j; ++i) el(U_, i, j) = el(U_, j, i);
    }
  }

  // Bierman's scalar update with innovation dzi and variance r; a_ holds the measurement row.
  // A zero alpha (no variance along the row at all) is skipped instead of divided by.
  void measureUpdate(T dzi, T r) {
    for (std::size_t j = 1; j <= n; ++j) dzi -= el(a_, j) * el(dx_, j);
    for (std::size_t j = n; j >= 2; --j) {
      for (std::size_t k = 1; k < j; ++k) el(a_, j) += el(U_, k, j) * el(a_, k);
      el(d_, j) = el(U_, j, j) * el(a_, j);
    }
    el(d_, 1) = el(U_, 1, 1) * el(a_, 1);

    T alpha = r + el(d_, 1) * el(a_, 1);
    T gamma = alpha != T(0) ? T(1) / alpha : T(0);
    if (alpha != T(0)) el(U_, 1, 1) = el(U_, 1, 1) * r * gamma;
    for (std::size_t j = 2; j <= n; ++j) {
      const T beta = alpha;
      alpha += el(d_, j) * el(a_, j);
      const T lambda = -el(a_, j) * gamma;
      gamma = alpha != T(0) ? T(1) / alpha : T(0);
      if (alpha != T(0)) el(U_, j, j) = el(U_, j, j) * beta * gamma;
      for (std::size_t i = 1; i < j; ++i) {
        const T b = el(U_, i, j);
        el(U_, i, j) = b + el(d_, i) * lambda;
        el(d_, i) += el(d_, j) * b;
      }
    }
    for (std::size_t j = 1; j <= n; ++j) el(dx_, j) += el(d_, j) * dzi * gamma;
  }

  Matrix U_;   // n x (n + nw): U and D of the covariance, then time-update workspace
  Matrix W_;   // n x nw: W U_q
  Matrix Q_;   // nw x nw: factored Q
  Matrix R_;   // m x m: scalar variances on the diagonal (and decorrelation, when general)
  Matrix P_;   // covariance handed over by init, kept until factored
  Vector a_, d_, v_;  // n + nw work vectors
  Vector dx_;         // correction accumulated over one measurement step
  std::size_t nn = 0;
  std::uint16_t flags = 0;
  bool modified = false;
};

}  // namespace Kalman
