#pragma once
// Blots of the level map, and the eyed blots fixed in a cell.

#include "game/body.h"

class SmallBlot;
class Bonus;

// The still body and the mover are too far apart to touch, as the rebound's own test
// finds it. Most pairs of a step are: this is the test's first half, inline.
inline bool FarApart(const Body& still, const Body& mover) {
  const Circle c = still.Round();
  const double half = mover.width * 0.5;
  const double gx = c.cx - (mover.x + half), gy = c.cy - (mover.y + half);
  const double squared = gx * gx + gy * gy, reach = c.r + half;
  return squared > reach * reach || squared == 0;
}

// The colours of blots and small blots; a colour is also the picture sequence that
// shows it.
enum BlotColour : int {
  NoColour = -1,  // moving eyed blots take part in no colour rule
  White = 0,      // takes the colour of what it hits
  Colour1 = 1,
  Colour2 = 2,
  Colour3 = 3,
  Colour4 = 4,
  Colour5 = 5,
  Colour6 = 6,
  Black = 7,    // a black small blot removes what it hits
  Crimson = 8,  // costs the points of the level; never removed by small blots
};

// A blot of the level map, or an empty cell of it. A removed blot becomes an empty
// cell where it stood, so the indices of the cells hold for the whole level.
class Blot : public Body {
public:
  // The mover rebounds off this still blot when they touch and close in; true when
  // it did (small_blot.h, collide.cpp).
  bool Collide(SmallBlot& mover) const;

  bool stub = false;        // an empty cell: in no rule
  bool rowBreak = false;    // the grid starts a new row after this entry
  int colour = White;
  bool spreadMark = false;  // reached once by a colour spread; never cleared
  Bonus* bonus = nullptr;   // hidden here; owned by the field's bonus list

private:
  bool Rebound(SmallBlot& mover) const;
};

// An eyed blot standing in an empty cell; it never moves.
class EyedBlot : public Body {
public:
  bool Collide(SmallBlot& mover) const;

  int cellIndex = 0;

private:
  bool Rebound(SmallBlot& mover) const;
};
