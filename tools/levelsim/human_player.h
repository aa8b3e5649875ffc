#pragma once
// A person at the mouse, as a model: they see the clipboard a reaction time late,
// judge where a falling small blot will come down with some error, and move the
// pointer there no faster than their hand goes, meeting it off centre so that it
// flies toward a blot they picked: one of its own colour where there is one. They
// ignore the bonuses. At the keys, the same person holds an arrow toward where they
// mean the eraser to be and lets go when it gets there, a little early or late.

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "sim_field.h"

struct HumanModel {
  // A person sees a change and starts to answer it about a quarter of a second later.
  int reactionMs = 250;
  // Where they put the eraser for a falling small blot is off by this much (one
  // standard deviation), drawn afresh for every fall. A small blot takes a second or
  // more to come down, time to home in on it: the hand ends within a few pixels of
  // where it meant to, a tenth of the eraser's width. The eraser's round shoulders
  // send a small blot met more than about a third of its width off centre sideways
  // rather than up, so a few of the larger errors cost the small blot.
  double aimErrorPx = 6;
  // The pointer crosses the clipboard in about half a second at most.
  double handSpeed = 1.2;  // pixels per millisecond

  // Steering with the arrow keys rather than the mouse, the keys moving the eraser so.
  bool keys = false;
  KeyboardSteering steering;
  // Letting go of a key to stop where one means is off by this much (one standard
  // deviation), drawn afresh for every press: a press in time with something seen
  // moving has about this spread.
  double keyTimingMs = 30;
};

class HumanPlayer {
public:
  HumanPlayer(const HumanModel& model, std::uint32_t seed);

  // Looks at the field as it was a reaction time ago, moves the pointer for this tick
  // and launches a waiting small blot once they noticed it. The eraser goes for the
  // pointer.
  Field::Input Play(SimField& field, int nowMs, int tickMs);

private:
  struct Seen {
    double cx, cy, vx, vy, r;
    int colour;
  };
  struct Moment {
    int timeMs;
    std::vector<Seen> smallBlots;
    bool waiting;
  };

  // The x where the eraser should meet the small blot they follow.
  double Aim(const Moment& seen, const Eraser& eraser, const SimField& field);
  // The hand stays low: the eraser keeps to the bottom of its room.
  Field::Input Pointer() const;
  // At the keys: holds an arrow toward the aim and lets go when the eraser gets there;
  // a press to put right where it stopped waits until they have seen it stop.
  Field::Input Keys(double aim, const Eraser& eraser, int nowMs, int tickMs);
  // The centre of a blot to send a small blot of that colour to.
  void PickTarget(const SimField& field, int colour);

  HumanModel model_;
  std::mt19937 random_;
  std::deque<Moment> memory_;
  double pointerX_ = 0;  // every play starts with the hand in the middle
  bool falling_ = false;  // the small blot they follow was coming down
  double error_ = 0;      // of this fall
  double targetX_ = 0, targetY_ = 0;
  int held_ = 0;            // the arrow held: -1 left, 1 right, 0 none
  double slipMs_ = 0;       // how late this press lets go
  double restX_ = 0;        // where the eraser was let go to stop
  int releasedMs_ = -1000000;
};
