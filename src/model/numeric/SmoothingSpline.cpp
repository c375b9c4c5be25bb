// Penalised natural cubic smoothing spline (Reinsch's method with a banded Cholesky solve).
#include "model/numeric/SmoothingSpline.h"

#include <algorithm>
#include <cmath>
#include <numeric>

void SmoothingSpline::Reset()
{
    m_Factor = 0.0;
    m_InX.clear();
    m_InY.clear();
    m_Fitted = false;
    m_X.clear();
    m_F.clear();
    m_Gamma.clear();
    m_LastInterval = 0;
}

void SmoothingSpline::SetFactor(double factor)
{
    const double sane = std::isfinite(factor) && factor > 0.0 ? factor : 0.0;
    if (sane != m_Factor)
        m_Fitted = false;
    m_Factor = sane;
}

void SmoothingSpline::AddPoint(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    m_InX.push_back(x);
    m_InY.push_back(y);
    m_Fitted = false;
}

bool SmoothingSpline::Fit()
{
    m_Fitted = false;
    m_X.clear();
    m_F.clear();
    m_Gamma.clear();
    m_LastInterval = 0;
    const size_t count = m_InX.size();
    if (count == 0)
        return false;

    // Sort by x and merge equal x into one weighted point.
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) { return m_InX[a] < m_InX[b]; });
    std::vector<double> y;
    std::vector<double> w; // weight: number of entered points at this x
    for (size_t k : order) {
        if (!m_X.empty() && m_InX[k] == m_X.back()) {
            y.back() += m_InY[k];
            w.back() += 1.0;
        } else {
            m_X.push_back(m_InX[k]);
            y.push_back(m_InY[k]);
            w.push_back(1.0);
        }
    }
    for (size_t i = 0; i < y.size(); ++i)
        y[i] /= w[i];

    const size_t m = m_X.size();
    m_F = y;
    m_Gamma.assign(m, 0.0);
    if (m >= 3) {
        std::vector<double> h(m - 1);
        for (size_t i = 0; i + 1 < m; ++i)
            h[i] = m_X[i + 1] - m_X[i];
        // Unknowns: second derivatives at the interior knots 1..m-2 (index j-1).
        // Column j of Q (the second-difference operator) has entries at rows j-1, j, j+1.
        const size_t n = m - 2;
        auto qa = [&](size_t j) { return 1.0 / h[j - 1]; };
        auto qb = [&](size_t j) { return -1.0 / h[j - 1] - 1.0 / h[j]; };
        auto qc = [&](size_t j) { return 1.0 / h[j]; };
        const double lambda = m_Factor;
        // A = R + lambda * Q' W^-1 Q, symmetric five-diagonal: diagonal d0, first and second off-diagonals d1, d2.
        std::vector<double> d0(n), d1(n, 0.0), d2(n, 0.0), rhs(n);
        for (size_t k = 0; k < n; ++k) {
            const size_t j = k + 1;
            d0[k] = (h[j - 1] + h[j]) / 3.0
                + lambda * (qa(j) * qa(j) / w[j - 1] + qb(j) * qb(j) / w[j] + qc(j) * qc(j) / w[j + 1]);
            if (k + 1 < n)
                d1[k] = h[j] / 6.0 + lambda * (qb(j) * qa(j + 1) / w[j] + qc(j) * qb(j + 1) / w[j + 1]);
            if (k + 2 < n)
                d2[k] = lambda * qc(j) * qa(j + 2) / w[j + 1];
            rhs[k] = qa(j) * y[j - 1] + qb(j) * y[j] + qc(j) * y[j + 1];
        }
        // Banded Cholesky A = L L': L has the diagonal l0 and sub-diagonals l1 (row k, column k-1), l2 (row k, column k-2).
        std::vector<double> l0(n), l1(n, 0.0), l2(n, 0.0);
        for (size_t k = 0; k < n; ++k) {
            if (k >= 2)
                l2[k] = d2[k - 2] / l0[k - 2];
            if (k >= 1)
                l1[k] = (d1[k - 1] - (k >= 2 ? l2[k] * l1[k - 1] : 0.0)) / l0[k - 1];
            const double diag = d0[k] - l1[k] * l1[k] - l2[k] * l2[k];
            l0[k] = std::sqrt(std::max(diag, 1e-300));
        }
        std::vector<double> z(n);
        for (size_t k = 0; k < n; ++k) {
            double s = rhs[k];
            if (k >= 1)
                s -= l1[k] * z[k - 1];
            if (k >= 2)
                s -= l2[k] * z[k - 2];
            z[k] = s / l0[k];
        }
        std::vector<double> gamma(n);
        for (size_t kk = n; kk-- > 0;) {
            double s = z[kk];
            if (kk + 1 < n)
                s -= l1[kk + 1] * gamma[kk + 1];
            if (kk + 2 < n)
                s -= l2[kk + 2] * gamma[kk + 2];
            gamma[kk] = s / l0[kk];
        }
        for (size_t k = 0; k < n; ++k)
            m_Gamma[k + 1] = gamma[k];
        // Fitted values f = y - lambda * W^-1 Q gamma.
        if (lambda > 0.0) {
            for (size_t k = 0; k < n; ++k) {
                const size_t j = k + 1;
                m_F[j - 1] -= lambda * qa(j) * gamma[k] / w[j - 1];
                m_F[j] -= lambda * qb(j) * gamma[k] / w[j];
                m_F[j + 1] -= lambda * qc(j) * gamma[k] / w[j + 1];
            }
        }
    }
    if (m >= 2) {
        const double h0 = m_X[1] - m_X[0];
        m_LeftSlope = (m_F[1] - m_F[0]) / h0 - h0 * (2.0 * m_Gamma[0] + m_Gamma[1]) / 6.0;
        const double hn = m_X[m - 1] - m_X[m - 2];
        m_RightSlope = (m_F[m - 1] - m_F[m - 2]) / hn + hn * (m_Gamma[m - 2] + 2.0 * m_Gamma[m - 1]) / 6.0;
    } else {
        m_LeftSlope = m_RightSlope = 0.0;
    }
    m_Fitted = true;
    return true;
}

double SmoothingSpline::Evaluate(double x, bool* valid) const
{
    if (valid)
        *valid = false;
    if (!m_Fitted || m_X.empty() || !std::isfinite(x))
        return 0.0;
    const size_t m = m_X.size();
    if (x < m_X.front())
        return m_F.front() + m_LeftSlope * (x - m_X.front());
    if (x > m_X.back())
        return m_F.back() + m_RightSlope * (x - m_X.back());
    if (valid)
        *valid = true;
    if (m == 1)
        return m_F[0];
    // Interval i with m_X[i] <= x <= m_X[i+1]; try the last one first.
    size_t i = m_LastInterval;
    if (!(i + 1 < m && m_X[i] <= x && x <= m_X[i + 1])) {
        if (i + 2 < m && m_X[i + 1] <= x && x <= m_X[i + 2]) {
            ++i;
        } else {
            const auto it = std::upper_bound(m_X.begin(), m_X.end(), x);
            i = std::min<size_t>(size_t(it - m_X.begin()), m - 1);
            i = i == 0 ? 0 : i - 1;
            if (i + 1 >= m)
                i = m - 2;
        }
        m_LastInterval = i;
    }
    const double h = m_X[i + 1] - m_X[i];
    const double t = (x - m_X[i]) / h;
    return (1.0 - t) * m_F[i] + t * m_F[i + 1]
        - h * h / 6.0 * t * (1.0 - t) * ((2.0 - t) * m_Gamma[i] + (1.0 + t) * m_Gamma[i + 1]);
}
