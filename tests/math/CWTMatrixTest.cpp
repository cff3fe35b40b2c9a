#include <gtest/gtest.h>

#include <limits>

#include "CWTMatrix.h"
#include "CWTSquareMatrix.h"

namespace {

using CwMtx::CWTMatrix;
using CwMtx::CWTSquareMatrix;

template <typename M>
void fill(M& m, std::initializer_list<double> values) {
  auto it = values.begin();
  for (unsigned i = 0; i < m.getRows(); ++i) {
    for (unsigned j = 0; j < m.getCols(); ++j) m[i][j] = *it++;
  }
}

template <typename M>
void expectElements(const M& m, unsigned rows, unsigned cols, std::initializer_list<double> values,
                    double tol = 1e-12) {
  ASSERT_EQ(m.getRows(), rows);
  ASSERT_EQ(m.getCols(), cols);
  auto it = values.begin();
  for (unsigned i = 0; i < rows; ++i) {
    for (unsigned j = 0; j < cols; ++j) EXPECT_NEAR(m[i][j], *it++, tol) << i << "," << j;
  }
}

TEST(CWTMatrixTest, InverseTable) {
  struct Case {
    std::initializer_list<double> in, out;
  };
  const Case cases[] = {
      {{2, 0, 0, 4}, {0.5, 0, 0, 0.25}},
      {{0, 1, 1, 0}, {0, 1, 1, 0}},  // needs the row exchange by addition
      {{4, 7, 2, 6}, {0.6, -0.7, -0.2, 0.4}},
  };
  for (const Case& c : cases) {
    CWTSquareMatrix<double> m(2);
    fill(m, c.in);
    ASSERT_TRUE(m.makeInverse());
    expectElements(m, 2, 2, c.out);
  }
  CWTSquareMatrix<double> big(3);
  fill(big, {0, 2, 1, 1, 0, 3, 2, 1, 0});
  CWTSquareMatrix<double> inv(big);
  ASSERT_TRUE(inv.makeInverse());
  expectElements(big * inv, 3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
}

// The inverse of a singular matrix is reported instead of filled with infinities.
TEST(CWTMatrixTest, SingularInverseReportsFailureAndKeepsMatrix) {
  CWTSquareMatrix<double> m(2);
  fill(m, {1, 2, 2, 4});
  EXPECT_FALSE(m.makeInverse());
  expectElements(m, 2, 2, {1, 2, 2, 4});
  CWTSquareMatrix<double> zeroColumn(2);
  fill(zeroColumn, {0, 1, 0, 3});
  EXPECT_FALSE(zeroColumn.makeInverse());
  CWTSquareMatrix<double> nan(2);
  fill(nan, {std::numeric_limits<double>::quiet_NaN(), 0, 0, 1});
  EXPECT_FALSE(nan.makeInverse());
}

TEST(CWTMatrixTest, TransposeAndProducts) {
  CWTMatrix<double> a(3, 2);
  fill(a, {1, 2, 3, 4, 5, 6});
  CWTMatrix<double> at(2, 3);
  at.storeTranspose(a);
  expectElements(at, 2, 3, {1, 3, 5, 2, 4, 6});
  expectElements(a * at, 3, 3, {5, 11, 17, 11, 25, 39, 17, 39, 61});
  expectElements(at * a, 2, 2, {35, 44, 44, 56});

  CWTSquareMatrix<double> s(2), t(2);
  fill(s, {1, 2, 3, 4});
  t.makeUnity();
  expectElements(s * t, 2, 2, {1, 2, 3, 4});
}

// A target of other dimensions is re-dimensioned instead of read or written out of bounds.
TEST(CWTMatrixTest, TargetsOfOtherSizeAreRedimensioned) {
  CWTMatrix<double> a(3, 2), b(2, 3);
  fill(a, {1, 2, 3, 4, 5, 6});
  fill(b, {1, 0, 1, 0, 1, 1});
  CWTMatrix<double> product(1, 1);
  product.storeProduct(a, b);
  expectElements(product, 3, 3, {1, 2, 3, 3, 4, 7, 5, 6, 11});

  CWTMatrix<double> small(1, 1);
  small = a;
  expectElements(small, 3, 2, {1, 2, 3, 4, 5, 6});
  CWTMatrix<double> empty;
  empty = b;
  expectElements(empty, 2, 3, {1, 0, 1, 0, 1, 1});
  CWTMatrix<double> tr(5, 5);
  tr.storeTranspose(a);
  expectElements(tr, 2, 3, {1, 3, 5, 2, 4, 6});
  // Operand and target may be the same matrix.
  CWTMatrix<double> sq(2, 2);
  fill(sq, {1, 1, 0, 1});
  sq.storeProduct(sq, sq);
  expectElements(sq, 2, 2, {1, 2, 0, 1});
}

// Inner sizes that differ are refused in every build: the target keeps its size and elements
// (a product over a's columns would read past b's storage).
TEST(CWTMatrixTest, ProductOfMismatchedInnerSizesIsRefused) {
  CWTMatrix<double> a(2, 3), b(2, 2);
  fill(a, {1, 2, 3, 4, 5, 6});
  fill(b, {1, 2, 3, 4});
  CWTMatrix<double> target(1, 2);
  fill(target, {7, 8});
  EXPECT_FALSE(target.storeProduct(a, b));
  expectElements(target, 1, 2, {7, 8});
  // The same when the target is an operand.
  EXPECT_FALSE(a.storeProduct(a, b));
  expectElements(a, 2, 3, {1, 2, 3, 4, 5, 6});
  EXPECT_TRUE(target.storeProduct(b, a));
  expectElements(target, 2, 3, {9, 12, 15, 19, 26, 33});
  // Re-dimensioning to a smaller and back to a larger size zeroes every element.
  target.dimension(1, 1);
  target.dimension(2, 3);
  expectElements(target, 2, 3, {0, 0, 0, 0, 0, 0});
}

TEST(CWTMatrixTest, RowOperationsAndStorage) {
  CWTMatrix<double> m(2, 3);
  fill(m, {1, 2, 3, 4, 5, 6});
  m.addRowToRow(0, 1, 2.0);
  m.multiplyRow(0, -1.0);
  expectElements(m, 2, 3, {-1, -2, -3, 6, 9, 12});
  CWTMatrix<double> copy(m);
  m.deallocate();
  EXPECT_EQ(m.getRows(), 0u);
  EXPECT_EQ(m.getCols(), 0u);
  expectElements(copy, 2, 3, {-1, -2, -3, 6, 9, 12});
  EXPECT_EQ(static_cast<double>(CwMtx::CWTZero<double>()), 0.0);
  EXPECT_EQ(static_cast<double>(CwMtx::CWTUnity<double>()), 1.0);
}

}  // namespace
