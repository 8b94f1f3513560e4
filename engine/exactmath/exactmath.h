// Correctly rounded functions: each returns its exact value rounded to the nearest double (ties to
// even), for every argument, whatever the platform, compiler or C library. Wherever a result
// reaches a picture, a printed number or a file, these are what the program computes with, so
// that a curve is the same to the bit everywhere.
//
// Each has a fast path in double-double arithmetic whose error bound is written beside it; a
// result the bound cannot round with certainty is computed again by GNU MPFR, which rounds
// correctly by construction. Special values are IEEE 754's: a NaN gives NaN, sin and cos of an
// infinity NaN, hypot of an infinity +inf even beside a NaN, log of a negative number NaN and of
// zero -inf.
#pragma once

namespace exactmath {

double Sin(double x);
double Cos(double x);
// Both at once, sharing the work: the recurrence needs both of each angle.
void SinCos(double x, double &sine, double &cosine);
// SinCos of count angles, several at a time where the processor can: the same results.
void SinCosMany(const double *x, double *sine, double *cosine, int count);
double Hypot(double x, double y);
double Log(double x);
double Log1p(double x);
double Log2(double x);
double Exp2(double x);
// x to the power y, with C99's special values (pow(x, 0) = 1 even for a NaN x, pow(1, y) = 1).
double Pow(double x, double y);

} // namespace exactmath
