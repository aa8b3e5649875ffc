#pragma once
// The motion parameters of one kind of field object, read from a block of the
// configuration ("hitter", "bullet", ...). Speeds are pixels per step.

#include <stdexcept>
#include <string>

class ConfigTree;

struct BodyParams {
  double mass = 0;      // weight between movers; for the eraser, its inertia in steps
  double coeff = 0;     // restitution; two bodies in contact use the mean of theirs
  double minspeed = 0;  // lowest speed after a rebound, and a mover's starting speed
  double maxspeed = 0;  // highest speed after a rebound, and the eraser's top speed
};

// A configuration block that lacks a key.
class FileException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads block.mass, .coeff, .minspeed and .maxspeed (each 0 when absent) and throws a
// FileException naming the block when any of them was absent.
BodyParams ReadBodyParams(ConfigTree& config, const std::string& block);

// Below this speed the clamp does not raise a velocity to the minimum: it only scales
// it as if it were this fast, so an object at rest stays (all but) at rest.
constexpr double StillSpeed = 0.0005;

// Brings the speed of (vx, vy) into [minspeed, maxspeed] without turning it. A speed
// of exactly a bound stays; a zero velocity stays zero.
void ClampSpeed(double& vx, double& vy, const BodyParams& params);
