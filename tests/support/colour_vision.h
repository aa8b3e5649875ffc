#pragma once
// Colour science for tests of the pictures: how a colour looks to a dichromat, as
// the physiologically based simulation of Machado, Oliveira and Fernandes (2009,
// severity 1) has it, and the CIEDE2000 difference between two colours.
#include <cstdint>

namespace colour_vision {

enum class Vision { Typical, Protan, Deutan, Tritan };

struct Lab {
  double l = 0, a = 0, b = 0;
};

// An sRGB colour (0xRRGGBB) as seen with the vision, in CIELAB under D65.
Lab Seen(std::uint32_t rgb, Vision vision);
// The CIEDE2000 colour difference (kL = kC = kH = 1).
double Difference(const Lab& one, const Lab& other);

}  // namespace colour_vision
