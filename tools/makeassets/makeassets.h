#pragma once
#include <filesystem>

// Each writes its files into the given folder and reports failure on stderr.
bool WritePictures(const std::filesystem::path& clpDir);
bool WriteSounds(const std::filesystem::path& wavDir);
// blotrix-N.png for N of 16, 32, 48, 64, 128 and 256, with transparency.
bool WriteIcons(const std::filesystem::path& iconDir);
