// What the player handles: the eraser in its sizes with its lost-life crumbling,
// the bonus tokens, and the bonus icons of the help.
#include <cmath>
#include <vector>

#include "gfx/sprite.h"
#include "picture_look.h"
#include "picture_set.h"
#include "pictures.h"

namespace {

using kit::Hex;
using kit::Rgb;

// One eraser sequence is written per entry, in this order, so a size's index here is its sequence
// number. Each size is the side of a square canvas in pixels.
constexpr int EraserSizes[] = {44, 54, 64, 78, 96};  // the third is the normal one
// Counts the crumbling frames after the resting frame, so each size's sequence has nine frames.
constexpr int CrumbleFrames = 8;

// The canvas moved by (dx, dy) and shrunk by scale round (cx, cy), sampled bilinearly.
kit::Canvas Moved(const kit::Canvas& source, double scale, double cx, double cy, double dx, double dy, double opacity) {
  // Works backwards from each output pixel: its centre is shifted back by (dx, dy), enlarged by
  // 1/scale about (cx, cy) and turned into source pixel coordinates. The four source pixels around
  // that point are then mixed. With scale 1 and no shift, sx equals x and the copy is exact.
  kit::Canvas out(source.Width(), source.Height());
  for (int y = 0; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) {
      const double sx = (x + 0.5 - cx - dx) / scale + cx - 0.5, sy = (y + 0.5 - cy - dy) / scale + cy - 0.5;
      const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      double r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
          const int px = x0 + i, py = y0 + j;
          if (px < 0 || py < 0 || px >= source.Width() || py >= source.Height()) continue;
          // These are the bilinear weights, and the four of them sum to 1. A neighbour off the
          // canvas is skipped, so its share is lost and the picture's edges thin out.
          const double w = (i ? sx - x0 : 1 - (sx - x0)) * (j ? sy - y0 : 1 - (sy - y0));
          // Colours are weighted by opacity, so transparent neighbours add no colour. Dividing by
          // a later restores the colour, while a itself becomes the mixed opacity.
          const double pa = source.OpacityAt(px, py) * w;
          const Rgb c = source.ColourAt(px, py);
          r += c.r * pa, g += c.g * pa, b += c.b * pa, a += pa;
        }
      }
      // Where all four neighbours are transparent or off the canvas, a is 0 and the pixel stays
      // empty.
      if (a > 0) out.Blend(x, y, {r / a, g / a, b / a}, a * opacity);
    }
  }
  return out;
}

// A piece of the cracked eraser: its picture and the point it breaks away round.
struct Piece {
  // Starts as a full copy of the eraser and is then clipped to the piece's cell. All pieces
  // therefore share the eraser's coordinates and are placed at (0, 0).
  kit::Canvas picture;
  // (x, y) is the piece's seed, which is also the point it shrinks round. drift scales how far it
  // travels.
  double x, y, drift;
};

// The eraser cracked into pieces: each piece is the part nearer its seed than any
// other, the distances roughened a little so that the cracks run jagged.
std::vector<Piece> Cracked(const kit::Canvas& whole, int size, kit::Random& random) {
  const double c = size / 2.0;
  std::vector<Piece> pieces;
  for (int i = 0; i < 8; ++i) {
    // Eight seeds, one per eighth of a turn, each jittered by up to 0.3 radians and set 30 to 70
    // per cent of the half-size from the centre. For size 64 that is 9.6 to 22.4 pixels out.
    const double angle = 2 * kit::Pi * i / 8 + random.Range(-0.3, 0.3), d = c * random.Range(0.3, 0.7);
    pieces.push_back({whole, c + d * kit::Cos(angle), c + d * kit::Sin(angle), random.Range(0.6, 1.4)});
  }
  auto distance = [](double x, double y, const Piece& piece) {
    return kit::Hypot(x - piece.x, y - piece.y) + 1.2 * kit::SmoothNoise(x, y, 2.5, 5);
  };
  for (size_t i = 0; i < pieces.size(); ++i) {
    const kit::Shape cell{[&, i](double x, double y) {
                            // A point stays in piece i only if every other seed is at least 0.6
                            // farther away than seed i. Points within that margin of a border
                            // belong to no piece and stay transparent.
                            const double own = distance(x, y, pieces[i]) + 0.6;  // a hairline gap
                            for (size_t j = 0; j < pieces.size(); ++j) {
                              if (j != i && distance(x, y, pieces[j]) < own) return false;
                            }
                            return true;
                          },
                          {0, 0, double(size), double(size)}};
    // The cell's bounds cover the whole canvas, so only the nearness test decides what remains.
    pieces[i].picture.Clip(cell);
  }
  return pieces;
}

// The pieces falling apart, shrinking and fading into crumbs as p goes from 0 to 1.
kit::Canvas Crumbled(const std::vector<Piece>& pieces, int size, double p, kit::Random& random) {
  // q stays 0 for the first tenth of p and reaches 1 at p = 1. The first frame (p = 0.125) gives q
  // ≈ 0.028, so the pieces barely move.
  const double c = size / 2.0, q = std::max(0.0, p - 0.1) / 0.9;
  kit::Canvas out(size, size);
  for (const Piece& piece : pieces) {
    // Both grow with q squared, so the motion starts slowly and speeds up. spread pushes each
    // piece away from the centre in proportion to its seed's offset, and fall drops it by up to
    // 0.45 of the half-size times drift.
    const double spread = 0.35 * q * q * piece.drift, fall = 0.45 * c * q * q * piece.drift;
    // Each piece shrinks round its own seed from scale 1 to 0.3, while its opacity falls from 1 to
    // 0.1.
    out.Place(Moved(piece.picture, 1 - 0.7 * kit::Pow(q, 1.3), piece.x, piece.y, (piece.x - c) * spread,
                    (piece.y - c) * spread + fall, 1 - 0.9 * q * q),
              0, 0);
  }
  // 22 × 0.125 = 2.75 gives 2 crumbs in the first frame, and the last frame has 22.
  const int crumbs = static_cast<int>(22 * p);
  for (int i = 0; i < crumbs; ++i) {
    // Every frame starts from the same seed, so earlier crumbs come back in the same place and
    // colour, with later frames only adding more. The 0.3·c·p term makes them all sink as p grows.
    const double angle = random.Range(0, 2 * kit::Pi), d = c * random.Range(0.2, 0.9);
    const Rgb colour = random.Below(4) == 0 ? Hex(0x3F6FC6) : Hex(0xE994A8);
    out.Fill(kit::Disc(c + d * kit::Cos(angle), c + d * kit::Sin(angle) * 0.7 + 0.3 * c * p, random.Range(0.6, 1.5)),
             colour, 0.9 * (1 - 0.5 * p));
  }
  return out;
}

// One sequence per size: at rest, then cracking and crumbling away, the last frame dying.
void WriteErasers(PictureSet& set) {
  ClpWriter writer;
  for (int size : EraserSizes) {
    writer.NewSequence();
    kit::Canvas whole(size, size);
    look::DrawEraser(whole, 0, 0, size);
    AddFrame(writer, SoftPicture(whole), Sprite::ActionStop);
    // Derived from the size alone (64 gives 1991), so the same cracks come out on every run.
    kit::Random random(static_cast<std::uint32_t>(size) * 31u + 7u);
    const std::vector<Piece> pieces = Cracked(whole, size, random);
    for (int f = 1; f <= CrumbleFrames; ++f) {
      // Reseeded identically for every frame, so the crumbs stay put from frame to frame instead
      // of jumping about.
      kit::Random crumbs(static_cast<std::uint32_t>(size) * 31u + 7u);
      // p runs from 1/8 to 1. The last frame is marked to die and the others to go on.
      AddFrame(writer, SoftPicture(Crumbled(pieces, size, static_cast<double>(f) / CrumbleFrames, crumbs)),
               f == CrumbleFrames ? Sprite::ActionDie : Sprite::ActionNext);
    }
  }
  set.Save(asset::Of(asset::Picture::Eraser), writer);
}

// ---- Bonuses ---------------------------------------------------------------

constexpr int BonusKinds = 17;
constexpr bool GoodBonus[BonusKinds] = {true, true, false, true, false, false, true, true, false,
                                        true, true, false, true, false, true,  true, false};

kit::Shape Arrow(double x0, double y0, double x1, double y1, double width) {
  // The two ends must differ, since the direction is found by dividing by the length.
  const double dx = x1 - x0, dy = y1 - y0, length = kit::Hypot(dx, dy), ux = dx / length, uy = dy / length;
  // The head is 2.2 stroke widths long. The shaft stops at its base (bx, by), and the head's base
  // is 0.8 head lengths wide on each side.
  const double head = width * 2.2;
  const double bx = x1 - ux * head, by = y1 - uy * head;
  return kit::Union(kit::Stroke(x0, y0, bx, by, width), kit::Polygon({{x1 + ux * 0.5, y1 + uy * 0.5},
                                                                      {bx - uy * head * 0.8, by + ux * head * 0.8},
                                                                      {bx + uy * head * 0.8, by - ux * head * 0.8}}));
}

// The symbol of a bonus kind within a circle of radius r round (cx, cy).
void DrawSymbol(kit::Canvas& canvas, int kind, double cx, double cy, double r, Rgb ink) {
  // Stroke width is a fifth of the symbol's radius.
  const double w = r * 0.2;
  auto text = [&](const char* words, double points) { canvas.Text(words, kit::Sans(points), cx, cy, ink); };
  switch (kind) {
    case 0:  // two more small blots
      canvas.Fill(kit::Union(kit::Stroke(cx - r * 0.62, cy, cx - r * 0.18, cy, w),
                             kit::Stroke(cx - r * 0.4, cy - r * 0.22, cx - r * 0.4, cy + r * 0.22, w)),
                  ink);
      look::DrawBlot(
          canvas,
          {.cx = cx + r * 0.28, .cy = cy - r * 0.3, .radius = r * 0.26, .seed = 5, .marked = false, .droplets = false},
          1);
      look::DrawBlot(
          canvas,
          {.cx = cx + r * 0.32, .cy = cy + r * 0.32, .radius = r * 0.26, .seed = 6, .marked = false, .droplets = false},
          1);
      break;
    case 1:
      canvas.Fill(
          kit::Union(Arrow(cx, cy - r * 0.1, cx, cy - r * 0.7, w), Arrow(cx, cy + r * 0.1, cx, cy + r * 0.7, w)), ink);
      break;
    case 2:
      canvas.Fill(
          kit::Union(Arrow(cx, cy - r * 0.75, cx, cy - r * 0.12, w), Arrow(cx, cy + r * 0.75, cx, cy + r * 0.12, w)),
          ink);
      break;
    // Kinds 3 and 4 share the figures and the horizontal bar; only kind 3 adds the vertical stroke
    // that turns the bar into a plus.
    case 3:  // +100: the sign over the figures, which fill the token's width
    case 4:
      canvas.Text("100", kit::Sans(r * 0.62), cx, cy + r * 0.22, ink);
      canvas.Fill(kit::Stroke(cx - r * 0.22, cy - r * 0.42, cx + r * 0.22, cy - r * 0.42, w * 0.7), ink);
      if (kind == 3) canvas.Fill(kit::Stroke(cx, cy - r * 0.64, cx, cy - r * 0.2, w * 0.7), ink);
      break;
    case 5:  // a weight
      canvas.Fill(kit::Union(kit::Polygon({{cx - r * 0.38, cy - r * 0.2},
                                           {cx + r * 0.38, cy - r * 0.2},
                                           {cx + r * 0.58, cy + r * 0.55},
                                           {cx - r * 0.58, cy + r * 0.55}}),
                             kit::Ring(cx, cy - r * 0.38, r * 0.12, r * 0.26)),
                  ink);
      break;
    case 6:  // a feather
      canvas.Fill(
          kit::Polar(
              cx, cy, [r](double a) { return r * 0.62 / std::sqrt(1 + 5.5 * kit::Pow(kit::Sin(a + kit::Pi / 4), 2)); },
              r),
          Hex(0x9FB4CC));
      canvas.Fill(kit::Stroke(cx - r * 0.6, cy + r * 0.6, cx + r * 0.42, cy - r * 0.42, w * 0.55), ink);
      break;
    case 7:  // a drop of glue
      canvas.Fill(kit::Union(kit::Disc(cx, cy + r * 0.2, r * 0.38),
                             kit::Polygon(
                                 {{cx, cy - r * 0.7}, {cx + r * 0.34, cy + r * 0.05}, {cx - r * 0.34, cy + r * 0.05}})),
                  Hex(0x6FA3D6));
      canvas.Fill(kit::Disc(cx - r * 0.13, cy + r * 0.1, r * 0.1), Hex(0xFFFFFF));
      break;
    case 8:  // fast
      canvas.Fill(kit::Union(Arrow(cx - r * 0.15, cy, cx + r * 0.7, cy, w),
                             kit::Union(kit::Stroke(cx - r * 0.7, cy - r * 0.3, cx - r * 0.3, cy - r * 0.3, w * 0.6),
                                        kit::Stroke(cx - r * 0.7, cy + r * 0.3, cx - r * 0.3, cy + r * 0.3, w * 0.6))),
                  ink);
      break;
    case 9:  // slow
      canvas.Fill(kit::Union(Arrow(cx - r * 0.2, cy, cx + r * 0.45, cy, w),
                             kit::Stroke(cx - r * 0.5, cy - r * 0.38, cx - r * 0.5, cy + r * 0.38, w)),
                  ink);
      break;
    case 10:  // a heart
      canvas.Fill(
          kit::Union(
              kit::Union(kit::Disc(cx - r * 0.25, cy - r * 0.15, r * 0.3),
                         kit::Disc(cx + r * 0.25, cy - r * 0.15, r * 0.3)),
              kit::Polygon({{cx - r * 0.53, cy - r * 0.05}, {cx + r * 0.53, cy - r * 0.05}, {cx, cy + r * 0.62}})),
          Hex(0xD8283C));
      break;
    case 11:  // a skull
      canvas.Fill(kit::Union(kit::Disc(cx, cy - r * 0.12, r * 0.5),
                             kit::RoundRect(cx - r * 0.28, cy + r * 0.1, cx + r * 0.28, cy + r * 0.58, r * 0.1)),
                  ink);
      canvas.Fill(
          kit::Union(kit::Disc(cx - r * 0.2, cy - r * 0.1, r * 0.15), kit::Disc(cx + r * 0.2, cy - r * 0.1, r * 0.15)),
          Hex(0xFBF8EE));
      canvas.Fill(kit::Union(kit::Stroke(cx - r * 0.1, cy + r * 0.38, cx - r * 0.1, cy + r * 0.6, w * 0.4),
                             kit::Stroke(cx + r * 0.1, cy + r * 0.38, cx + r * 0.1, cy + r * 0.6, w * 0.4)),
                  Hex(0xFBF8EE));
      break;
    case 12:
      canvas.Fill(
          kit::Union(Arrow(cx - r * 0.08, cy, cx - r * 0.72, cy, w), Arrow(cx + r * 0.08, cy, cx + r * 0.72, cy, w)),
          ink);
      break;
    case 13:
      canvas.Fill(
          kit::Union(Arrow(cx - r * 0.78, cy, cx - r * 0.1, cy, w), Arrow(cx + r * 0.78, cy, cx + r * 0.1, cy, w)),
          ink);
      break;
    case 14: text("x2", r * 0.85); break;
    case 15: text("x4", r * 0.85); break;
    // Kind 16, the last, draws the single figure at a larger size.
    default: text("0", r * 1.0); break;
  }
}

// A round paper token with a green (good) or red (bad) edge and the kind's symbol.
kit::Canvas BonusToken(int kind, int size) {
  kit::Canvas canvas(size, size);
  // For size 26, c = 12.5 and r = 11.5, which leaves room at the edge for the shadow's offset.
  const double c = size / 2.0 - 0.5, r = size / 2.0 - 1.5;
  const Rgb edge = Hex(GoodBonus[kind] ? 0x2E9E48 : 0xC8283A);
  // A faint shadow disc, moved 0.8 right and 1.2 down.
  canvas.Fill(kit::Disc(c + 0.8, c + 1.2, r), Hex(0x303030), 0.25);
  canvas.Fill(kit::Disc(c, c, r), [&](double x, double y) {
    const double t = kit::Hypot(x - c, y - c) / r;
    // The face is lighter toward the top left and darker toward the bottom right, by up to about
    // 11 per cent at the rim along that diagonal.
    const Rgb face = kit::Shade(Hex(0xFBF8EE), 1.0 - 0.08 * ((x - c) + (y - c)) / r);
    // The outer fifth of the radius is the edge ring, shaded from 1.3 at the top to 0.8 at the
    // bottom.
    return t > 0.8 ? kit::Shade(edge, 1.05 - 0.25 * (y - c) / r) : face;
  });
  // The symbol's radius, 0.8r, matches the inside of the edge ring, so symbols drawn within it
  // stay on the paper face.
  DrawSymbol(canvas, kind, c, c, r * 0.8, Hex(look::BlueBlackInk));
  return canvas;
}

void WriteBonuses(PictureSet& set) {
  ClpWriter writer;
  for (int kind = 0; kind < BonusKinds; ++kind) {
    writer.NewSequence();
    // Each kind is a one-frame sequence that stops, so the kind's number is its sequence index.
    AddFrame(writer, SoftPicture(BonusToken(kind, 26)), Sprite::ActionStop);
  }
  set.Save(asset::Of(asset::Picture::Bonuses), writer);
}

// The help lists the bonuses with an empty line after the ninth; its frame stays empty.
void WriteBonusIcons(PictureSet& set) {
  std::vector<Picture> icons;
  for (int kind = 0; kind < BonusKinds; ++kind) {
    // The inserted empty frame makes 18 frames: kinds 0 to 8 keep their numbers as frames, and
    // each later kind sits one frame further on.
    if (kind == 9) icons.push_back(EmptyPicture());
    icons.push_back(KeyedPicture(BonusToken(kind, 26), Hex(look::SheetPaper)));
  }
  set.Save(asset::Of(asset::Picture::BonusIcons), Stills(icons));
}

}  // namespace

// Writes the eraser sequences, the bonus tokens and the help's bonus icons, each to its own
// picture file.
void WritePlayPictures(PictureSet& set) {
  WriteErasers(set);
  WriteBonuses(set);
  WriteBonusIcons(set);
}
