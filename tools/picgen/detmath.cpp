#include "detmath.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

// With excess precision (x87) the same source would round differently.
static_assert(FLT_EVAL_METHOD == 0, "picgen needs double arithmetic done in double precision");

namespace picgen::detmath {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// pi/2 in three pieces: the first two have 26 bits, so that n times them is
// exact for n below 2^27 and the reduction loses nothing to rounding.
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kHalfPi1 = 0x1.921fb5p+0;
constexpr double kHalfPi2 = 0x1.110b46p-26;
constexpr double kHalfPi3 = 0x1.1a62633145c06p-54;
// pi/2 and pi as the nearest double and what it misses.
constexpr double kHalfPiHi = 0x1.921fb54442d18p+0, kHalfPiLo = 0x1.1a62633145c07p-54;
constexpr double kPiHi = 0x1.921fb54442d18p+1, kPiLo = 0x1.1a62633145c07p-53;
// ln 2 with a short first piece, so that k * kLn2Hi is exact for any exponent k.
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
constexpr double kLn2Hi = 0x1.62e42feep-1, kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;

// 2^k for k in the range of normal numbers.
double Pow2(int k) { return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52); }

// p * 2^k with a single rounding, also where the result overflows or is subnormal.
double Scaled(double p, int k) {
  if (k > 1023) return p * 2 * Pow2(k - 1);
  if (k < -1022) return p * Pow2(k + 54) * Pow2(-54);
  return p * Pow2(k);
}

// x = n * pi/2 + r with |r| <= pi/4 (a hair more where x * 2/pi rounds
// across a half); quadrant is n mod 4.
struct Reduced {
  double r;
  int quadrant;
};

Reduced ReduceByHalfPi(double x) {
  const double n = std::floor(x * kTwoOverPi + 0.5);
  const double r = ((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
  int quadrant = static_cast<int>(std::fmod(n, 4));
  if (quadrant < 0) quadrant += 4;
  return {r, quadrant};
}

// Taylor series for |r| <= pi/4, in nested form; nine terms leave under 1e-20.
double SinNear(double r) {
  const double r2 = r * r;
  double t = 1;
  for (int k = 9; k >= 1; --k) t = 1 - t * r2 / ((2 * k) * (2 * k + 1));
  return r * t;
}

double CosNear(double r) {
  const double r2 = r * r;
  double t = 1;
  for (int k = 9; k >= 1; --k) t = 1 - t * r2 / ((2 * k - 1) * (2 * k));
  return t;
}

// atan t for 0 <= t <= 1. Halving the angle twice, tan(a/2) = t / (1 +
// sqrt(1 + t^2)), leaves at most tan(pi/16) ~ 0.2, where the series is short.
double AtanUnit(double t) {
  if (t == 1) return kHalfPiHi / 2;  // the diagonals exactly
  for (int i = 0; i < 2; ++i) t = t / (1 + std::sqrt(1 + t * t));
  const double t2 = t * t;
  double p = 0;
  for (int k = 13; k >= 1; --k) p = 1.0 / (2 * k + 1) - t2 * p;
  return 4 * (t - t * t2 * p);
}

}  // namespace

double Sin(double x) {
  if (!std::isfinite(x)) return kNaN;
  const Reduced a = ReduceByHalfPi(x);
  switch (a.quadrant) {
    case 0: return SinNear(a.r);
    case 1: return CosNear(a.r);
    case 2: return -SinNear(a.r);
    default: return -CosNear(a.r);
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return kNaN;
  const Reduced a = ReduceByHalfPi(x);
  switch (a.quadrant) {
    case 0: return CosNear(a.r);
    case 1: return -SinNear(a.r);
    case 2: return -CosNear(a.r);
    default: return SinNear(a.r);
  }
}

double Tan(double x) {
  if (!std::isfinite(x)) return kNaN;
  const Reduced a = ReduceByHalfPi(x);
  const double s = SinNear(a.r), c = CosNear(a.r);
  return a.quadrant % 2 == 0 ? s / c : -c / s;
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const double ax = std::abs(x), ay = std::abs(y);
  const bool left = std::signbit(x);
  double a;
  if (ax == 0 && ay == 0) {
    a = left ? kPiHi : 0;
  } else if (ay <= ax) {
    // Within pi/4 of the x axis.
    const double t = AtanUnit(std::isinf(ay) ? 1 : ay / ax);
    a = left ? kPiHi - (t - kPiLo) : t;
  } else {
    // Within pi/4 of the y axis.
    const double t = AtanUnit(ax / ay);
    a = left ? kHalfPiHi + (t + kHalfPiLo) : kHalfPiHi - (t - kHalfPiLo);
  }
  return std::signbit(y) ? -a : a;
}

double Acos(double x) {
  if (!(std::abs(x) <= 1)) return kNaN;
  // acos x = 2 atan(sqrt((1 - x) / (1 + x))), exact at both ends.
  return 2 * Atan2(std::sqrt(1 - x), std::sqrt(1 + x));
}

double Exp(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.8) return kInf;  // past the largest double
  if (x < -745.2) return 0;    // below half the smallest subnormal
  // x = k ln 2 + r with |r| <= ln2 / 2; e^r by its Taylor series.
  const double k = std::floor(x * kInvLn2 + 0.5);
  const double r = (x - k * kLn2Hi) - k * kLn2Lo;
  double p = 1;
  for (int n = 17; n >= 1; --n) p = 1 + p * r / n;
  return Scaled(p, static_cast<int>(k));
}

double Log(double x) {
  if (std::isnan(x) || x < 0) return kNaN;
  if (x == 0) return -kInf;
  if (std::isinf(x)) return x;
  // x = m 2^e with m in [sqrt(1/2), sqrt(2)].
  int e = 0;
  if (x < 0x1p-1022) x *= 0x1p54, e = -54;
  const auto bits = std::bit_cast<std::uint64_t>(x);
  e += static_cast<int>(bits >> 52) - 1023;
  double m = std::bit_cast<double>((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1023} << 52));
  if (m > kSqrt2) m /= 2, ++e;
  // ln m = 2 atanh s with s = (m - 1) / (m + 1), |s| <= 0.172.
  const double f = m - 1;
  const double s = f / (2 + f), s2 = s * s;
  double p = 0;
  for (int k = 12; k >= 1; --k) p = 1.0 / (2 * k + 1) + s2 * p;
  const double lnM = 2 * s + 2 * s * (s2 * p);
  return e * kLn2Hi + (e * kLn2Lo + lnM);
}

double Pow(double x, double y) {
  if (y == 0 || x == 1) return 1;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  bool negative = false;
  if (x < 0) {
    if (std::floor(y) != y) return kNaN;
    negative = std::abs(std::fmod(y, 2)) == 1;  // odd; not so for infinite y
    x = -x;
  }
  const double r = x == 0 ? (y > 0 ? 0 : kInf) : Exp(y * Log(x));
  return negative ? -r : r;
}

double Hypot(double x, double y) {
  const double ax = std::abs(x), ay = std::abs(y);
  if (std::isinf(ax) || std::isinf(ay)) return kInf;
  if (std::isnan(ax) || std::isnan(ay)) return ax + ay;
  // Scaling by a power of two keeps the squares from overflowing or
  // underflowing, and is exact.
  const double big = ax > ay ? ax : ay;
  int k = 0;
  if (big > 0x1p500) k = 600;
  else if (big < 0x1p-500) k = -600;
  const double sx = ax * Pow2(-k), sy = ay * Pow2(-k);
  return std::sqrt(sx * sx + sy * sy) * Pow2(k);
}

}  // namespace picgen::detmath
