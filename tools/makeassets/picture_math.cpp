/*
 * Computes sin, cos, atan2, exp, log and pow by reducing the argument to a small range and summing
 * a fixed number of series terms.
 */
#include "picture_math.h"

#include <cmath>

namespace kit {

namespace {

constexpr double HalfPi = 1.57079632679489661923;
constexpr double Ln2 = 0.69314718055994530942;

// Taylor series on |r| <= pi/4, where 10 terms are below a unit in the last place.
double SinSeries(double r) {
  double term = r, sum = r;
  for (int n = 1; n < 10; ++n) {
    term *= -r * r / ((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

double CosSeries(double r) {
  double term = 1, sum = 1;
  for (int n = 1; n < 10; ++n) {
    term *= -r * r / ((2 * n - 1) * (2 * n));
    sum += term;
  }
  return sum;
}

// atan on [0, 1]: halve the angle twice, then the series.
double AtanUnit(double a) {
  for (int i = 0; i < 2; ++i) a = a / (1 + std::sqrt(1 + a * a));
  double term = a, sum = a;
  for (int n = 1; n < 20; ++n) {
    term *= -a * a;
    sum += term / (2 * n + 1);
  }
  return 4 * sum;
}

}  // namespace

double Sin(double x) {
  // k is the nearest quarter turn, leaving r in [-pi/4, pi/4]; k & 3 picks the function and sign.
  // For x = 2: k = 1, r is about 0.429, and cos(0.429) is about 0.909, which is sin 2.
  const double k = std::nearbyint(x / HalfPi);
  const double r = x - k * HalfPi;
  switch (static_cast<long long>(k) & 3) {
    case 0: return SinSeries(r);
    case 1: return CosSeries(r);
    case 2: return -SinSeries(r);
    default: return -CosSeries(r);
  }
}

double Cos(double x) { return Sin(x + HalfPi); }

// Folds into the first octant, then reflects for x < 0 and negates for y < 0; both zero gives 0.
double Atan2(double y, double x) {
  if (x == 0 && y == 0) return 0;
  const double ax = std::fabs(x), ay = std::fabs(y);
  double angle = ay <= ax ? AtanUnit(ay / ax) : HalfPi - AtanUnit(ax / ay);
  if (x < 0) angle = 2 * HalfPi - angle;
  return y < 0 ? -angle : angle;
}

double Hypot(double x, double y) { return std::sqrt(x * x + y * y); }

double Exp(double x) {
  // x = n ln 2 + r with |r| <= ln 2 / 2; the series gives e^r and ldexp multiplies by 2^n.
  const double n = std::nearbyint(x / Ln2);
  const double r = x - n * Ln2;
  double term = 1, sum = 1;
  for (int i = 1; i < 20; ++i) {
    term *= r / i;
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(n));
}

double Log(double x) {
  int exponent = 0;
  const double m = std::frexp(x, &exponent);  // x = m * 2^exponent, m in [0.5, 1)
  // ln m = 2 atanh(s) with s = (m - 1) / (m + 1); m in [0.5, 1) keeps |s| at most 1/3.
  const double s = (m - 1) / (m + 1), s2 = s * s;
  double term = s, sum = s;
  for (int n = 1; n < 25; ++n) {
    term *= s2;
    sum += term / (2 * n + 1);
  }
  return exponent * Ln2 + 2 * sum;
}

// Any x <= 0 gives 0, including Pow(0, 0).
double Pow(double x, double y) { return x <= 0 ? 0 : Exp(y * Log(x)); }

}  // namespace kit
