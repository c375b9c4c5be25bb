// Penalised natural cubic smoothing spline: calibration curves, channel smoothing, track building.
#pragma once

#include <cstddef>
#include <vector>

// Fits the natural cubic spline f that minimises
//     sum_i (y_i - f(x_i))^2 + factor * integral f''(x)^2 dx
// through the points entered with AddPoint. Factor 0 interpolates the points; a
// larger factor gives a smoother curve, and a straight line is never changed by any
// factor. The fit is solved in O(n) with a banded (five-diagonal) system.
//
// Use: Reset, SetFactor, AddPoint for every point, Fit, then Evaluate.
//
// Rules:
// - Points with the same x are merged into one point at the mean of their y, weighted
//   by their count, so the sum of the fitted values over all entered points still
//   equals the sum of their y.
// - Points with a non-finite x or y are ignored; a negative or non-finite factor
//   counts as 0.
// - Outside the fitted points (x below the first or above the last) the curve goes on
//   as the straight line of its end value and end slope (a natural spline has no
//   curvature at its ends, so the curve stays smooth). Evaluate then still returns
//   that value, but reports it as not valid.
// - Evaluate reports not valid (and returns 0) before a successful Fit, after a
//   change of points or factor that has not been fitted yet, and for a non-finite x.
// - One point fits a constant; two distinct x fit the straight line through them.
class SmoothingSpline
{
public:
    // Forgets every point and the fit, and sets the factor back to 0.
    void Reset();

    void SetFactor(double factor);
    double Factor() const { return m_Factor; }

    void AddPoint(double x, double y);
    size_t PointCount() const { return m_InX.size(); }

    // Fits the curve through the points entered so far. False when there is no
    // point to fit (the curve then stays unfitted).
    bool Fit();
    bool IsFitted() const { return m_Fitted; }

    // The fitted curve at x; `valid` (when given) says whether x lay within the
    // fitted points of a current fit (see the rules above).
    double Evaluate(double x, bool* valid = nullptr) const;

    // The fitted value at the k-th distinct x (ascending), for callers that want the
    // smoothed points themselves. Out-of-range k gives 0.
    size_t KnotCount() const { return m_X.size(); }
    double KnotX(size_t k) const { return k < m_X.size() ? m_X[k] : 0.0; }
    double KnotValue(size_t k) const { return k < m_F.size() ? m_F[k] : 0.0; }

private:
    double m_Factor = 0.0;
    std::vector<double> m_InX; // the points as entered
    std::vector<double> m_InY;

    bool m_Fitted = false;
    std::vector<double> m_X; // distinct x, ascending
    std::vector<double> m_F; // fitted values at m_X
    std::vector<double> m_Gamma; // second derivatives at m_X (0 at both ends)
    double m_LeftSlope = 0.0; // slope of the curve at the first and last knot
    double m_RightSlope = 0.0;
    mutable size_t m_LastInterval = 0; // speeds up evaluation at increasing x
};
