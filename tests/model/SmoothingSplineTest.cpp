// Tests of the smoothing spline: interpolation, lines kept, sums kept, smoothing, outside rule.
#include "model/numeric/SmoothingSpline.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Fitted values by a dense, independent formulation: f = (I + factor * K)^-1 y with
// K = Q R^-1 Q' (Q second differences, R the tridiagonal spline matrix), solved by
// Gaussian elimination.
std::vector<double> DenseSmooth(const std::vector<double>& x, const std::vector<double>& y, double factor)
{
    // The dense penalty needs at least three points: each interior point j = 1 .. n-2 gets one
    // column of Q and one row and column of R.
    const size_t n = x.size();
    const size_t m = n - 2;
    std::vector<std::vector<double>> Q(n, std::vector<double>(m, 0.0)), R(m, std::vector<double>(m, 0.0));
    // For each interior point, column j-1 of Q holds the second-difference weights 1/h0,
    // -1/h0-1/h1 and 1/h1 on points j-1, j and j+1. R gets (h0+h1)/3 on its diagonal. For x = 0,
    // 1, 2 this gives Q column (1, -2, 1) and R = [2/3].
    for (size_t j = 1; j + 1 < n; ++j) {
        const double h0 = x[j] - x[j - 1], h1 = x[j + 1] - x[j];
        Q[j - 1][j - 1] = 1 / h0;
        Q[j][j - 1] = -1 / h0 - 1 / h1;
        Q[j + 1][j - 1] = 1 / h1;
        R[j - 1][j - 1] = (h0 + h1) / 3;
        // The h1/6 entry linking interior columns j-1 and j exists only while j is not the last
        // interior point, so R stays symmetric and tridiagonal.
        if (j < m)
            R[j - 1][j] = R[j][j - 1] = h1 / 6;
    }
    // The matrix and right-hand side are taken by value, so the caller's R and A survive the
    // solve. For each column, the row with the largest absolute entry is swapped up, the rows
    // below are eliminated, and back substitution then runs from the last row up.
    auto solve = [](std::vector<std::vector<double>> a, std::vector<double> b) {
        const size_t k = b.size();
        for (size_t c = 0; c < k; ++c) {
            size_t p = c;
            for (size_t r = c + 1; r < k; ++r)
                if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                    p = r;
            // Swapping the row of a and the entry of b together keeps each equation whole.
            std::swap(a[c], a[p]);
            std::swap(b[c], b[p]);
            for (size_t r = c + 1; r < k; ++r) {
                const double f = a[r][c] / a[c][c];
                for (size_t cc = c; cc < k; ++cc)
                    a[r][cc] -= f * a[c][cc];
                b[r] -= f * b[c];
            }
        }
        std::vector<double> s(k);
        // The r-- > 0 form walks r from k-1 down to 0 without the unsigned index wrapping before
        // the test.
        for (size_t r = k; r-- > 0;) {
            double v = b[r];
            for (size_t cc = r + 1; cc < k; ++cc)
                v -= a[r][cc] * s[cc];
            s[r] = v / a[r][r];
        }
        return s;
    };
    // K = Q R^-1 Q': column by column.
    std::vector<std::vector<double>> A(n, std::vector<double>(n, 0.0));
    // Column c of K is Q times R^-1 times row c of Q, so each column of A costs one solve of R z =
    // Q[c]. With factor 0, A is the identity and the result is y itself.
    for (size_t c = 0; c < n; ++c) {
        std::vector<double> qt(m);
        for (size_t j = 0; j < m; ++j)
            qt[j] = Q[c][j];
        const std::vector<double> z = solve(R, qt);
        for (size_t r = 0; r < n; ++r) {
            double v = 0;
            for (size_t j = 0; j < m; ++j)
                v += Q[r][j] * z[j];
            A[r][c] = (r == c ? 1.0 : 0.0) + factor * v;
        }
    }
    // The fitted values at the points are the solution f of (I + factor K) f = y.
    return solve(A, y);
}

// The factor is set before the points are added. A failed fit is only a non-fatal expectation, so
// the spline is still returned to the test.
SmoothingSpline FitOf(const std::vector<double>& x, const std::vector<double>& y, double factor)
{
    SmoothingSpline s;
    s.SetFactor(factor);
    for (size_t i = 0; i < x.size(); ++i)
        s.AddPoint(x[i], y[i]);
    EXPECT_TRUE(s.Fit());
    return s;
}

TEST(SmoothingSpline, FactorZeroIsTheNaturalInterpolatingSpline)
{
    // For the natural spline, (2/3) M1 = (0-1) - (1-0) gives M1 = -3. At x = 0.5 this yields 0.5 +
    // (0.125 - 0.5) * (-3) / 6 = 0.6875, and by symmetry the same value at 1.5.
    SmoothingSpline s = FitOf({0, 1, 2}, {0, 1, 0}, 0.0);
    bool valid = false;
    EXPECT_NEAR(s.Evaluate(0.5, &valid), 0.6875, 1e-12);
    EXPECT_TRUE(valid);
    EXPECT_NEAR(s.Evaluate(1.5), 0.6875, 1e-12);
    for (double x : {0.0, 1.0, 2.0})
        EXPECT_NEAR(s.Evaluate(x), x == 1.0 ? 1.0 : 0.0, 1e-12);

    // Uneven spacing, many points: every point is hit.
    const std::vector<double> x = {0, 6, 11, 16, 22, 32, 45, 65, 106, 140, 191, 266, 400, 515};
    const std::vector<double> y = {70, 30, 24, 21, 19, 17, 15, 13, 11, 10, 9, 8, 7, 6};
    // With factor 0 the spline must pass through all fourteen unevenly spaced points to within
    // 1e-9.
    SmoothingSpline c = FitOf(x, y, 0.0);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(c.Evaluate(x[i]), y[i], 1e-9) << x[i];
}

TEST(SmoothingSpline, MatchesADenseSolveOfTheSamePenalisedFit)
{
    const std::vector<double> x = {0, 0.5, 2, 2.5, 4, 7, 7.5, 9};
    const std::vector<double> y = {1, 3, -2, 0.5, 4, 4, -1, 2};
    // The factors run from light to heavy smoothing. Both fits are compared only at the data
    // points, where DenseSmooth gives its values.
    for (double factor : {0.01, 0.3, 2.0, 50.0}) {
        const std::vector<double> expected = DenseSmooth(x, y, factor);
        SmoothingSpline s = FitOf(x, y, factor);
        for (size_t i = 0; i < x.size(); ++i)
            EXPECT_NEAR(s.Evaluate(x[i]), expected[i], 1e-9) << "factor " << factor << " point " << i;
    }
}

TEST(SmoothingSpline, StraightLinesAreUnchangedForAnyFactor)
{
    const std::vector<double> x = {-3, -1, 0.25, 2, 2.5, 8, 20};
    std::vector<double> y;
    for (double v : x)
        y.push_back(1.5 * v - 4.0);
    // A straight line has zero second differences, so the penalty adds nothing and f = y even at
    // factor 1e6. The 1e-7 tolerance covers rounding at large factors.
    for (double factor : {0.0, 1e-5, 1.0, 250.0, 1e6}) {
        SmoothingSpline s = FitOf(x, y, factor);
        for (double at : {-3.0, -2.0, 0.1, 2.2, 7.0, 19.9, 20.0})
            EXPECT_NEAR(s.Evaluate(at), 1.5 * at - 4.0, 1e-7) << "factor " << factor << " at " << at;
    }
}

TEST(SmoothingSpline, KeepsTheSumAndTheResidualGrowsWithTheFactor)
{
    // The fixed seed makes the noisy data, and with it every residual, the same on each run.
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<double> x, y;
    for (int i = 0; i < 200; ++i) {
        x.push_back(i * 0.5);
        y.push_back(std::sin(i * 0.05) * 10 + noise(random));
    }
    // Two points at one x are merged but still both count in the sum.
    x.push_back(50.0);
    y.push_back(3.0);
    double sumY = 0;
    for (double v : y)
        sumY += v;
    // Merging the two points at x = 50 makes even the factor-0 residual positive. Starting below
    // zero lets the first comparison pass, and each later factor must then give a strictly larger
    // residual.
    double previous = -1.0;
    for (double factor : {0.0, 0.01, 0.1, 1.0, 10.0, 100.0}) {
        SmoothingSpline s = FitOf(x, y, factor);
        double sumF = 0, residual = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            const double f = s.Evaluate(x[i]);
            sumF += f;
            residual += (f - y[i]) * (f - y[i]);
        }
        // The penalised fit keeps the total of the data, counting both merged points. The
        // tolerance is relative, plus a small absolute part.
        EXPECT_NEAR(sumF, sumY, 1e-6 * std::fabs(sumY) + 1e-6) << factor;
        EXPECT_GT(residual, previous) << factor;
        previous = residual;
    }
}

TEST(SmoothingSpline, ContinuesAsItsEndLinesOutsideThePointsAndReportsNotValid)
{
    SmoothingSpline s = FitOf({0, 1, 2, 3}, {0, 1, 0, 2}, 0.0);
    // End slopes from the curve itself (numerically, just inside the ends).
    const double left = (s.Evaluate(1e-6) - s.Evaluate(0.0)) / 1e-6;
    const double right = (s.Evaluate(3.0) - s.Evaluate(3.0 - 1e-6)) / 1e-6;
    bool valid = true;
    // Outside the points the value follows the end tangent: y(0) - 2 * left at x = -2, and y(3) +
    // 2 * right at x = 5.
    EXPECT_NEAR(s.Evaluate(-2.0, &valid), 0.0 - 2.0 * left, 1e-4);
    EXPECT_FALSE(valid);
    EXPECT_NEAR(s.Evaluate(5.0, &valid), 2.0 + 2.0 * right, 1e-4);
    EXPECT_FALSE(valid);
    // The last point itself counts as inside.
    s.Evaluate(3.0, &valid);
    EXPECT_TRUE(valid);
}

TEST(SmoothingSpline, UnfittedOrEmptyOrDegenerateInput)
{
    // With no points, Fit fails and Evaluate gives 0 with valid set false.
    SmoothingSpline s;
    bool valid = true;
    EXPECT_FALSE(s.Fit());
    EXPECT_EQ(s.Evaluate(1.0, &valid), 0.0);
    EXPECT_FALSE(valid);

    s.AddPoint(1.0, 5.0);
    // Points with a NaN x or an infinite y are not stored, so the count stays at one.
    s.AddPoint(std::nan(""), 1.0); // ignored
    s.AddPoint(2.0, INFINITY); // ignored
    EXPECT_EQ(s.PointCount(), 1u);
    EXPECT_EQ(s.Evaluate(1.0, &valid), 0.0); // added but not fitted yet
    EXPECT_FALSE(valid);
    ASSERT_TRUE(s.Fit());
    EXPECT_EQ(s.Evaluate(1.0, &valid), 5.0);
    EXPECT_TRUE(valid);
    // A NaN argument gives 0 and not valid, even after a successful fit.
    EXPECT_EQ(s.Evaluate(std::nan(""), &valid), 0.0);
    EXPECT_FALSE(valid);

    // Equal x merge into their mean; two distinct x give the line through them.
    s.Reset();
    // Reset also returns the factor to 0.
    EXPECT_EQ(s.Factor(), 0.0);
    s.AddPoint(0.0, 1.0);
    s.AddPoint(0.0, 3.0);
    s.AddPoint(2.0, 6.0);
    ASSERT_TRUE(s.Fit());
    // (0,1) and (0,3) merge into (0,2). The line through (0,2) and (2,6) has slope 2, giving 4 at
    // x = 1 and, by the end-line rule, 10 at x = 4.
    EXPECT_NEAR(s.Evaluate(0.0), 2.0, 1e-12);
    EXPECT_NEAR(s.Evaluate(1.0), 4.0, 1e-12);
    EXPECT_NEAR(s.Evaluate(4.0), 10.0, 1e-12);

    // A negative factor is stored as 0.
    s.SetFactor(-3.0);
    EXPECT_EQ(s.Factor(), 0.0);
}

} // namespace
