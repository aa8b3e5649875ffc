#include "makeassets.h"

bool WriteSounds(const std::filesystem::path&) { return true; }
