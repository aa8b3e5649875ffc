#include "makeassets.h"

bool WritePictures(const std::filesystem::path&) { return true; }
