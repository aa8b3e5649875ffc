#pragma once
// The game parameters of blotrix.cfg. Fields carry the names of their keys, but where a
// key uses an older word for a thing of the game: the comment names that key. The
// defaults are those of an absent key.

#include "game/body_params.h"

class ConfigTree;

struct GameParams {
  // The seven blocks, in the order they are read.
  BodyParams eraser;          // "hitter": the eraser steered with the mouse
  BodyParams eraserKeyboard;  // "hitterKBD": the eraser steered with the keyboard
  BodyParams smallBlot;       // "bullet"
  BodyParams blot;            // "ball": blots of the map (only coeff matters)
  BodyParams hostileBlot;     // "x"
  BodyParams eyedBlot;        // "y": eyed blots fixed in a cell (only coeff matters)
  BodyParams movingEyedBlot;  // "z"

  int gametype = 0;  // 1: a game with lives, lost through the bottom edge
  int lives = 3;
  int startwiden = 3;  // the eraser's vertical freedom at a start and after a lost life
  int pointsPerHostileBlot = 5;  // "pointsbyhinderbullet"
  int scoresbylivenovice = 10000;
  int scoresbyliveexpert = 15000;
  int scoresbylivemaster = 20000;
  int novicelevelbegin = 10000;
  int novicelevelend = 10000;
  int expertlevelbegin = 10000;
  int expertlevelend = 10000;
  int masterlevelbegin = 10000;
  int masterlevelend = 10000;
  double bonusFallSpeed = 1.0;  // "goodyspeed"
  int widenmax = 580;
  int widenstep = 0;
  int scoreplus = 0;
  double minslowdown = 0;  // default: the small blot block's minspeed
  double maxspeedup = 0;   // default: the small blot block's maxspeed
  double speedstep = 0;
  // "goody<kind>period": how long a timed bonus lasts.
  int massIncPeriod = 0;
  int massDecPeriod = 0;
  int adhesionPeriod = 0;
  int speedUpPeriod = 0;
  int slowDownPeriod = 0;
  int biggerPeriod = 0;
  int smallerPeriod = 0;
  int zeroidPeriod = 0;  // "goodyzerrox2period": both zeroid bonuses
  double massmin = 0;  // default: the eraser block's mass
  double massmax = 0;  // default: the eraser block's mass
  double massstep = 0;
  int delaybeforenext = 1000;
  int delaybeforestart = 1000;
};

// Reads the top-level keys into params; the blocks must have been read already, as
// some defaults come from them.
void ReadScalarParams(ConfigTree& config, GameParams& params);

// Reads the seven blocks and then the top-level keys into params; throws a
// FileException naming the first block that lacks a key, the blocks before it read.
void ReadGameParams(ConfigTree& config, GameParams& params);
