/*
 * Checks how Sprite animates: frame actions, timing, range checks, life and copying. Frames are
 * built in memory, and SetFrameAction puts an action and its two parameters on a given frame and
 * sequence. An action takes effect when its frame's delay runs out, so each Animate(100) moves on
 * by at most one frame.
 */
#include "gfx/sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A sprite that records the notifications it gets.
class ProbeSprite : public Sprite {
public:
  // The overrides record each call in order, so a test can compare the log.
  void OnDeath() override { log.push_back("death"); }
  void OnFrameEvent(int p1, int p2) override {
    log.push_back("event " + std::to_string(p1) + " " + std::to_string(p2));
  }
  std::vector<std::string> log;
};

std::unique_ptr<Bitmap> Image(std::uint32_t color) {
  auto image = std::make_unique<Bitmap>();
  // 4 x 4 frames, in a colour that differs by index.
  image->Allocate(4, 4, color);
  return image;
}

void AddFrames(Sprite& sprite, int count) {
  for (int i = 0; i < count; ++i) sprite.AddFrame(Image(0x101010 * i));
}

// A sprite of `sequences` sequences of `frames` frames each.
void BuildSequences(Sprite& sprite, int sequences, int frames) {
  for (int s = 0; s < sequences; ++s) AddFrames(*sprite.NewSequence(), frames);
}

TEST(SpriteTest, StopOnTheLastFramePlaysOnceAndStays) {
  Sprite sprite;
  AddFrames(sprite, 3);
  // Stop on frame 2. The sprite reaches that frame on the second tick, keeps it from then on, and
  // has stopped set.
  sprite.SetFrameAction(Sprite::ActionStop, 0, 0, 2);
  std::string shown;
  for (int tick = 0; tick < 5; ++tick) {
    sprite.Animate(100);
    shown += std::to_string(sprite.frameIndex);
  }
  EXPECT_EQ(shown, "12222");
  EXPECT_TRUE(sprite.stopped);
}

TEST(SpriteTest, DieOnALastFrameKillsTheParentAfterOneFrameDelay) {
  ProbeSprite sprite;
  BuildSequences(sprite, 2, 2);
  // Die on the last frame of sequence 1; SetFrame takes the frame first, then the sequence.
  sprite.SetFrameAction(Sprite::ActionDie, 0, 0, 1, 1);
  sprite.SetFrame(0, 1);
  sprite.Animate(100);
  EXPECT_EQ(sprite.sequences[1]->frameIndex, 1);
  sprite.Animate(99);
  // life is still -1 one millisecond before the delay ends. Death comes only after the last frame
  // has had its full 100.
  EXPECT_EQ(sprite.life, -1) << "the last frame is shown for a whole frame delay";
  sprite.Animate(1);
  EXPECT_EQ(sprite.life, 0);
  EXPECT_EQ(sprite.log, std::vector<std::string>{"death"});
}

TEST(SpriteTest, ALateTickAdvancesOneFrameAndRestartsTheTimer) {
  Sprite sprite;
  AddFrames(sprite, 4);
  // A 250 ms tick moves on only one frame and resets the timer to 0 rather than carrying the 150
  // over.
  sprite.Animate(250);
  EXPECT_EQ(sprite.frameIndex, 1);
  EXPECT_EQ(sprite.frameTimer, 0);
  sprite.Animate(99);
  EXPECT_EQ(sprite.frameIndex, 1);
}

TEST(SpriteTest, OutOfRangeFramesAndSequencesShowTheFirst) {
  Sprite frames;
  AddFrames(frames, 5);
  frames.SetFrame(3);
  frames.SetFrame(7);
  EXPECT_EQ(frames.frameIndex, 0);
  EXPECT_EQ(frames.displayed.front(), frames.frames[0].get());
  frames.SetFrame(-2);
  EXPECT_EQ(frames.frameIndex, 0);

  Sprite sequences;
  BuildSequences(sequences, 3, 2);
  sequences.SetFrame(1, 2);
  EXPECT_EQ(sequences.sequenceIndex, 2);
  sequences.SetFrame(1, 9);
  // An out-of-range sequence falls back to sequence 0 but keeps the requested frame 1.
  EXPECT_EQ(sequences.sequenceIndex, 0);
  EXPECT_EQ(sequences.frameIndex, 1);
  EXPECT_EQ(sequences.displayed.front(), sequences.sequences[0]->frames[1].get());
}

// The blots of the game change colour this way: the last change frame jumps to
// another sequence.
TEST(SpriteTest, JumpToAnotherSequenceAndEventFrames) {
  ProbeSprite sprite;
  BuildSequences(sprite, 3, 3);
  sprite.SetFrameAction(Sprite::ActionEvent, 4, 5, 0, 0);
  // Jump from frame 2 of sequence 0, with p1 the target frame 1 and p2 the target sequence 2. The
  // three ticks bring frame 0's event, then frame 1, then the jump.
  sprite.SetFrameAction(Sprite::ActionJump, 1, 2, 2, 0);
  sprite.SetFrame(0, 0);
  sprite.Animate(100);
  EXPECT_EQ(sprite.log, std::vector<std::string>{"event 4 5"}) << "the parent hears the event";
  EXPECT_EQ(sprite.sequences[0]->frameIndex, 1) << "and the sequence moves on";
  sprite.Animate(100);
  sprite.Animate(100);
  EXPECT_EQ(sprite.sequenceIndex, 2);
  EXPECT_EQ(sprite.frameIndex, 1);
  EXPECT_EQ(sprite.displayed.front(), sprite.sequences[2]->frames[1].get());

  // -1 keeps the jump inside the sequence; a stopped sprite doesn't jump.
  sprite.SetFrameAction(Sprite::ActionJump, 0, -1, 2, 2);
  sprite.Animate(100);
  sprite.Animate(100);
  EXPECT_EQ(sprite.sequenceIndex, 2);
  EXPECT_EQ(sprite.sequences[2]->frameIndex, 0);
  sprite.SetFrame(2);
  sprite.stopped = true;
  sprite.Animate(100);
  // Being stopped holds frame 2 of sequence 2 in place, even though that frame carries a jump.
  EXPECT_EQ(sprite.sequences[2]->frameIndex, 2);
}

TEST(SpriteTest, JumpAndStopWorksEvenWhenStopped) {
  Sprite sprite;
  BuildSequences(sprite, 2, 4);
  sprite.SetFrameAction(Sprite::ActionJumpStop, 1, 1000, 3, 1);  // 1000 keeps the sequence
  sprite.SetFrameAction(Sprite::ActionJumpStop, 2, 1, 3, 0);
  sprite.SetFrame(3, 1);
  sprite.stopped = true;
  // Though stopped, the sprite leaves frame 3 of sequence 1 for frame 1. Since 1000 names no
  // sequence, sequence 1 stays.
  sprite.Animate(100);
  EXPECT_EQ(sprite.sequenceIndex, 1);
  EXPECT_EQ(sprite.sequences[1]->frameIndex, 1);
  EXPECT_TRUE(sprite.stopped);

  sprite.SetFrame(3, 0);
  // From sequence 0 the jump lands on frame 2 of sequence 1 and stops there.
  sprite.Animate(100);
  EXPECT_EQ(sprite.sequenceIndex, 1);
  EXPECT_EQ(sprite.frameIndex, 2);
  sprite.Animate(500);
  EXPECT_EQ(sprite.sequences[1]->frameIndex, 2) << "stopped after the jump";
}

TEST(SpriteTest, LifeCountsDownUnlessTheFrameDelayIsZero) {
  ProbeSprite sprite;
  AddFrames(sprite, 2);
  sprite.life = 50;
  // Life drops by each tick's milliseconds: 50 - 30 = 20, then it clamps at 0.
  sprite.Animate(30);
  EXPECT_EQ(sprite.life, 20);
  sprite.Animate(30);
  EXPECT_EQ(sprite.life, 0) << "never below zero";
  EXPECT_TRUE(sprite.log.empty()) << "ageing out is the screen's business, not OnDeath's";

  Sprite still;
  AddFrames(still, 2);
  still.life = 50;
  still.SetFrameDelay(0);
  // With a delay of 0 neither the frame nor the life moves.
  still.Animate(1000);
  EXPECT_EQ(still.life, 50);
  EXPECT_EQ(still.frameIndex, 0);
}

TEST(SpriteTest, CopiesShareThePixelsOfEveryFrameAndSequence) {
  Sprite source;
  BuildSequences(source, 2, 3);
  source.SetFrameAction(Sprite::ActionStop, 0, 0, 2, 1);
  // Building from a pointer copies every sequence and frame, sharing the pixels but not the
  // actions, and makes the copy the parent of its sequences.
  Sprite copy(&source);
  ASSERT_EQ(copy.sequenceCount, 2);
  EXPECT_EQ(copy.frameCount, 3);
  EXPECT_EQ(copy.sequences[1]->parent, &copy);
  EXPECT_TRUE(copy.sequences[1]->frames[2]->SharesPixelsWith(*source.sequences[1]->frames[2]));
  EXPECT_EQ(copy.sequences[1]->frames[2]->frameAction, Sprite::ActionStop);
  copy.SetFrameAction(Sprite::ActionDie, 0, 0, 2, 1);
  EXPECT_EQ(source.sequences[1]->frames[2]->frameAction, Sprite::ActionStop) << "actions are per copy";
  EXPECT_EQ(copy.displayed.front(), copy.sequences[0]->frames[0].get());
}

}  // namespace
