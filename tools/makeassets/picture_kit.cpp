/*
 * Rasterises the pictures of makeassets. A Shape pairs an inside test with a bounding box. Shapes
 * are built from discs, ellipses, rectangles, polygons, strokes and polar outlines, and are
 * combined with Union, Subtract and Intersect, whose tests call the parts' tests. Canvas::Fill
 * samples a shape 4×4 times per pixel within its box and blends a shader's colour into planes of
 * premultiplied red, green, blue and alpha. Masks are coverage grids taken from text or from a
 * canvas's opacity; they can be blurred or grown and are painted through a shader. Random, Wobble,
 * Tear and the noise functions give seeded irregular edges, and Transparent or Over turn the
 * canvas into a Bitmap.
 */
#include "picture_kit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/font_spec.h"
#include "gfx/lettering.h"
#include "platform/headless_platform.h"

namespace kit {

namespace {

// Sixteen samples per pixel, so coverage comes in steps of 1/16.
constexpr int Samples = 4;  // per pixel and axis

// Covered fraction of the pixel (x, y) by the shape.
double Coverage(const Shape& shape, int x, int y) {
  int inside = 0;
  for (int j = 0; j < Samples; ++j) {
    for (int i = 0; i < Samples; ++i) {
      // Samples sit at the centres of a 4×4 grid of sub-cells, at offsets 0.125, 0.375, 0.625 and
      // 0.875.
      if (shape.inside(x + (i + 0.5) / Samples, y + (j + 0.5) / Samples)) ++inside;
    }
  }
  return static_cast<double>(inside) / (Samples * Samples);
}

Box Join(const Box& a, const Box& b) {
  // The box holding both; it also grows a box from an inverted starting box.
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Box Meet(const Box& a, const Box& b) {
  // The overlap of both; for boxes that don't meet, left exceeds right or top exceeds bottom.
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

double Interpolate(const std::vector<double>& points, double at) {
  // Needs at least two points. Clamping just below size - 1 keeps i + 1 inside the vector even at
  // the last point.
  const double clamped = std::clamp(at, 0.0, static_cast<double>(points.size() - 1) - 1e-9);
  const size_t i = static_cast<size_t>(clamped);
  const double t = clamped - i;
  // Smoothstep of the fraction, so the curve is flat at each point: t of 0.5 gives s of 0.5, and t
  // of 0.25 gives 0.15625.
  const double s = t * t * (3 - 2 * t);
  return points[i] * (1 - s) + points[i + 1] * s;
}

std::vector<double> RandomPoints(Random& random, size_t count) {
  std::vector<double> points(count);
  for (double& p : points) p = random.Range(-1, 1);
  return points;
}

// Rounds to the nearest integer and clamps, so -3 gives 0 and 300.4 gives 255.
std::uint8_t Byte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

// Splits 0xRRGGBB into channels from 0 to 255: 0x336699 gives 51, 102, 153.
Rgb Hex(std::uint32_t rgb) {
  return {static_cast<double>((rgb >> 16) & 0xFF), static_cast<double>((rgb >> 8) & 0xFF),
          static_cast<double>(rgb & 0xFF)};
}

// t of 0 gives a and t of 1 gives b; t is not clamped.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb Shade(Rgb c, double factor) {
  // Factors up to 1 darken by scaling. Above 1, factor - 1 is the share mixed towards white,
  // capped at full white: 1.25 moves a quarter of the way.
  if (factor <= 1) return {c.r * factor, c.g * factor, c.b * factor};
  return Mix(c, {255, 255, 255}, std::min(factor - 1, 1.0));
}

double Clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

double Smooth(double edge0, double edge1, double x) {
  // Smoothstep: 0 at or below edge0, 1 at or above edge1, eased in between.
  const double t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

std::uint32_t Random::Next() {
  // Xorshift steps on the 32-bit state; the result is the new state.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// The top 24 bits over 2^24 give a value in [0, 1) that never reaches 1.
double Random::Unit() { return (Next() >> 8) / 16777216.0; }

// The table has one more entry than its 2048 steps, so it covers a whole turn including its end,
// where every harmonic returns to its starting value.
Wobble::Wobble(Random& random, double strength, int lowest, int highest) : table_(2048 + 1) {
  for (int f = lowest; f <= highest; ++f) {
    // Each harmonic f gets a random strength divided by f^0.8, so higher frequencies wobble less,
    // and a random phase.
    const double amplitude = strength * random.Range(0.4, 1.0) / Pow(f, 0.8), phase = random.Range(0, 2 * Pi);
    for (size_t i = 0; i < table_.size(); ++i) {
      table_[i] += amplitude * Sin(f * (2 * Pi * i / (table_.size() - 1)) + phase);
    }
  }
}

double Wobble::At(double angle) const {
  const double turn = angle / (2 * Pi);
  // The angle is wrapped to a fraction of a turn, so -π/2 and 3π/2 read the same entry: 0.75 of a
  // turn is table position 1536.
  return Interpolate(table_, (turn - std::floor(turn)) * (table_.size() - 1));
}

// Three layers of random points, about 23, 5 and 1.7 units apart and weighted 0.6, 0.3 and 0.12,
// are summed and tabulated every Step along the length.
Tear::Tear(Random& random, double length, double amplitude) {
  // The +3 gives each layer at least three points, even for a very short length.
  const std::vector<double> coarse = RandomPoints(random, static_cast<size_t>(length / 23) + 3);
  const std::vector<double> fine = RandomPoints(random, static_cast<size_t>(length / 5) + 3);
  const std::vector<double> grain = RandomPoints(random, static_cast<size_t>(length / 1.7) + 3);
  table_.resize(static_cast<size_t>(length / Step) + 2);
  for (size_t i = 0; i < table_.size(); ++i) {
    const double t = i * Step;
    table_[i] = amplitude * (0.6 * Interpolate(coarse, t / 23) + 0.3 * Interpolate(fine, t / 5) +
                             0.12 * Interpolate(grain, t / 1.7));
  }
}

// t is in length units and is read at table position t/Step.
double Tear::At(double t) const { return Interpolate(table_, t / Step); }

double Grain(int x, int y, std::uint32_t seed) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Hashes the cell and seed to 16 bits scaled to [-1, 1]: 0 maps to -1 and 65535 maps to 1.
  return (h & 0xFFFF) / 32767.5 - 1;
}

// Value noise: Grain at the four corners of the grid cell of size scale that holds the point,
// blended with smoothstep weights along each axis.
double SmoothNoise(double x, double y, double scale, std::uint32_t seed) {
  const double u = x / scale, v = y / scale;
  const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
  const double fu = u - i, fv = v - j, su = fu * fu * (3 - 2 * fu), sv = fv * fv * (3 - 2 * fv);
  const double top = Grain(i, j, seed) * (1 - su) + Grain(i + 1, j, seed) * su;
  const double bottom = Grain(i, j + 1, seed) * (1 - su) + Grain(i + 1, j + 1, seed) * su;
  return top * (1 - sv) + bottom * sv;
}

Shape Disc(double cx, double cy, double r) {
  // The inequality is strict, so a point exactly on the rim is outside.
  return {[=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; },
          {cx - r, cy - r, cx + r, cy + r}};
}

Shape Ellipse(double cx, double cy, double rx, double ry) {
  return {[=](double x, double y) {
            const double u = (x - cx) / rx, v = (y - cy) / ry;
            return u * u + v * v < 1;
          },
          {cx - rx, cy - ry, cx + rx, cy + ry}};
}

Shape Ring(double cx, double cy, double inner, double outer) {
  // The ring keeps the outer disc's box.
  return Subtract(Disc(cx, cy, outer), Disc(cx, cy, inner));
}

// Outside the rectangle nothing counts. Inside it, dx and dy are how far the point lies beyond the
// centres of the inset corner circles; both are zero along the straight sides, so only the corners
// are rounded.
Shape RoundRect(double left, double top, double right, double bottom, double radius) {
  return {[=](double x, double y) {
            if (x < left || x > right || y < top || y > bottom) return false;
            const double dx = std::max({left + radius - x, 0.0, x - (right - radius)});
            const double dy = std::max({top + radius - y, 0.0, y - (bottom - radius)});
            return dx * dx + dy * dy <= radius * radius;
          },
          {left, top, right, bottom}};
}

Shape Polygon(std::vector<std::pair<double, double>> points) {
  // The box starts inverted, so the first point's Join sets it.
  Box box{1e9, 1e9, -1e9, -1e9};
  for (const auto& [x, y] : points) box = Join(box, {x, y, x, y});
  return {[points = std::move(points)](double x, double y) {
            bool inside = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
              const auto [xi, yi] = points[i];
              const auto [xj, yj] = points[j];
              // Even-odd rule: each edge that crosses the point's row to the right of the point
              // toggles inside. j trails i, so the last point joins back to the first.
              if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
            }
            return inside;
          },
          box};
}

Shape Stroke(double x0, double y0, double x1, double y1, double width) {
  // A capsule of the points within half the width of the segment. length2 has a floor, so a
  // zero-length stroke becomes a disc.
  const double r = width / 2, dx = x1 - x0, dy = y1 - y0, length2 = std::max(dx * dx + dy * dy, 1e-12);
  return {[=](double x, double y) {
            // t projects the point onto the segment, clamped to its ends so that the caps are
            // round.
            const double t = Clamp01(((x - x0) * dx + (y - y0) * dy) / length2);
            const double ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
            return ex * ex + ey * ey < r * r;
          },
          {std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r}};
}

Shape Polar(double cx, double cy, std::function<double(double)> radius, double maxRadius) {
  return {[=, radius = std::move(radius)](double x, double y) {
            const double dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
            // The radius function is called only within maxRadius, which also sets the box, so any
            // radius beyond it is cut off there.
            if (d2 > maxRadius * maxRadius) return false;
            const double r = radius(kit::Atan2(dy, dx));
            return d2 < r * r;
          },
          {cx - maxRadius, cy - maxRadius, cx + maxRadius, cy + maxRadius}};
}

Shape Union(Shape a, Shape b) {
  // The parts are moved into the lambda, so the union's test owns both shapes.
  const Box box = Join(a.box, b.box);
  return {[a = std::move(a), b = std::move(b)](double x, double y) { return a.inside(x, y) || b.inside(x, y); }, box};
}

Shape Subtract(Shape a, Shape b) {
  // Subtracting can't grow a shape, so the first shape's box is kept.
  const Box box = a.box;
  return {[a = std::move(a), b = std::move(b)](double x, double y) { return a.inside(x, y) && !b.inside(x, y); }, box};
}

Shape Intersect(Shape a, Shape b) {
  const Box box = Meet(a.box, b.box);
  return {[a = std::move(a), b = std::move(b)](double x, double y) { return a.inside(x, y) && b.inside(x, y); }, box};
}

Shape Whole(int width, int height) {
  // Inside everywhere, with a box bounded by the picture.
  return {[](double, double) { return true; }, {0, 0, static_cast<double>(width), static_cast<double>(height)}};
}

double Mask::At(int x, int y) const {
  // Outside the mask reads as no cover, which Blurred and Grown rely on at the edges.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return cover[static_cast<size_t>(y) * width + x];
}

// Four passes of a box blur of width 2·radius+1 alternate between horizontal and vertical, so each
// axis is blurred twice. Cover near the edges fades, because outside counts as zero. Each pass
// reads the previous pass's result, not the one being written.
Mask Mask::Blurred(int radius) const {
  Mask out = *this;
  const int n = 2 * radius + 1;
  for (int pass = 0; pass < 4; ++pass) {
    const bool horizontal = pass % 2 == 0;
    Mask next = out;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        double sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += horizontal ? out.At(x + k, y) : out.At(x, y + k);
        next.cover[static_cast<size_t>(y) * width + x] = sum / n;
      }
    }
    out = std::move(next);
  }
  return out;
}

// A soft dilation: each pixel takes the largest neighbour cover, weighted 1 within radius and
// falling to 0 at radius + 1. With radius 2, a full neighbour 2.5 away contributes 0.5.
Mask Mask::Grown(double radius) const {
  Mask out = *this;
  const int reach = static_cast<int>(std::ceil(radius)) + 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double best = 0;
      for (int j = -reach; j <= reach; ++j) {
        for (int i = -reach; i <= reach; ++i) {
          const double c = At(x + i, y + j);
          // A neighbour with no more cover than the best so far can't raise it, so its distance
          // isn't computed.
          if (c > best) best = std::max(best, c * Clamp01(radius + 1 - kit::Hypot(i, j)));
        }
      }
      out.cover[static_cast<size_t>(y) * width + x] = best;
    }
  }
  return out;
}

Box Mask::Ink() const {
  Box box{1e9, 1e9, -1e9, -1e9};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Pixels above 0.2 cover count as ink; a mask with none returns an empty Box.
      if (At(x, y) > 0.2) box = Join(box, {double(x), double(y), x + 1.0, y + 1.0});
    }
  }
  return box.left > box.right ? Box{} : box;
}

// The pictures' words are set by the platform's text renderer, which needs no display.
Lettering& Letters() {
  static platform::HeadlessPlatform machine;
  static Lettering lettering(machine);
  return lettering;
}

// Text is drawn white on black into a bitmap with a 12-pixel margin on each side, so cover is read
// from one channel: green of 128 gives 0.502.
Mask TextMask(const std::string& text, const Font& font) {
  constexpr int Margin = 12;
  FontSpec style;
  style.textColor = 0xFFFFFF;
  style.backColor = 0;
  style.style = (font.bold ? FontSpec::Bold : 0) | (font.italic ? FontSpec::Italic : 0);
  style.size = static_cast<int>(std::lround(font.points));
  // Copies at most one byte less than the field, which leaves its last byte as it was.
  std::strncpy(style.face, font.face.c_str(), sizeof style.face - 1);
  int w = 0, h = 0;
  Letters().Measure(text, style, w, h);
  Bitmap image;
  image.Allocate(w + 2 * Margin, h + 2 * Margin, 0);
  Letters().Draw(image, text, style, Margin, Margin + 1);  // text rows start one above the given y
  Mask mask{image.Width(), image.Height(), {}};
  mask.cover.resize(static_cast<size_t>(mask.width) * mask.height);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x)
      mask.cover[static_cast<size_t>(y) * mask.width + x] = ((image.GetPixel(x, y) >> 8) & 0xFF) / 255.0;
  }
  return mask;
}

// Lowers the size a point at a time until the measured ink fits. Once the size reaches 6 or below
// it stops, whether or not the text fits, so a 10-point font that never fits ends at 6.
Font FitWidth(const std::string& text, Font font, double width) {
  while (font.points > 6) {
    const Box ink = TextMask(text, font).Ink();
    if (ink.right - ink.left <= width) break;
    font.points -= 1;
  }
  return font;
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      r_(static_cast<size_t>(width) * height),
      g_(r_.size()),
      b_(r_.size()),
      a_(r_.size()) {}

void Canvas::Blend(int x, int y, Rgb c, double alpha) {
  // Off-canvas pixels and zero or negative alpha change nothing; alpha above 1 is capped.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
  const size_t i = Index(x, y);
  alpha = std::min(alpha, 1.0);
  r_[i] = c.r * alpha + r_[i] * (1 - alpha);
  g_[i] = c.g * alpha + g_[i] * (1 - alpha);
  b_[i] = c.b * alpha + b_[i] * (1 - alpha);
  // Source-over: an alpha of 0.5 over 0.5 gives 0.75.
  a_[i] = alpha + a_[i] * (1 - alpha);
}

void Canvas::Fill(const Shape& shape, Rgb colour, double opacity) {
  Fill(
      shape, [colour](double, double) { return colour; }, opacity);
}

void Canvas::Fill(const Shape& shape, const Shader& shader, double opacity) {
  // The box is widened to whole pixels plus one more column and row, then clamped to the canvas;
  // only pixels in that range are sampled.
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.box.left)));
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.box.top)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(shape.box.right)) + 1);
  const int y1 = std::min(height_, static_cast<int>(std::ceil(shape.box.bottom)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const double cover = Coverage(shape, x, y);
      // The shader is read at the pixel centre.
      if (cover > 0) Blend(x, y, shader(x + 0.5, y + 0.5), cover * opacity);
    }
  }
}

// The mask's top-left corner lands at (x, y), and the shader gets canvas coordinates.
void Canvas::Paint(const Mask& mask, int x, int y, const Shader& shader, double opacity) {
  for (int j = 0; j < mask.height; ++j) {
    for (int i = 0; i < mask.width; ++i) {
      const double cover = mask.At(i, j);
      if (cover > 0) Blend(x + i, y + j, shader(x + i + 0.5, y + j + 0.5), cover * opacity);
    }
  }
}

void Canvas::Paint(const Mask& mask, int x, int y, Rgb colour, double opacity) {
  Paint(
      mask, x, y, [colour](double, double) { return colour; }, opacity);
}

// Centres the text's ink box, not its margined mask, on (cx, cy) and returns where the ink landed.
Box Canvas::Text(const std::string& text, const Font& font, double cx, double cy, Rgb colour, double opacity) {
  const Mask mask = TextMask(text, font);
  const Box ink = mask.Ink();
  const int x = static_cast<int>(std::lround(cx - (ink.left + ink.right) / 2));
  const int y = static_cast<int>(std::lround(cy - (ink.top + ink.bottom) / 2));
  Paint(mask, x, y, colour, opacity);
  return {ink.left + x, ink.top + y, ink.right + x, ink.bottom + y};
}

// The text's own ink is centred horizontally and the ink of line vertically, so words drawn from
// the same line sit at the same height whatever their letters.
Box Canvas::TextOnLine(const std::string& text, const std::string& line, const Font& font, double cx, double cy,
                       Rgb colour) {
  const Mask mask = TextMask(text, font);
  const Box ink = mask.Ink(), lineInk = TextMask(line, font).Ink();
  const int x = static_cast<int>(std::lround(cx - (ink.left + ink.right) / 2));
  const int y = static_cast<int>(std::lround(cy - (lineInk.top + lineInk.bottom) / 2));
  Paint(mask, x, y, colour, 1.0);
  return {ink.left + x, ink.top + y, ink.right + x, ink.bottom + y};
}

void Canvas::Place(const Canvas& other, int x, int y, double opacity) {
  // other's colour is premultiplied, so scaling it by opacity matches the scaled alpha. Pixels
  // that fall off this canvas are skipped.
  for (int j = 0; j < other.height_; ++j) {
    for (int i = 0; i < other.width_; ++i) {
      const int tx = x + i, ty = y + j;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      const size_t s = other.Index(i, j), d = Index(tx, ty);
      const double a = other.a_[s] * opacity;
      r_[d] = other.r_[s] * opacity + r_[d] * (1 - a);
      g_[d] = other.g_[s] * opacity + g_[d] * (1 - a);
      b_[d] = other.b_[s] * opacity + b_[d] * (1 - a);
      a_[d] = a + a_[d] * (1 - a);
    }
  }
}

// The callback gets the colour without premultiplication, plus the alpha. Afterwards alpha is
// clamped to [0, 1] and the colour is premultiplied again.
void Canvas::Adjust(const std::function<void(int, int, Rgb&, double&)>& change) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const size_t i = Index(x, y);
      Rgb c = ColourAt(x, y);
      double a = a_[i];
      change(x, y, c, a);
      a = Clamp01(a);
      r_[i] = c.r * a;
      g_[i] = c.g * a;
      b_[i] = c.b * a;
      a_[i] = a;
    }
  }
}

void Canvas::Clip(const Shape& shape) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const size_t i = Index(x, y);
      // Fully transparent pixels are skipped, since scaling zero changes nothing.
      if (a_[i] == 0) continue;
      // Scaling all four premultiplied planes by cover keeps the colour and fades the pixel.
      const double cover = Coverage(shape, x, y);
      r_[i] *= cover;
      g_[i] *= cover;
      b_[i] *= cover;
      a_[i] *= cover;
    }
  }
}

// Copies the alpha plane into a mask of the canvas's size.
Mask Canvas::Opacity() const { return {width_, height_, a_}; }

// Source pixels outside the canvas stay transparent in the part.
Canvas Canvas::Part(int left, int top, int width, int height) const {
  Canvas part(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int sx = left + x, sy = top + y;
      if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
      const size_t s = Index(sx, sy), d = part.Index(x, y);
      part.r_[d] = r_[s];
      part.g_[d] = g_[s];
      part.b_[d] = b_[s];
      part.a_[d] = a_[s];
    }
  }
  return part;
}

// Right and bottom are exclusive, and the rectangle is clipped to the canvas.
void Canvas::ClearRect(int left, int top, int right, int bottom) {
  for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, width_); ++x) {
      const size_t i = Index(x, y);
      r_[i] = g_[i] = b_[i] = a_[i] = 0;
    }
  }
}

Rgb Canvas::ColourAt(int x, int y) const {
  const size_t i = Index(x, y);
  // Transparent pixels read as black; other pixels are divided by alpha to undo the
  // premultiplication.
  if (a_[i] <= 0) return {};
  return {r_[i] / a_[i], g_[i] / a_[i], b_[i] / a_[i]};
}

// Bytes are written blue, green, red, and the alpha row holds transparency, with 255 for fully
// see-through.
Bitmap Canvas::Transparent() const {
  Bitmap image;
  image.Allocate(width_, height_, 0);
  image.CreateTransparency();
  // Colours of see-through pixels spread in from their neighbours, a ring per pass.
  std::vector<Rgb> colour(a_.size());
  std::vector<bool> known(a_.size());
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const size_t i = Index(x, y);
      // A pixel whose alpha is at least half of one step in 255 keeps its own colour.
      known[i] = a_[i] >= 0.5 / 255;
      if (known[i]) colour[i] = ColourAt(x, y);
    }
  }
  // Six passes: an unknown pixel with known neighbours takes their average, so colour reaches six
  // pixels into the clear area. Writing to next limits each pass to one ring.
  for (int pass = 0; pass < 6; ++pass) {
    std::vector<bool> next = known;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (known[Index(x, y)]) continue;
        Rgb sum;
        int count = 0;
        for (int j = -1; j <= 1; ++j) {
          for (int i = -1; i <= 1; ++i) {
            const int nx = x + i, ny = y + j;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_ || !known[Index(nx, ny)]) continue;
            const Rgb& c = colour[Index(nx, ny)];
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
            ++count;
          }
        }
        if (count == 0) continue;
        colour[Index(x, y)] = {sum.r / count, sum.g / count, sum.b / count};
        next[Index(x, y)] = true;
      }
    }
    known = std::move(next);
  }
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* row = image.Row(y);
    std::uint8_t* alpha = image.AlphaRow(y);
    for (int x = 0; x < width_; ++x) {
      const size_t i = Index(x, y);
      row[3 * x] = Byte(colour[i].b);
      row[3 * x + 1] = Byte(colour[i].g);
      row[3 * x + 2] = Byte(colour[i].r);
      // Alpha of 1 gives 0, and alpha of 0 gives 255.
      alpha[x] = Byte((1 - a_[i]) * 255);
    }
  }
  return image;
}

// Premultiplied colour plus the background times the uncovered part: alpha of 0.25 over white adds
// 191.25 to each channel.
Bitmap Canvas::Over(Rgb background) const {
  Bitmap image;
  image.Allocate(width_, height_, 0);
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* row = image.Row(y);
    for (int x = 0; x < width_; ++x) {
      const size_t i = Index(x, y);
      const double rest = 1 - a_[i];
      row[3 * x] = Byte(b_[i] + background.b * rest);
      row[3 * x + 1] = Byte(g_[i] + background.g * rest);
      row[3 * x + 2] = Byte(r_[i] + background.r * rest);
    }
  }
  return image;
}

// One flag per 24-bit colour. The search counts up from preferred and wraps from 0xFFFFFF to 0.
std::uint32_t UnusedColour(const Bitmap& image, std::uint32_t preferred) {
  std::vector<bool> used(1u << 24);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) used[image.GetPixel(x, y)] = true;
  }
  std::uint32_t colour = preferred;
  while (used[colour]) colour = (colour + 1) & 0xFFFFFF;
  return colour;
}

void AvoidColour(Bitmap& image, std::uint32_t colour) {
  // Only the lowest byte moves, by one, and it moves down unless it is 0: 0x00FF00 becomes
  // 0x00FF01 and 0xFF00FF becomes 0xFF00FE, so no carry reaches the other bytes.
  const std::uint32_t nudged = (colour & 0xFF) == 0 ? colour + 1 : colour - 1;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.GetPixel(x, y) == colour) image.SetPixel(x, y, nudged);
    }
  }
}

}  // namespace kit
