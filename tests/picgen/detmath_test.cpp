// picgen's own maths against the C library's: close everywhere, the same
// at the edges of their domains.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "detmath.h"

namespace {

namespace dm = picgen::detmath;

// Errors in units of the last place. The library's results are themselves
// off by up to one.
constexpr double kUlp = std::numeric_limits<double>::epsilon();
// The bound, in units of kUlp, for every function of the first test and for atan2 and hypot: a
// relative error of at most 8 × 2^-52, about 1.8e-15.
constexpr double kFewUlps = 8;
// Pow carries Log's rounding of ln x, times y, into Exp: it loses up to about
// |y ln x| units, which these arguments keep below 170.
constexpr double kPowUlps = 256;

// Returns n evenly spaced values with both ends included, e.g. Spread(-1, 1, 3) gives -1, 0, 1;
// every call here passes n of at least 2, as n - 1 is the divisor.
std::vector<double> Spread(double lo, double hi, int n) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(lo + (hi - lo) * i / (n - 1));
  return v;
}

// Powers of ten from 10^lo to 10^hi, and their negatives if asked.
std::vector<double> Magnitudes(int lo, int hi, bool negatives) {
  std::vector<double> v;
  for (int e = lo; e <= hi; ++e)
    for (double m : {1.0, 2.5, 7.3}) {
      // Three values per power, so Magnitudes(-300, 7, true) gives 308 powers × 3 mantissas × 2
      // signs = 1848 arguments.
      v.push_back(m * std::pow(10.0, e));
      if (negatives) v.push_back(-m * std::pow(10.0, e));
    }
  return v;
}

// Concatenates the lists in the order given, duplicates kept.
std::vector<double> Join(std::initializer_list<std::vector<double>> parts) {
  std::vector<double> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// Relative to the library's result; equal results return 0 first, so two equal infinities give 0
// rather than the NaN that inf - inf would give.
double RelativeError(double ours, double want) {
  if (ours == want) return 0;
  // Any nonzero result where the library gives zero is infinitely wrong and fails every bound.
  if (want == 0) return ours == 0 ? 0 : std::numeric_limits<double>::infinity();
  return std::abs(ours - want) / std::abs(want);
}

TEST(Detmath, OneArgumentFunctionsStayCloseToTheLibrary) {
  // Angles as picgen meets them (up to a few hundred thousand radians in the
  // fields' furrows), near multiples of pi/2 and tiny.
  const std::vector<double> angles = Join({Spread(-10, 10, 2001),
                                           Spread(-4e5, 4e5, 1999),
                                           Magnitudes(-300, 7, true),
                                           {355, 103993, 1.5707963267948966, 3.141592653589793, 4.71238898038469}});
  struct Case {
    const char* name;
    double (*ours)(double);
    double (*libm)(double);
    std::vector<double> args;
  } cases[] = {
      {"sin", dm::Sin, [](double x) { return std::sin(x); }, angles},
      {"cos", dm::Cos, [](double x) { return std::cos(x); }, angles},
      {"tan", dm::Tan, [](double x) { return std::tan(x); }, angles},
      {"acos", dm::Acos, [](double x) { return std::acos(x); },
       Join({Spread(-1, 1, 2001), Magnitudes(-300, -1, true), {1 - 1e-15, -1 + 1e-15}})},
      {"exp", dm::Exp, [](double x) { return std::exp(x); },
       Join({Spread(-50, 50, 2001), Spread(-708, 709.7, 777), Magnitudes(-300, 2, true)})},
      {"log", dm::Log, [](double x) { return std::log(x); },
       Join({Spread(0.01, 4, 2001), Magnitudes(-300, 300, false), {1 + 1e-12, 1 - 1e-12, 5e-324, 1e-310}})},
  };
  // For each function, finds its worst relative error over its own arguments, with the argument
  // where it occurred for the failure message.
  for (const Case& c : cases) {
    double worst = 0, where = 0;
    for (double x : c.args) {
      const double e = RelativeError(c.ours(x), c.libm(x));
      // Written as !(e <= worst) so that a NaN error, which compares false with everything, is
      // also kept as the worst and makes the check below fail.
      if (!(e <= worst)) worst = e, where = x;
    }
    EXPECT_LE(worst, kFewUlps * kUlp) << c.name << " at " << where;
  }
}

// Every x is paired with every y: for atan2 each side holds 61 + 301 × 6 = 1867 values, so about
// 3.5 million pairs are compared.
TEST(Detmath, TwoArgumentFunctionsStayCloseToTheLibrary) {
  struct Case {
    const char* name;
    double (*ours)(double, double);
    double (*libm)(double, double);
    std::vector<double> xs, ys;
    // Bound in units of kUlp; pow gets kPowUlps because its error grows with |y ln x|.
    double ulps;
  } cases[] = {
      // Every quadrant and both axes, with very unequal sides too.
      {"atan2", dm::Atan2, [](double y, double x) { return std::atan2(y, x); },
       Join({Spread(-3, 3, 61), Magnitudes(-150, 150, true)}), Join({Spread(-3, 3, 61), Magnitudes(-150, 150, true)}),
       kFewUlps},
      {"pow", dm::Pow, [](double x, double y) { return std::pow(x, y); }, Join({Spread(0, 3, 61), {0.001, 17, 99.5}}),
       Join({Spread(-20, 20, 81), {1.6, 24, 0.5}}), kPowUlps},
      // Negative bases take integral powers only.
      {"pow, negative base", dm::Pow, [](double x, double y) { return std::pow(x, y); }, Spread(-5, -0.25, 20),
       Spread(-15, 15, 31), kPowUlps},
      {"hypot", dm::Hypot, [](double x, double y) { return std::hypot(x, y); },
       Join({Spread(-50, 50, 41), Magnitudes(-300, 300, false)}),
       Join({Spread(-50, 50, 41), Magnitudes(-300, 300, true)}), kFewUlps},
  };
  for (const Case& c : cases) {
    double worst = 0, whereX = 0, whereY = 0;
    for (double x : c.xs)
      for (double y : c.ys) {
        const double e = RelativeError(c.ours(x, y), c.libm(x, y));
        if (!(e <= worst)) worst = e, whereX = x, whereY = y;
      }
    EXPECT_LE(worst, c.ulps * kUlp) << c.name << " at " << whereX << ", " << whereY;
  }
}

// Where a function overflows, underflows, meets an infinity or a signed zero, or is exact, its
// result must equal the library's or the stated value.
TEST(Detmath, EdgesOfTheDomainsAsTheLibraryHasThem) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double ours, libm;
  } cases[] = {
      {"exp past the largest double", dm::Exp(710), std::exp(710)},
      {"exp of -inf", dm::Exp(-inf), std::exp(-inf)},
      {"exp below the smallest subnormal", dm::Exp(-746), std::exp(-746)},
      {"exp of 0", dm::Exp(0), 1},
      {"log of 0", dm::Log(0), std::log(0)},
      {"log of inf", dm::Log(inf), std::log(inf)},
      {"log of 1", dm::Log(1), 0},
      {"acos of 1", dm::Acos(1), 0},
      {"acos of -1", dm::Acos(-1), std::acos(-1)},
      {"sin of 0", dm::Sin(0), 0},
      {"cos of 0", dm::Cos(0), 1},
      {"atan2 of +0, -0", dm::Atan2(0.0, -0.0), std::atan2(0.0, -0.0)},
      {"atan2 of -0, -0", dm::Atan2(-0.0, -0.0), std::atan2(-0.0, -0.0)},
      {"atan2 of inf, inf", dm::Atan2(inf, inf), std::atan2(inf, inf)},
      {"atan2 of 1, -inf", dm::Atan2(1, -inf), std::atan2(1, -inf)},
      {"atan2 of 5, -0", dm::Atan2(5, -0.0), std::atan2(5, -0.0)},
      {"atan2 of -5, -0", dm::Atan2(-5, -0.0), std::atan2(-5, -0.0)},
      {"pow of 0 to a negative power", dm::Pow(0, -1), std::pow(0, -1)},
      {"pow of 0 to 1.6", dm::Pow(0, 1.6), 0},
      {"pow of inf to -1", dm::Pow(inf, -1), 0},
      {"pow of a negative to inf", dm::Pow(-2, inf), std::pow(-2, inf)},
      {"pow of a negative to -inf", dm::Pow(-2, -inf), std::pow(-2, -inf)},
      {"pow to the power 0", dm::Pow(-7.5, 0), 1},
      {"hypot with inf", dm::Hypot(3, -inf), inf},
  };
  // EXPECT_EQ uses ==, so a zero of either sign matches the other and a NaN never matches; NaN
  // results are therefore checked separately below.
  for (const Case& c : cases) EXPECT_EQ(c.ours, c.libm) << c.name;

  // Arguments outside a function's domain, or an infinite or NaN angle, must give NaN.
  const struct {
    const char* name;
    double value;
  } undefined[] = {
      {"log of a negative", dm::Log(-1)},
      {"acos beyond 1", dm::Acos(1.0000001)},
      {"sin of inf", dm::Sin(inf)},
      {"cos of nan", dm::Cos(std::nan(""))},
      {"pow of a negative to 0.5", dm::Pow(-2, 0.5)},
  };
  for (const auto& u : undefined) EXPECT_TRUE(std::isnan(u.value)) << u.name;
}

}  // namespace
