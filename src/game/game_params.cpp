/*
 * Fills GameParams from a configuration tree, each key with a fallback used when the key is
 * absent. ReadGameParams reads the per-kind body parameters under their own prefixes, then the
 * scalar values that tune scoring, skill ranges, bonus effects and timing.
 */
#include "game/game_params.h"

#include "data/config_tree.h"

void ReadScalarParams(ConfigTree& config, GameParams& p) {
  p.gametype = config.GetInt("gametype", 0);
  p.lives = config.GetInt("lives", 3);
  p.startwiden = config.GetInt("startwiden", 3);
  // Added through AddPoints, so multiplied by the current multiplier, each time a free mover
  // destroys a hostile small blot in HitHostile.
  p.pointsPerHostileBlot = config.GetInt("pointsbyhinderbullet", 5);
  p.scoresbylivenovice = config.GetInt("scoresbylivenovice", 10000);
  p.scoresbyliveexpert = config.GetInt("scoresbyliveexpert", 15000);
  p.scoresbylivemaster = config.GetInt("scoresbylivemaster", 20000);
  p.novicelevelbegin = config.GetInt("novicelevelbegin", 10000);
  p.novicelevelend = config.GetInt("novicelevelend", 10000);
  p.expertlevelbegin = config.GetInt("expertlevelbegin", 10000);
  p.expertlevelend = config.GetInt("expertlevelend", 10000);
  p.masterlevelbegin = config.GetInt("masterlevelbegin", 10000);
  p.masterlevelend = config.GetInt("masterlevelend", 10000);
  // Becomes the downward speed a bonus is given when its blot is removed and the bonus is
  // released.
  p.bonusFallSpeed = config.GetDouble("goodyspeed", 1.0);
  p.widenmax = config.GetInt("widenmax", 580);
  p.widenstep = config.GetInt("widenstep", 0);
  p.scoreplus = config.GetInt("scoreplus", 0);
  // The speed bonuses can't take the small blot outside its own range unless the
  // configuration says so.
  p.minslowdown = config.GetDouble("minslowdown", p.smallBlot.minspeed);
  p.maxspeedup = config.GetDouble("maxspeedup", p.smallBlot.maxspeed);
  p.speedstep = config.GetDouble("speedstep", 0.0);
  p.massIncPeriod = config.GetInt("goodymassincperiod", 0);
  p.massDecPeriod = config.GetInt("goodymassdecperiod", 0);
  p.adhesionPeriod = config.GetInt("goodyadhesionperiod", 0);
  p.speedUpPeriod = config.GetInt("goodyspeedupperiod", 0);
  p.slowDownPeriod = config.GetInt("goodyslowdownperiod", 0);
  p.biggerPeriod = config.GetInt("goodybiggerperiod", 0);
  p.smallerPeriod = config.GetInt("goodysmallerperiod", 0);
  // HurryZeroidEnd adds this period to the zerrox2 timer so that the zeroid effect ends at the
  // next step.
  p.zeroidPeriod = config.GetInt("goodyzerrox2period", 0);
  // The mouse eraser's mass, whatever the control mode.
  p.massmin = config.GetDouble("massmin", p.eraser.mass);
  p.massmax = config.GetDouble("massmax", p.eraser.mass);
  p.massstep = config.GetDouble("massstep", 0.0);
  p.delaybeforenext = config.GetInt("delaybeforenext", 1000);
  p.delaybeforestart = config.GetInt("delaybeforestart", 1000);
}

void ReadGameParams(ConfigTree& config, GameParams& params) {
  params.eraser = ReadBodyParams(config, "hitter");
  params.eraserKeyboard = ReadBodyParams(config, "hitterKBD");
  params.smallBlot = ReadBodyParams(config, "bullet");
  params.blot = ReadBodyParams(config, "ball");
  params.hostileBlot = ReadBodyParams(config, "x");
  params.eyedBlot = ReadBodyParams(config, "y");
  params.movingEyedBlot = ReadBodyParams(config, "z");
  // Comes last because the speed and mass fallbacks read params.smallBlot and params.eraser, which
  // must already hold the configured values.
  ReadScalarParams(config, params);
}
