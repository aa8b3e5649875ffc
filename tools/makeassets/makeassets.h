#pragma once
#include <filesystem>

// Each writes its files into the given folder and reports failure on stderr.
bool WritePictures(const std::filesystem::path& clpDir);
bool WriteSounds(const std::filesystem::path& wavDir);
