#pragma once
// What the field needs from the game directory: blotrix.cfg with its parameters and
// levels, and the pictures of its bodies and banners, whose sizes are the bodies'.

#include <cstdint>
#include <memory>

#include "data/assets.h"
#include "data/config_tree.h"
#include "data/game_folder.h"
#include "game/field.h"
#include "game/game_params.h"
#include "gfx/sprite.h"

struct FieldPictures {
  std::unique_ptr<Sprite> blot, eyedBlot, smallBlot, hostileBlot, movingEyedBlot, eraser, bonus;
  std::unique_ptr<Sprite> levelDone, levelBanner, startHint, lifeLost;
};

// Loads the pictures in the order the game always has, the coloured blots in the
// look given; a missing or damaged one ends the program naming it.
FieldPictures LoadFieldPictures(const GameFolder& folder, const asset::BlotLook& look = {});

// The bodies' sizes as the pictures have them. An eraser size's frames run from the
// one at rest to the lost-life frame that ends it.
BodyMeasures MeasureBodies(const FieldPictures& pictures);

// Reads blotrix.cfg into the tree and its parameters. A file that cannot be read, or
// a block of the parameters that lacks a key, throws a StartFailure saying so.
void LoadGameConfig(const GameFolder& folder, ConfigTree& config, GameParams& params);

// What a game is played on, as a recording names it: the levels and parameters of
// blotrix.cfg, the bodies' sizes from their pictures, and the fingerprint of them all.
struct LevelSet {
  ConfigTree config;
  GameParams params;
  BodyMeasures measures;
  std::uint64_t hash = 0;
};
// Throws a StartFailure as the loaders it uses do.
LevelSet LoadLevelSet(const GameFolder& folder);
