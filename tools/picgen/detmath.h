// The transcendental functions picgen draws with, made of + - * / and sqrt
// alone. IEEE 754 rounds those five correctly, so these give the same bits
// on every CPU and with every C library, which the system's sin and exp do
// not promise: a last-bit difference there could flip a dithering decision
// and change the pictures. They are accurate to a few units in the last
// place, not correctly rounded, and need not agree with <cmath>.
#pragma once

namespace picgen::detmath {

// Accurate for |x| below about 2e8; beyond, still deterministic but the
// reduction by pi/2 loses digits.
double Sin(double x);
double Cos(double x);
double Tan(double x);

double Acos(double x);
double Atan2(double y, double x);

double Exp(double x);
double Log(double x);
// x to the power y; a negative x needs an integral y.
double Pow(double x, double y);

double Hypot(double x, double y);

}  // namespace picgen::detmath
