#pragma once
// Elementary functions from IEEE additions, multiplications, divisions and square
// roots alone, so that the pictures come out byte for byte the same whichever maths
// library or processor builds them.

namespace kit {

double Sin(double x);
double Cos(double x);
double Atan2(double y, double x);
double Hypot(double x, double y);
double Exp(double x);
double Log(double x);            // x > 0
double Pow(double x, double y);  // x >= 0

}  // namespace kit
