/*
 * Converts an sRGB colour to CIELAB as a given dichromat would see it, and measures the CIEDE2000
 * difference between two such colours. Seen decodes each 8-bit channel to linear light, multiplies
 * by the vision's 3x3 matrix and clamps. It then goes through XYZ to Lab against the D65 white.
 * Difference takes two Lab values and returns one number weighing lightness, chroma and hue.
 */
#include "support/colour_vision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace colour_vision {

namespace {

using Matrix = double[3][3];

// The simulation works on linear RGB; the rows give the dichromat's red, green, blue.
constexpr Matrix Typical = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
// Each row, dotted with linear red, green and blue, gives one channel as the dichromat sees it;
// Typical is the identity and leaves colours unchanged.
constexpr Matrix Protan = {
    {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
constexpr Matrix Deutan = {
    {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
constexpr Matrix Tritan = {
    {1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}};

// Typical and any value other than the three named visions get the identity.
const Matrix& MatrixOf(Vision vision) {
  switch (vision) {
    case Vision::Protan: return Protan;
    case Vision::Deutan: return Deutan;
    case Vision::Tritan: return Tritan;
    default: return Typical;
  }
}

double Linear(std::uint32_t channel) {
  const double v = channel / 255.0;
  // The sRGB decoding curve: 0 maps to 0, 255 to 1 and 128 to about 0.216, with values up to
  // 0.04045 on the straight-line part.
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }
double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

// The hue angle in degrees, 0 to 360; 0 for a grey.
double Hue(double a, double b) {
  // Greys get 0 outright, so a negative zero in a cannot turn atan2 into 180.
  if (a == 0 && b == 0) return 0;
  const double h = Degrees(std::atan2(b, a));
  // atan2 gives -180 to 180, so -90, for example, becomes 270.
  return h < 0 ? h + 360 : h;
}

}  // namespace

Lab Seen(std::uint32_t rgb, Vision vision) {
  const double linear[3] = {Linear(rgb >> 16 & 0xFF), Linear(rgb >> 8 & 0xFF), Linear(rgb & 0xFF)};
  const Matrix& m = MatrixOf(vision);
  double seen[3];
  for (int row = 0; row < 3; ++row) {
    // A row can give a value outside 0 to 1, so each channel is clamped before conversion.
    seen[row] = std::clamp(m[row][0] * linear[0] + m[row][1] * linear[1] + m[row][2] * linear[2], 0.0, 1.0);
  }
  // Linear sRGB to CIE XYZ for the D65 white.
  const double x = 0.4124564 * seen[0] + 0.3575761 * seen[1] + 0.1804375 * seen[2];
  const double y = 0.2126729 * seen[0] + 0.7151522 * seen[1] + 0.0721750 * seen[2];
  const double z = 0.0193339 * seen[0] + 0.1191920 * seen[1] + 0.9503041 * seen[2];
  // Cube root above (6/29)^3, a straight line below it, so the slope stays finite for very dark
  // colours.
  const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  // X and Z are divided by the D65 white's values; Y's white is already 1.
  const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
  // White gives fx = fy = fz = 1, hence L 100 and a = b = 0; black gives fy = 16/116, hence L 0.
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Difference(const Lab& one, const Lab& other) {
  const double pow25 = std::pow(25.0, 7);
  const double cMean = (std::hypot(one.a, one.b) + std::hypot(other.a, other.b)) / 2;
  // g stretches the a axis for low chroma: it is 0.5 at mean chroma 0 and tends to 0 as chroma
  // grows.
  const double g = 0.5 * (1 - std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + pow25)));
  const double a1 = (1 + g) * one.a, a2 = (1 + g) * other.a;
  const double c1 = std::hypot(a1, one.b), c2 = std::hypot(a2, other.b);
  const double h1 = Hue(a1, one.b), h2 = Hue(a2, other.b);

  double dh = 0;
  // When either chroma is zero the hue is undefined, so the hue difference stays 0.
  if (c1 * c2 != 0) {
    dh = h2 - h1;
    // Takes the short way round: h1 350 and h2 10 give -340, which becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dL = other.l - one.l, dC = c2 - c1;
  const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));

  const double lMean = (one.l + other.l) / 2, cpMean = (c1 + c2) / 2;
  // With a zero chroma the plain sum is used as the mean hue.
  double hMean = h1 + h2;
  if (c1 * c2 != 0) {
    // Averages across the 0/360 seam: 350 and 10 differ by 340, and their sum of 360 is not below
    // 360, so the mean is (360 - 360) / 2 = 0.
    hMean = std::fabs(h1 - h2) <= 180 ? (h1 + h2) / 2 : (h1 + h2 + (h1 + h2 < 360 ? 360 : -360)) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
  // The rotation peaks at 30 degrees when the mean hue is 275 and fades within a few tens of
  // degrees either side.
  const double rotation = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double rc = 2 * std::sqrt(std::pow(cpMean, 7) / (std::pow(cpMean, 7) + pow25));
  const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
  const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
  const double rt = -std::sin(Radians(2 * rotation)) * rc;
  // With kL, kC and kH at 1, each term is divided only by its weighting function, and rt couples
  // the chroma and hue terms.
  return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

}  // namespace colour_vision
