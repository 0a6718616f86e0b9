#pragma once
// The statistics every benchmark here reports the same way: medians of samples taken side by
// side, their spread, and one line per figure that states its target and whether it is met.
// On a shared machine single timings swing widely; medians of many interleaved samples do not.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bench {

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Spread {
  double median = 0;
  double quarter = 0, threeQuarters = 0;  // the middle half of the samples
  double low95 = 0, high95 = 0;           // where the median itself lies, 95 times in 100
};

// The interval for the median comes from the order statistics alone (n/2 -+ 0.98 sqrt(n)), so
// it holds whatever the shape of the noise.
inline Spread SpreadOf(std::vector<double> v) {
  Spread s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  s.median = Median(v);
  s.quarter = v[n / 4];
  s.threeQuarters = v[(3 * n) / 4 < n ? (3 * n) / 4 : n - 1];
  const double half = 0.98 * std::sqrt(static_cast<double>(n));
  const double lo = std::floor(n / 2.0 - half), hi = std::ceil(n / 2.0 + half);
  s.low95 = v[lo < 0 ? 0 : static_cast<size_t>(lo)];
  s.high95 = v[hi > n - 1 ? n - 1 : static_cast<size_t>(hi)];
  return s;
}

// a[i] / b[i] and a[i] - b[i]: samples taken next to each other in time, so drift in the
// machine's load cancels.
inline std::vector<double> PairedRatios(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) r.push_back(b[i] > 0 ? a[i] / b[i] : 0);
  return r;
}
inline std::vector<double> PairedDifferences(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> d;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) d.push_back(a[i] - b[i]);
  return d;
}

inline const char* Verdict(bool met) { return met ? "met" : "NOT met"; }

// "  <what> <value> (middle half a .. b, median within c .. d; target ...: met)", with the given
// number of decimals.
inline void PrintSpread(const char* what, const Spread& s, int digits) {
  std::printf("  %s %.*f (middle half %.*f .. %.*f, median within %.*f .. %.*f; ", what, digits, s.median, digits,
              s.quarter, digits, s.threeQuarters, digits, s.low95, digits, s.high95);
}

inline bool ReportAtMost(const char* what, const Spread& s, double target, int digits = 4) {
  const bool met = s.median <= target;
  PrintSpread(what, s, digits);
  std::printf("target at most %.*f: %s)\n", digits, target, Verdict(met));
  return met;
}

// The control: the same measurement between two sides that differ in nothing. It tells how
// far noise alone moves the figures beside it.
inline bool ReportWithin(const char* what, const Spread& s, double low, double high, int digits = 4) {
  const bool met = s.median >= low && s.median <= high;
  PrintSpread(what, s, digits);
  std::printf("target %.*f .. %.*f: %s)\n", digits, low, digits, high, Verdict(met));
  return met;
}

}  // namespace bench
