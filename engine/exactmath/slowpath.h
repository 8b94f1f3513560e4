// The exact path: GNU MPFR's correctly rounded functions, at a double's precision and exponent
// range (subnormals included), for the arguments a fast path cannot round with certainty.
#pragma once

namespace exactmath::slow {

double Sin(double x);
double Cos(double x);
double Hypot(double x, double y);
double Log(double x);
double Log1p(double x);
double Log2(double x);
double Exp2(double x);
double Pow(double x, double y);

} // namespace exactmath::slow
