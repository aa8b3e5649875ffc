/*
 * Reads one object kind's motion parameters from the configuration, and scales a velocity into
 * that kind's speed range.
 */
#include "game/body_params.h"

#include <algorithm>
#include <cmath>

#include "data/config_tree.h"

BodyParams ReadBodyParams(ConfigTree& config, const std::string& block) {
  bool missing = false;
  const auto read = [&](const char* suffix) {
    const double value = config.GetDouble(block + suffix, 0);
    // Once any key is absent the flag stays set, so all four keys are still read before the single
    // throw.
    missing = missing || config.missing != 0;
    return value;
  };
  BodyParams params;
  params.mass = read(".mass");
  params.coeff = read(".coeff");
  params.minspeed = read(".minspeed");
  params.maxspeed = read(".maxspeed");
  if (missing) throw FileException("error in config file \n wrong parameter name " + block);
  return params;
}

void ClampSpeed(double& vx, double& vy, const BodyParams& params) {
  // Squares are compared so that no root is taken in range. With minspeed 2 and maxspeed 8, (3, 4)
  // stays as it is, and (6, 8) has speed 10, scale 0.8, giving (4.8, 6.4).
  const double squared = vx * vx + vy * vy;
  double scale = 1;
  if (squared < params.minspeed * params.minspeed) {
    // The floor keeps a resting object from dividing by zero; it stays at rest.
    scale = params.minspeed / std::max(std::sqrt(squared), StillSpeed);
  } else if (squared > params.maxspeed * params.maxspeed) {
    scale = params.maxspeed / std::sqrt(squared);
  }
  vx *= scale;
  vy *= scale;
}
