#pragma once
// The movers: the small blot the player keeps in play, hostile small blots and
// moving eyed blots.

#include "game/blot.h"

class Eraser;

// A small blot, guided with the eraser.
class SmallBlot : public Body {
public:
  // The circles overlap; merely touching does not count.
  bool Overlaps(const Body& other) const;

  // 0 degrees moves right, 90 up, -90 down.
  void SetSpeedAngle(double newSpeed, double degrees);
  // Remembers the velocity whose length Launch gives back.
  void SaveVelocity() { launchVx = vx, launchVy = vy; }
  void SetVelocity(double newVx, double newVy) { vx = newVx, vy = newVy; }
  // Leaves the eraser it is attached to at the remembered speed, straight away from
  // the eraser's centre. The caller detaches it.
  void Launch();
  void ClampSpeed() { ::ClampSpeed(vx, vy, params); }

  // Collisions (collide.cpp). Two movers that overlap are pushed apart and rebound
  // by their masses; true when they did.
  bool Collide(SmallBlot& other);
  // Keeps the mover inside the rectangle: 0 no edge, 1 a side or the top edge,
  // 2 the bottom edge. An attached small blot is left alone.
  int BounceInRect(int left, int top, int rectWidth, int rectHeight);
  bool InBottomCorner(int left, int top, int rectWidth, int rectHeight) const;

  int colour = White;
  double speed = 0, angle = 0;  // as last given to SetSpeedAngle
  double launchVx = 0, launchVy = 0;
  bool pinned = false;  // held in a bottom corner by the eraser during this step
  Eraser* attachedTo = nullptr;
};

// A coloured blot that moves over the clipboard on its own.
class HostileBlot : public SmallBlot {
public:
  int cellIndex = 0;
};

// A moving eyed blot: it has no colour and is never recoloured.
class MovingEyedBlot : public SmallBlot {
public:
  MovingEyedBlot() { colour = NoColour; }

  int cellIndex = 0;
};

inline bool Blot::Collide(SmallBlot& mover) const { return !stub && !FarApart(*this, mover) && Rebound(mover); }

inline bool EyedBlot::Collide(SmallBlot& mover) const { return !FarApart(*this, mover) && Rebound(mover); }
