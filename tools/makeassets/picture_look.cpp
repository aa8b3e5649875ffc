/*
 * Draws the shared pieces of the pictures on a kit::Canvas: ink blots with their marks, eyes, the
 * rubber eraser, torn sheets and card tags. For a blot, StyleOf turns a colour number and palette
 * into a BlotStyle, InkOutline turns the splat's seed into a wobbled or spiked outline with
 * droplets, and DrawBlot fills that outline with a shader that lights each point as a domed drop
 * through ShadeDrop before DrawMark adds the inner symbol. The sheet and the tag first fill their
 * shape black on a scratch canvas, blur its opacity and paint it offset below as a shadow, then
 * fill the shape itself.
 */
#include "picture_look.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace look {

using kit::Hex;
using kit::Mix;
using kit::Rgb;
using kit::Shade;
using kit::Smooth;

namespace {

enum class Mark { None, Dot, Ring, Cross, Bar, Triangle, TwoDots };

// rimStrength and gloss are the weights of the rim and highlight mixes in ShadeDrop; star switches
// InkOutline to the spiked outline and is set only for crimson.
struct BlotStyle {
  Rgb body{}, rim{}, highlight{};
  double rimStrength = 0.6, gloss = 0.65;
  Mark mark = Mark::None;
  Rgb markColour{};
  bool star = false;
};

// The inks of the six colours and of crimson in each palette. The usual one is the
// look of the game; the others keep every pair of colours apart for a colour vision
// (red-green: the colours differ in lightness and along blue-yellow; blue-yellow: in
// lightness and along red-green) or, for high contrast, for every colour vision at
// once. Each colour keeps roughly its hue, so that the palettes still read alike.
struct PaletteInks {
  std::uint32_t colours[6];
  std::uint32_t crimson, crimsonRim, crimsonHighlight;
};
// Rows are picked by splat.palette in StyleOf; colours[i] is the ink of game colour i + 1.
constexpr PaletteInks Palettes[] = {
    {{0x2F5FD0, 0x2FA84F, 0xE8C21A, 0xE8731A, 0x8A3FC8, 0x1AB5C8}, 0xB01030, 0x5A0618, 0xFFC2CC},
    {{0xA45A7F, 0x01C48B, 0xC2EC22, 0xBF6608, 0x5076FD, 0x6EC7FC}, 0x6F0007, 0x380004, 0xF0B8B0},
    {{0x9010F7, 0x017421, 0xFBAA97, 0xE80006, 0x9788FF, 0x4DECBB}, 0x620F2B, 0x310816, 0xF0B8C0},
    {{0x8771FF, 0x848200, 0xFFE020, 0xFE6E98, 0x004B93, 0x68CEFF}, 0x700A0F, 0x380508, 0xF0B8B0},
};
// Marks[colour - 1] is the symbol of colour 1 to 6.
constexpr Mark Marks[] = {Mark::Dot, Mark::Ring, Mark::Cross, Mark::Bar, Mark::Triangle, Mark::TwoDots};

// How much light an ink gives back, 0 to 1.
double Luminance(Rgb c) {
  // The sRGB transfer curve, from a 0 to 255 channel to linear light; kit::Pow keeps the result
  // the same on every build.
  const auto linear = [](double v) {
    v /= 255;
    return v <= 0.04045 ? v / 12.92 : kit::Pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// Marks are dark on the light colours and light on the others.
bool LightColour(Rgb c) { return Luminance(c) > 0.33; }

// White, black and crimson have fixed inks and no mark. Colours 1 to 6 take the palette's ink, a
// rim at half its brightness, a highlight 85% toward white, and a mark that is dark on light inks
// (the body at 0.38, or 0.18 when bold) and light on dark ones (78%, or 95% when bold, toward
// white).
BlotStyle StyleOf(int colour, int palette, bool boldMark) {
  const Rgb white = Hex(0xFFFFFF);
  const PaletteInks& inks = Palettes[palette];
  switch (colour) {
    case WhiteBlot:
      return {.body = Hex(0xF8F7F2), .rim = Hex(0x84868E), .highlight = white, .rimStrength = 0.9, .gloss = 0.3};
    case BlackBlot:
      return {
          .body = Hex(0x1B1D28), .rim = Hex(0x05060A), .highlight = Hex(0x9DB4FF), .rimStrength = 0.7, .gloss = 0.5};
    case CrimsonBlot:
      return {.body = Hex(inks.crimson),
              .rim = Hex(inks.crimsonRim),
              .highlight = Hex(inks.crimsonHighlight),
              .rimStrength = 0.65,
              .gloss = 0.55,
              .star = true};
    default: break;
  }
  // Any other number, such as -1, is drawn as graphite; mark stays Mark::None, so DrawMark draws
  // nothing.
  if (colour < 1 || colour > 6) {
    return {.body = Hex(Graphite),
            .rim = Shade(Hex(Graphite), 0.5),
            .highlight = Hex(0xE4ECF4),
            .rimStrength = 0.6,
            .gloss = 0.5};
  }
  const Rgb body = Hex(inks.colours[colour - 1]);
  const bool light = LightColour(body);
  Rgb mark = light ? Shade(body, 0.38) : Mix(body, white, 0.78);
  if (boldMark) mark = light ? Shade(body, 0.18) : Mix(body, white, 0.95);
  // Positional, in BlotStyle's field order: body, rim, highlight, rimStrength, gloss, mark,
  // markColour; star stays false.
  return {body, Shade(body, 0.5), Mix(body, white, 0.85), 0.6, 0.7, Marks[colour - 1], mark};
}

struct Droplet {
  double x, y, r;
};

// The outline of one splat: body radius by angle, and droplets round it.
class InkOutline {
public:
  // Every value is drawn from random_ in a fixed order (the wobble's table, then spikes, spike
  // phase, droplet count, and three draws per droplet), so one seed always gives one outline;
  // reordering these draws changes every picture.
  InkOutline(const Splat& splat, bool star)
      : splat_(splat), star_(star), random_(splat.seed), wobble_(random_, star ? 0.05 : splat.wobble, 3, 11) {
    // Below(3) gives 0 to 2, so 9 to 11 spikes.
    spikes_ = 9 + random_.Below(3);
    spikePhase_ = random_.Range(0, 2 * kit::Pi);
    const int count = splat.droplets ? 2 + random_.Below(3) : 0;
    for (int i = 0; i < count; ++i) {
      const double angle = random_.Range(0, 2 * kit::Pi);
      const double r = splat.radius * random_.Range(0.08, 0.15) * splat.scale;
      // Capped at limit - r so the whole droplet disc stays within limit. With radius 10, scale 1
      // and fling 0, droplets have radius 0.8 to 1.5 at a distance of 10.8 to 12.2.
      const double distance =
          std::min(splat.radius * (random_.Range(1.08, 1.22) + splat.fling) * splat.scale, splat.limit - r);
      droplets_.push_back({splat.cx + distance * kit::Cos(angle), splat.cy + distance * kit::Sin(angle), r});
    }
  }

  // The argument spikes * angle / 2 makes |cos| peak spikes times per turn; its fifth power keeps
  // the peaks narrow, so the star's factor runs from 0.74 between spikes to 1.10 at their tips,
  // plus the wobble.
  double Radius(double angle) const {
    double r = 1 + wobble_.At(angle);
    if (star_)
      r = 0.74 + 0.36 * kit::Pow(std::fabs(kit::Cos(spikes_ * angle / 2 + spikePhase_)), 5) + wobble_.At(angle);
    return std::min(splat_.radius * splat_.scale * r, splat_.limit);
  }
  // Passed to Polar as maxRadius for the body; the droplets bring their own discs through Union.
  double Reach() const {
    return std::min(splat_.radius * splat_.scale * 1.6 + splat_.radius * splat_.fling, splat_.limit);
  }
  const std::vector<Droplet>& Droplets() const { return droplets_; }

  // The lambda keeps a pointer to this outline, so the outline must live while the shape is used;
  // DrawBlot keeps it alive through its Fill.
  kit::Shape Shape() const {
    kit::Shape shape = kit::Polar(
        splat_.cx, splat_.cy, [this](double a) { return Radius(a); }, Reach());
    for (const Droplet& d : droplets_) shape = kit::Union(shape, kit::Disc(d.x, d.y, d.r));
    return shape;
  }

private:
  Splat splat_;
  bool star_;
  // Must stay declared before wobble_: members are built in declaration order, and wobble_ draws
  // from random_ in the initializer list.
  kit::Random random_;
  kit::Wobble wobble_;
  int spikes_ = 9;
  double spikePhase_ = 0;
  std::vector<Droplet> droplets_;
};

// A wet drop lit from the upper left; (ux, uy) is the place relative to the drop's
// centre in units of its radius.
Rgb ShadeDrop(const BlotStyle& style, double ux, double uy) {
  // The point lies on a unit dome: t is its distance from the centre, clamped to 1 so points just
  // beyond the edge shade as the rim, and h is the dome's height there.
  const double t = std::min(kit::Hypot(ux, uy), 1.0);
  const double h = std::sqrt(std::max(0.0, 1 - t * t));
  // Flattening the normal's sideways part by 0.75 softens the shading toward the edge.
  const double nx = ux * 0.75, ny = uy * 0.75;
  const double norm = std::sqrt(nx * nx + ny * ny + h * h);
  // The light comes from the upper left and toward the viewer. At the centre h = 1, so light is
  // 0.66 and the body is shaded by 0.82 + 0.28 * 0.66, about 1.005.
  const double light = (-0.45 * nx - 0.6 * ny + 0.66 * h) / std::max(norm, 1e-9);
  Rgb c = Shade(style.body, 0.82 + 0.28 * light);
  c = Mix(c, style.rim, Smooth(0.7, 1.0, t) * style.rimStrength);
  // The highlight spot sits at (-0.34, -0.4) radii and fades out over 0.3 radii.
  const double spot = kit::Hypot(ux + 0.34, uy + 0.4);
  c = Mix(c, style.highlight, (1 - Smooth(0.0, 0.3, spot)) * style.gloss);
  return c;
}

void DrawMark(kit::Canvas& canvas, const Splat& splat, const BlotStyle& style, double opacity) {
  // r is the scaled body radius times markSize; the mark sits 0.04 r right of centre and markDrop
  // scaled radii below it.
  const double r = splat.radius * splat.scale * splat.markSize;
  const double cx = splat.cx + 0.04 * r, cy = splat.cy + splat.markDrop * splat.radius * splat.scale;
  // Every stroke and size has a pixel minimum so that marks on small blots stay visible.
  const double line = std::max((splat.boldMark ? 0.18 : 0.14) * r, 1.3);
  kit::Shape mark;
  switch (style.mark) {
    case Mark::None: return;
    case Mark::Dot: mark = kit::Disc(cx, cy, std::max(0.2 * r, 1.3)); break;
    case Mark::Ring: mark = kit::Ring(cx, cy, std::max(0.17 * r, 0.9), std::max(0.17 * r, 0.9) + line); break;
    case Mark::Cross:
      mark = kit::Union(kit::Stroke(cx - 0.25 * r, cy - 0.25 * r, cx + 0.25 * r, cy + 0.25 * r, line),
                        kit::Stroke(cx - 0.25 * r, cy + 0.25 * r, cx + 0.25 * r, cy - 0.25 * r, line));
      break;
    case Mark::Bar: mark = kit::Stroke(cx - 0.3 * r, cy, cx + 0.3 * r, cy, line * 1.2); break;
    case Mark::Triangle: {
      const double s = std::max(0.34 * r, 2.2);
      // An upward triangle with its corners on a circle of radius s about (cx, cy); 0.87 is close
      // to sin 60 degrees.
      mark = kit::Polygon({{cx, cy - s}, {cx + s * 0.87, cy + s * 0.5}, {cx - s * 0.87, cy + s * 0.5}});
      break;
    }
    case Mark::TwoDots: {
      const double d = std::max(0.2 * r, 1.4), dr = std::max(0.14 * r, 1.1);
      mark = kit::Union(kit::Disc(cx - d, cy, dr), kit::Disc(cx + d, cy, dr));
      break;
    }
  }
  canvas.Fill(mark, style.markColour, (splat.boldMark ? 1.0 : 0.92) * opacity);
}

}  // namespace

void DrawBlot(kit::Canvas& canvas, const Splat& splat, int colour) {
  const BlotStyle style = StyleOf(colour, splat.palette, splat.boldMark);
  const InkOutline outline(splat, style.star);
  const Rgb paper = Hex(FieldPaper);
  // Each pixel is scaled by the outline's radius at its own angle, so the lighting follows the
  // wobbled edge.
  auto shader = [&](double x, double y) {
    const double dx = x - splat.cx, dy = y - splat.cy;
    const double r = outline.Radius(kit::Atan2(dy, dx));
    Rgb c = ShadeDrop(style, dx / r, dy / r);
    // Inside the body the droplets are ignored. Outside it, a pixel within 0.7 beyond a droplet's
    // radius takes that droplet's shading; where droplets overlap, the last one in the list wins.
    if (kit::Hypot(dx, dy) > r) {
      for (const Droplet& d : outline.Droplets()) {
        if (kit::Hypot(x - d.x, y - d.y) < d.r + 0.7) c = ShadeDrop(style, (x - d.x) / d.r, (y - d.y) / d.r);
      }
    }
    return Mix(c, paper, splat.fade);
  };
  canvas.Fill(outline.Shape(), shader, splat.opacity);
  // The mark fades with the blot, scaled by 1 - fade.
  if (splat.marked) DrawMark(canvas, splat, style, splat.opacity * (1 - splat.fade));
}

bool DarkInk(int colour, int palette) { return Luminance(StyleOf(colour, palette, false).body) < 0.2; }

void DrawEyes(kit::Canvas& canvas, const Eyes& eyes) {
  const double s = eyes.size, gap = s * 1.05;
  // side is -1 for the left eye and 1 for the right; each sits 1.05 size from the centre.
  for (int side = -1; side <= 1; side += 2) {
    const double ex = eyes.cx + side * gap, ey = eyes.cy;
    const double line = std::max(s * 0.28, 1.0);
    // Squeezed eyes are chevrons whose tips point toward the middle, giving > <; they and the
    // nearly shut line skip everything else.
    if (eyes.squeezed) {
      const double w = s * 0.75, tip = ex - side * w;
      canvas.Fill(kit::Union(kit::Stroke(ex + side * w * 0.6, ey - s * 0.6, tip, ey, line),
                             kit::Stroke(tip, ey, ex + side * w * 0.6, ey + s * 0.6, line)),
                  eyes.brow);
      continue;
    }
    if (eyes.open <= 0.05) {
      canvas.Fill(kit::Stroke(ex - s * 0.8, ey + s * 0.1, ex + s * 0.8, ey + s * 0.1, line), eyes.brow);
      continue;
    }
    // ry shrinks with open and the eye's centre moves down by 0.6 s (1 - open), so the lid seems
    // to close from above. With s = 4 and open = 0.5: ry = 2 and cy = ey + 1.2.
    const double ry = s * eyes.open, cy = ey + s * (1 - eyes.open) * 0.6;
    // The fills run in order: a darker outline 0.6 larger, the white over it, the pupil clipped to
    // the white by Intersect, then the glint.
    canvas.Fill(kit::Ellipse(ex, cy, s * 0.82 + 0.6, ry + 0.6), Shade(eyes.brow, 0.8));
    canvas.Fill(kit::Ellipse(ex, cy, s * 0.82, ry), Hex(0xFBFBF6));
    const double px = ex + eyes.lookX * s * 0.34, py = cy + eyes.lookY * ry * 0.4;
    const kit::Shape eye = kit::Ellipse(ex, cy, s * 0.82, ry);
    canvas.Fill(kit::Intersect(kit::Disc(px, py, s * 0.46), eye), Hex(0x15151C));
    canvas.Fill(kit::Disc(px - s * 0.16, py - s * 0.18, std::max(s * 0.14, 0.6)), Hex(0xFFFFFF), 0.9);
    if (eyes.mean) {
      const double inner = ex - side * s * 0.9, outer = ex + side * s * 0.9;
      // The brow runs from high at the outer side to low at the inner side.
      canvas.Fill(kit::Stroke(outer, cy - ry * 1.25, inner, cy - ry * 0.55, line * 1.2), eyes.brow);
    }
  }
}

void DrawEraser(kit::Canvas& canvas, double x, double y, double diameter) {
  const double r = diameter / 2 - 0.4, cx = x + diameter / 2, cy = y + diameter / 2;
  const Rgb pink = Hex(0xF3A3B5), band = Hex(0x3F6FC6);
  // Seeded by the diameter alone, so erasers of one size get the same grain.
  kit::Random grain(static_cast<std::uint32_t>(diameter) * 7919u);
  std::vector<double> speckles(64 * 64);
  for (double& s : speckles) s = grain.Range(-1, 1);
  auto shader = [&](double px, double py) {
    const double ux = (px - cx) / r, uy = (py - cy) / r, t = std::min(kit::Hypot(ux, uy), 1.0);
    // The band covers the middle 0.4 radii of the height; lines within 0.03 of its borders are
    // darkened.
    const bool inBand = std::fabs(uy) < 0.2;
    Rgb c = inBand ? band : pink;
    // Rubber is matt: broad light from the upper left, a bevelled rim, fine grain.
    const double light = -0.35 * ux - 0.45 * uy;
    c = Shade(c, 0.93 + 0.16 * light);
    c = Mix(c, Shade(c, 0.62), Smooth(0.8, 1.0, t));
    // A faint bevel highlight near t = 0.84, only on the upper-left half where -ux - uy is
    // positive.
    c = Mix(c, Hex(0xFFFFFF), (1 - Smooth(0.0, 0.16, std::fabs(t - 0.84))) * 0.12 * std::max(0.0, -ux - uy));
    if (inBand && std::fabs(std::fabs(uy) - 0.2) < 0.03) c = Shade(c, 0.8);
    // The 64 by 64 speckle table is indexed by pixel position times 1.7, wrapped by & 63, so the
    // grain repeats about every 38 pixels.
    const int gx = static_cast<int>(px * 1.7) & 63, gy = static_cast<int>(py * 1.7) & 63;
    c = Shade(c, 1 + 0.035 * speckles[gy * 64 + gx]);
    // A used eraser: a faint graphite smudge on its lower right.
    const double smudge = 1 - Smooth(0.0, 0.55, kit::Hypot(ux - 0.35, uy - 0.5));
    return Mix(c, Hex(0x6A6A78), smudge * 0.22);
  };
  canvas.Fill(kit::Disc(cx, cy, r), shader);
}

void DrawTornSheet(kit::Canvas& canvas, const TornSheet& sheet) {
  kit::Random random(sheet.seed);
  const double w = sheet.width, h = sheet.height, base = sheet.tear * 0.5, swing = sheet.tear * 0.45;
  // The four curves are drawn from one Random in the order top, bottom, left, right; the seed
  // fixes all four.
  const kit::Tear top(random, w, swing), bottom(random, w, swing), left(random, h, swing), right(random, h, swing);
  // How far inside the sheet a point is, by the nearest torn side.
  auto depth = [=](double x, double y) {
    // Each side's edge lies base (half of tear) in from the rectangle, moved by its tear curve;
    // the least of the four distances in from those edges is the depth.
    return std::min(
        {x - (base + left.At(y)), (w - base + right.At(y)) - x, y - (base + top.At(x)), (h - base + bottom.At(x)) - y});
  };
  const kit::Shape paper{[=](double x, double y) { return depth(x, y) > 0; }, {0, 0, w, h}};

  kit::Canvas shadow(sheet.width, sheet.height);
  shadow.Fill(paper, Hex(0x000000));
  const kit::Mask soft = shadow.Opacity().Blurred(2);
  // The blurred silhouette is painted 1 right and 2 down at 0.45 opacity before the paper covers
  // its middle.
  canvas.Paint(soft, 1, 2, Hex(0x202020), 0.45);

  const Rgb fibre = Mix(sheet.paper, Hex(0xFFFFFF), 0.7);
  canvas.Fill(paper, [=](double x, double y) {
    const double d = depth(x, y);
    // Torn paper shows a bright fibrous rim, then a hint of shade, then the plain sheet.
    Rgb c = Mix(sheet.paper, Shade(sheet.paper, 0.95), 1 - Smooth(1.5, 4.5, d));
    // Within 0.3 to 1.6 of the edge the paper turns toward fibre (70% toward white); from 1.5 to
    // 4.5 it carries a slight 0.95 shade.
    return Mix(c, fibre, 1 - Smooth(0.3, 1.6, d));
  });
}

void DrawTag(kit::Canvas& canvas, const kit::Box& box, Rgb card, double lift) {
  const kit::Shape shape = kit::RoundRect(box.left, box.top, box.right, box.bottom, 3);
  kit::Canvas shadow(canvas.Width(), canvas.Height());
  shadow.Fill(shape, Hex(0x000000));
  // The shadow is the card's silhouette on a canvas of the full size, blurred by 1, offset by lift
  // right and 1.5 lift down, rounded to whole pixels.
  canvas.Paint(shadow.Opacity().Blurred(1), static_cast<int>(std::lround(lift)),
               static_cast<int>(std::lround(1.5 * lift)), Hex(0x1A1008), 0.5);
  const double height = box.bottom - box.top;
  canvas.Fill(shape, [&](double x, double y) {
    // edge is measured from the straight sides, not the rounded corners; within 1.4 of them the
    // card darkens toward 0.8, and it shades from 1.03 at the top to 0.97 at the bottom.
    const double edge = std::min({x - box.left, box.right - x, y - box.top, box.bottom - y});
    Rgb c = Shade(card, 1.03 - 0.06 * (y - box.top) / height);
    return Mix(c, Shade(card, 0.8), 1 - Smooth(0.0, 1.4, edge));
  });
}

}  // namespace look
