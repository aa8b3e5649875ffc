#pragma once
// The drawing toolkit of the generated pictures: a canvas that antialiases by the
// covered fraction of each pixel, shapes to fill, coverage masks of text, and a
// seeded random source so that every run draws the same bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "picture_math.h"

namespace kit {

inline constexpr double Pi = 3.14159265358979323846;

// A colour with channels 0 to 255.
struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb Hex(std::uint32_t rgb);
// t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Shade(Rgb c, double factor);  // factor < 1 darkens, > 1 lightens toward white
double Smooth(double edge0, double edge1, double x);
double Clamp01(double x);

// A small integer generator, so that pictures depend on nothing but their seeds.
class Random {
public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) { Next(); }
  std::uint32_t Next();
  double Unit();  // [0, 1)
  double Range(double low, double high) { return low + (high - low) * Unit(); }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

private:
  std::uint32_t state_;
};

// A smooth periodic wobble of an angle, for irregular outlines: the sum of a few
// sine waves with random phases and amplitudes falling with their frequency.
class Wobble {
public:
  Wobble(Random& random, double strength, int lowest = 2, int highest = 7);
  double At(double angle) const;

private:
  std::vector<double> table_;  // one turn, finely sampled
};

// A smooth random curve over a line, for torn paper edges: value noise of a few octaves.
class Tear {
public:
  Tear(Random& random, double length, double amplitude);
  double At(double t) const;

private:
  static constexpr double Step = 0.125;  // the curve is kept in a table this fine
  std::vector<double> table_;
};

// Noise over the plane, -1 to 1: per whole point, and smoothly between points a
// `scale` apart.
double Grain(int x, int y, std::uint32_t seed);
double SmoothNoise(double x, double y, double scale, std::uint32_t seed);

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// A region: an inside test and a box that holds it.
struct Shape {
  std::function<bool(double, double)> inside;
  Box box;
};
Shape Disc(double cx, double cy, double r);
Shape Ellipse(double cx, double cy, double rx, double ry);
Shape Ring(double cx, double cy, double inner, double outer);
Shape RoundRect(double left, double top, double right, double bottom, double radius);
Shape Polygon(std::vector<std::pair<double, double>> points);
// A thick line with round ends.
Shape Stroke(double x0, double y0, double x1, double y1, double width);
// A closed outline around (cx, cy) whose radius depends on the angle (0 pointing right,
// angles growing clockwise on screen); maxRadius bounds it.
Shape Polar(double cx, double cy, std::function<double(double)> radius, double maxRadius);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Whole(int width, int height);

// Per-pixel coverage 0 to 1, for text and effects made from it.
struct Mask {
  int width = 0, height = 0;
  std::vector<double> cover;
  double At(int x, int y) const;
  // Blurred by a box filter of the radius, twice (nearly Gaussian).
  Mask Blurred(int radius) const;
  // Grown by the radius (soft maximum), for outlines and halos.
  Mask Grown(double radius) const;
  // Left, top, right, bottom of the covered pixels.
  Box Ink() const;
};

struct Font {
  std::string face = "Arial";
  double points = 12;
  bool bold = false, italic = false;
};
inline Font Serif(double points) { return {"Times New Roman", points, true, true}; }
inline Font Sans(double points) { return {"Arial", points, true, false}; }
// The text's coverage, with a margin round it so that no glyph is cut.
Mask TextMask(const std::string& text, const Font& font);
// The largest size up to font.points whose ink fits the width.
Font FitWidth(const std::string& text, Font font, double width);

using Shader = std::function<Rgb(double, double)>;

// A picture in progress: premultiplied colour and opacity per pixel.
class Canvas {
public:
  Canvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  void Fill(const Shape& shape, Rgb colour, double opacity = 1.0);
  // The shader gives the colour at each pixel's centre.
  void Fill(const Shape& shape, const Shader& shader, double opacity = 1.0);
  // Paints through a mask placed with its top-left at (x, y).
  void Paint(const Mask& mask, int x, int y, const Shader& shader, double opacity = 1.0);
  void Paint(const Mask& mask, int x, int y, Rgb colour, double opacity = 1.0);
  // Text centred on (cx, cy) by its ink; returns the ink's box on the canvas.
  Box Text(const std::string& text, const Font& font, double cx, double cy, Rgb colour, double opacity = 1.0);
  // The same, but centred up and down by the ink of `line` rather than its own: words
  // drawn alike with one `line` share a baseline, whatever letters they have.
  Box TextOnLine(const std::string& text, const std::string& line, const Font& font, double cx, double cy, Rgb colour);
  // Lays another canvas over this one at (x, y).
  void Place(const Canvas& other, int x, int y, double opacity = 1.0);
  // Changes every pixel: the function gets the colour (not premultiplied) and opacity.
  void Adjust(const std::function<void(int, int, Rgb&, double&)>& change);
  // Keeps only the pixels inside the shape, at their covered fraction.
  void Clip(const Shape& shape);
  // The covered fraction per pixel of this canvas as a mask.
  Mask Opacity() const;
  Canvas Part(int left, int top, int width, int height) const;
  void ClearRect(int left, int top, int right, int bottom);
  Rgb ColourAt(int x, int y) const;
  double OpacityAt(int x, int y) const { return a_[Index(x, y)]; }
  // Lays the colour over one pixel at the given opacity; outside pixels are ignored.
  void Blend(int x, int y, Rgb colour, double alpha);

  // With a transparency plane, fully transparent pixels taking their neighbours'
  // colour so that filtered drawing shows no dark fringe.
  Bitmap Transparent() const;
  // Composed over a flat colour, without a transparency plane.
  Bitmap Over(Rgb background) const;

private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_, height_;
  std::vector<double> r_, g_, b_, a_;
};

// A colour that no pixel of the image has, for the key of an opaque picture.
std::uint32_t UnusedColour(const Bitmap& image, std::uint32_t preferred = 0xFF00FF);
// Moves every pixel of exactly that colour by one step, so a key of that colour
// set by the program later removes nothing.
void AvoidColour(Bitmap& image, std::uint32_t colour);

}  // namespace kit
