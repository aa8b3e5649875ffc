#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gfx/bitmap.h"

// A waypoint of a sprite's path: target position and depth, and the speed to get there.
struct PointSpeed {
  double x = 0, y = 0, z = 0, speed = 0;
};

// A sprite: a positioned, moving, animated set of frame images, or of sequences
// (child sprites) of which one is shown at a time.
class Sprite {
public:
  // Frame actions, applied when a frame's time is up.
  enum FrameAction : int { ActionNext = 0, ActionStop = 1, ActionDie = 2, ActionJump = 3,
                           ActionJumpStop = 4, ActionEvent = 5 };

  Sprite();
  explicit Sprite(const Sprite* source);  // a copy sharing the source's pixels
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;
  virtual ~Sprite();

  // Replaces the images with those of a .clp file.
  virtual bool Load(const std::string& path);
  // Replaces the images with copies sharing another sprite's pixels.
  virtual void CopyFrom(const Sprite* source);
  virtual void OnWaypoint(const PointSpeed&) {}
  virtual void OnPathDone(const PointSpeed&) {}
  virtual void OnFrameEvent(int, int) {}
  virtual void OnDeath() {}
  // Ageing and at most one animation step.
  virtual void Animate(int elapsed);
  virtual void OnFrameChanged() {}

  void ResetState();
  void ClearImages();
  Sprite* NewSequence();
  void AddFrame(std::unique_ptr<Bitmap> bitmap);
  void SetFrame(int frame, int sequence = -1);
  void SetFrameAction(int action, int p1, int p2, int frame, int sequence = 0);
  void SetFrameDelay(int delay, int sequence = -1);
  void SetColorKeyAll(std::int64_t key);

  bool HasFrames() const { return !frames.empty(); }
  bool HasSequences() const { return !sequences.empty(); }
  bool HasImages() const { return HasFrames() || HasSequences(); }
  // Sequence index * 1000 + frame index within it, or the frame index.
  int FrameId() const;

  int width = 0, height = 0;
  double x = 0, y = 0, z = 0;
  double vx = 0, vy = 0, vz = 0;
  int frameIndex = 0, frameCount = 0;
  int sequenceIndex = 0, sequenceCount = 0;
  bool visible = true, stopped = false, moving = true, blended = false;
  std::vector<std::unique_ptr<Bitmap>> frames;
  std::vector<std::unique_ptr<Sprite>> sequences;
  Sprite* parent = nullptr;
  // What the screen draws for this sprite, in order; entries are borrowed.
  std::vector<Bitmap*> displayed;
  bool forceRedraw = false;
  int life = -1;  // milliseconds; -1 unlimited, 0 dead
  int frameDelay = 100;

  // Drawn state, kept by the screen.
  // The image changed in place: the next dirty pass clears where the sprite was last
  // drawn and draws it again (frame ids are never negative).
  void MarkChanged() { lastFrameId = -1; }
  int lastX = 0, lastY = 0;
  bool lastVisible = false;
  int curX = 0, curY = 0, curZ = 0;
  int lastFrameId = 0;

  int frameTimer = 0;
  std::deque<PointSpeed> path;

private:
  void ShowImage(Bitmap* image);
  void GrowBounds(int w, int h);
  void ApplyFrameAction();
  Sprite& Owner() { return parent ? *parent : *this; }
};

// Why a picture file did not load, for the player: "not found" when there is no such
// file, "is damaged" when there is one.
const char* PictureFault(const std::string& path);
