#pragma once
// Blots of the level map and the eyed blots fixed in a cell. Every field object is a
// sprite that the game field moves itself, step by step, and meets the others as a
// circle of half its width.

#include "game/body_params.h"
#include "gfx/sprite.h"

class SmallBlot;
class Bonus;

// A colour is also the index of the picture sequence that shows it.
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

// The circle a field object is seen as.
struct Circle {
  double cx, cy, r;
};
Circle CircleOf(const Sprite& sprite);

// A blot of the level map, or an empty cell of it.
class Blot : public Sprite {
public:
  // Frames of every colour sequence: the change and removal frames play from
  // ChangeFrame to LastChangeFrame.
  static constexpr int ChangeFrame = 5;
  static constexpr int LastChangeFrame = 7;

  virtual int GetColour() const { return colour; }
  // The new colour counts at once; the picture follows when the change frames end.
  virtual void SetColour(int newColour);
  // Plays the change frames and then lets the sprite die.
  void StartRemoval();

  // Collisions (collide.cpp): the mover rebounds off this still blot when they
  // touch and close in; true when it did.
  virtual bool Collide(SmallBlot& mover);

  bool stub = false;        // an empty cell: no images, never shown, in no rule
  bool rowBreak = false;    // the grid starts a new row after this entry
  int colour = White;
  bool spreadMark = false;  // reached once by a colour spread; never cleared
  bool dying = false;       // playing its removal frames
  Bonus* bonus = nullptr;   // hidden here; owned by the field's bonus list
  BodyParams params;
};

// An eyed blot standing in an empty cell. Its pictures rest on RestFrame; the frames
// after it are its reaction to a hit.
class EyedBlot : public Blot {
public:
  static constexpr int RestFrame = 4;

  // As a blot's, but an eyed blot is never an empty cell and never moves.
  bool Collide(SmallBlot& mover) override;

  int cellIndex = 0;
};
