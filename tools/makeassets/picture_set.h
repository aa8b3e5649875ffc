#pragma once
// Writing the picture files: where they go, and the shapes of file that the game's
// pictures come in (a still, a set of stills, looks of a control).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/assets.h"
#include "gfx/clp_writer.h"
#include "picture_kit.h"

class PictureSet {
public:
  explicit PictureSet(std::filesystem::path dir) : dir_(std::move(dir)) {}
  // Writes the file into the set's folder; a failure is reported on stderr and remembered.
  void Save(const asset::PictureFile& file, const ClpWriter& writer) { Save(file.path, writer); }
  // The same for a path in the game folder.
  void Save(std::string_view path, const ClpWriter& writer);
  bool Ok() const { return ok_; }

private:
  std::filesystem::path dir_;
  bool ok_ = true;
};

// A picture and the colour key its frame records need: none matters with a
// transparency plane; otherwise a colour the image lacks or the one keyed out.
struct Picture {
  Bitmap image;
  std::int64_t key = clp::KeyTopLeft;
};
// Soft edges for any background, through the transparency plane.
Picture SoftPicture(const kit::Canvas& canvas);
// Opaque; nothing keyed out, and no pixel of the colour (when given) that the game
// itself keys out of it later.
Picture SolidPicture(const kit::Canvas& canvas, kit::Rgb background, std::int64_t keyedLater = -1);
// Edges blended with the background they will sit on, the rest keyed out.
Picture KeyedPicture(const kit::Canvas& canvas, kit::Rgb background);
// A 1 x 1 keyed-out picture, for frames that are never drawn.
Picture EmptyPicture();

// Adds the picture as an image and a frame record of the current sequence.
void AddFrame(ClpWriter& writer, const Picture& picture, int action = Sprite::ActionNext, int p1 = 0, int p2 = 0);
// One picture that stays as it is.
ClpWriter Still(const Picture& picture);
// Pictures that a program shows one at a time with SetFrame: one sequence, each frame stopping.
ClpWriter Stills(const std::vector<Picture>& pictures);
// Looks of a control: one sequence per look, one frame each.
ClpWriter Looks(const std::vector<Picture>& looks);
