#pragma once
// Fingerprints of a field: of the state it stands in, which a recorded game keeps at
// regular moments so that playing it back shows where it went another way; and of
// what it plays on (levels, parameters, the bodies' sizes), which a recorded game
// needs to be the same.

#include <cstdint>

#include "data/config_tree.h"
#include "game/field.h"

std::uint64_t StateHash(const Field& field);
std::uint64_t LevelSetHash(ConfigTree config, const BodyMeasures& measures);
