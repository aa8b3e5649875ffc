/*
 * Exercises OClip animation: each Animate call adds elapsed milliseconds, and once the frame delay
 * is reached the clip leaves its frame by one step, running that frame's action, such as stop,
 * die, raise an event, jump to another sequence, or jump and stop. ProbeClip records the OnDeath
 * and OnFrameEvent calls a clip makes on itself, and the helpers build clips of 4 x 4 frames,
 * either flat or split into sequences. Other tests cover out-of-range SetFrame, the life countdown
 * and copies that share frame pixels.
 */
#include "gfx/clip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A clip that records the notifications it gets.
class ProbeClip : public OClip {
public:
  // Logged so a test can tell a die action, which calls this, from life running out, which does
  // not.
  void OnDeath() override { log.push_back("death"); }
  void OnFrameEvent(int p1, int p2) override {
    log.push_back("event " + std::to_string(p1) + " " + std::to_string(p2));
  }
  std::vector<std::string> log;
};

std::unique_ptr<OBitmap> Image(std::uint32_t color) {
  auto image = std::make_unique<OBitmap>();
  image->Allocate(4, 4, color);
  return image;
}

void AddFrames(OClip& clip, int count) {
  // Frame i is filled with 0x101010 times i, so frame 0 is black and later frames are lighter
  // greys.
  for (int i = 0; i < count; ++i) clip.AddFrame(Image(0x101010 * i));
}

// A clip of `sequences` sequences of `frames` frames each.
void BuildSequences(OClip& clip, int sequences, int frames) {
  // Each sequence is filled through the pointer that NewSequence returns.
  for (int s = 0; s < sequences; ++s) AddFrames(*clip.NewSequence(), frames);
}

TEST(ClipTest, StopOnTheLastFramePlaysOnceAndStays) {
  OClip clip;
  AddFrames(clip, 3);
  // Arguments are the action, two action parameters, then the frame and the sequence it applies
  // to.
  clip.SetFrameAction(OClip::ActionStop, 0, 0, 2);
  std::string shown;
  for (int tick = 0; tick < 5; ++tick) {
    clip.Animate(100);
    shown += std::to_string(clip.frameIndex);
  }
  // Ticks one and two reach frames 1 and 2; the third would leave frame 2, so the stop action
  // holds it there and it never wraps to 0.
  EXPECT_EQ(shown, "12222");
  EXPECT_TRUE(clip.stopped);
}

TEST(ClipTest, DieOnALastFrameKillsTheParentAfterOneFrameDelay) {
  ProbeClip clip;
  BuildSequences(clip, 2, 2);
  clip.SetFrameAction(OClip::ActionDie, 0, 0, 1, 1);
  // SetFrame takes the frame and then the sequence: this is frame 0 of sequence 1, one tick before
  // the die frame.
  clip.SetFrame(0, 1);
  clip.Animate(100);
  EXPECT_EQ(clip.sequences[1]->frameIndex, 1);
  clip.Animate(99);
  EXPECT_EQ(clip.life, -1) << "the last frame is shown for a whole frame delay";
  // The remaining 1 ms completes the 100 ms delay on the die frame, so the action sets life to 0
  // and calls OnDeath once.
  clip.Animate(1);
  EXPECT_EQ(clip.life, 0);
  EXPECT_EQ(clip.log, std::vector<std::string>{"death"});
}

TEST(ClipTest, ALateTickAdvancesOneFrameAndRestartsTheTimer) {
  OClip clip;
  AddFrames(clip, 4);
  // 250 ms covers more than two delays, yet the clip moves one frame and the timer restarts at 0
  // instead of keeping the surplus 150, so the next 99 ms do not advance it.
  clip.Animate(250);
  EXPECT_EQ(clip.frameIndex, 1);
  EXPECT_EQ(clip.frameTimer, 0);
  clip.Animate(99);
  EXPECT_EQ(clip.frameIndex, 1);
}

TEST(ClipTest, OutOfRangeFramesAndSequencesShowTheFirst) {
  OClip frames;
  AddFrames(frames, 5);
  frames.SetFrame(3);
  // 7 is past the last index, 4, so the clip falls back to frame 0 instead of staying on 3.
  frames.SetFrame(7);
  EXPECT_EQ(frames.frameIndex, 0);
  EXPECT_EQ(frames.displayed.front(), frames.frames[0].get());
  frames.SetFrame(-2);
  EXPECT_EQ(frames.frameIndex, 0);

  OClip sequences;
  BuildSequences(sequences, 3, 2);
  sequences.SetFrame(1, 2);
  EXPECT_EQ(sequences.sequenceIndex, 2);
  // Sequence 9 does not exist, so the clip lands on sequence 0 and keeps frame 1.
  sequences.SetFrame(1, 9);
  EXPECT_EQ(sequences.sequenceIndex, 0);
  EXPECT_EQ(sequences.frameIndex, 1);
  EXPECT_EQ(sequences.displayed.front(), sequences.sequences[0]->frames[1].get());
}

// The blots of the game change colour this way: the last change frame jumps to
// another sequence.
TEST(ClipTest, JumpToAnotherSequenceAndEventFrames) {
  ProbeClip clip;
  BuildSequences(clip, 3, 3);
  // Leaving frame 0 of sequence 0 raises event (4, 5); leaving frame 2 of sequence 0 jumps to
  // frame 1 of sequence 2.
  clip.SetFrameAction(OClip::ActionEvent, 4, 5, 0, 0);
  clip.SetFrameAction(OClip::ActionJump, 1, 2, 2, 0);
  clip.SetFrame(0, 0);
  clip.Animate(100);
  EXPECT_EQ(clip.log, std::vector<std::string>{"event 4 5"}) << "the parent hears the event";
  EXPECT_EQ(clip.sequences[0]->frameIndex, 1) << "and the sequence moves on";
  clip.Animate(100);
  clip.Animate(100);
  EXPECT_EQ(clip.sequenceIndex, 2);
  EXPECT_EQ(clip.frameIndex, 1);
  EXPECT_EQ(clip.displayed.front(), clip.sequences[2]->frames[1].get());

  // -1 keeps the jump inside the sequence; a stopped clip doesn't jump.
  clip.SetFrameAction(OClip::ActionJump, 0, -1, 2, 2);
  // From frame 1 of sequence 2, one tick reaches frame 2 and the next jumps to frame 0; the -1
  // target keeps sequence 2.
  clip.Animate(100);
  clip.Animate(100);
  EXPECT_EQ(clip.sequenceIndex, 2);
  EXPECT_EQ(clip.sequences[2]->frameIndex, 0);
  clip.SetFrame(2);
  // While stopped, ticks leave frame 2 as it is, so its jump never runs.
  clip.stopped = true;
  clip.Animate(100);
  EXPECT_EQ(clip.sequences[2]->frameIndex, 2);
}

TEST(ClipTest, JumpAndStopWorksEvenWhenStopped) {
  OClip clip;
  BuildSequences(clip, 2, 4);
  // Frame 3 of sequence 1 goes to frame 1 of the same sequence; frame 3 of sequence 0 goes to
  // frame 2 of sequence 1; both then stop.
  clip.SetFrameAction(OClip::ActionJumpStop, 1, 1000, 3, 1);  // 1000 keeps the sequence
  clip.SetFrameAction(OClip::ActionJumpStop, 2, 1, 3, 0);
  clip.SetFrame(3, 1);
  clip.stopped = true;
  // Though the clip is stopped, leaving frame 3 still runs the jump-and-stop action.
  clip.Animate(100);
  EXPECT_EQ(clip.sequenceIndex, 1);
  EXPECT_EQ(clip.sequences[1]->frameIndex, 1);
  EXPECT_TRUE(clip.stopped);

  clip.SetFrame(3, 0);
  clip.Animate(100);
  EXPECT_EQ(clip.sequenceIndex, 1);
  EXPECT_EQ(clip.frameIndex, 2);
  clip.Animate(500);
  EXPECT_EQ(clip.sequences[1]->frameIndex, 2) << "stopped after the jump";
}

TEST(ClipTest, LifeCountsDownUnlessTheFrameDelayIsZero) {
  ProbeClip clip;
  AddFrames(clip, 2);
  // Each Animate call takes the elapsed milliseconds off life: 50 - 30 = 20, then 20 - 30 clamps
  // to 0 rather than -10.
  clip.life = 50;
  clip.Animate(30);
  EXPECT_EQ(clip.life, 20);
  clip.Animate(30);
  EXPECT_EQ(clip.life, 0) << "never below zero";
  EXPECT_TRUE(clip.log.empty()) << "ageing out is the screen's business, not OnDeath's";

  OClip still;
  AddFrames(still, 2);
  still.life = 50;
  // With a zero delay, neither life nor the frame changes, however much time passes.
  still.SetFrameDelay(0);
  still.Animate(1000);
  EXPECT_EQ(still.life, 50);
  EXPECT_EQ(still.frameIndex, 0);
}

TEST(ClipTest, CopiesShareThePixelsOfEveryFrameAndSequence) {
  OClip source;
  BuildSequences(source, 2, 3);
  source.SetFrameAction(OClip::ActionStop, 0, 0, 2, 1);
  // Copies every sequence and frame with its action and points each sequence's parent at the copy,
  // while the frame images share pixels with the source.
  OClip copy(&source);
  ASSERT_EQ(copy.sequenceCount, 2);
  EXPECT_EQ(copy.frameCount, 3);
  EXPECT_EQ(copy.sequences[1]->parent, &copy);
  EXPECT_TRUE(copy.sequences[1]->frames[2]->SharesPixelsWith(*source.sequences[1]->frames[2]));
  EXPECT_EQ(copy.sequences[1]->frames[2]->frameAction, OClip::ActionStop);
  copy.SetFrameAction(OClip::ActionDie, 0, 0, 2, 1);
  EXPECT_EQ(source.sequences[1]->frames[2]->frameAction, OClip::ActionStop) << "actions are per copy";
  // A new copy starts out displaying frame 0 of sequence 0.
  EXPECT_EQ(copy.displayed.front(), copy.sequences[0]->frames[0].get());
}

}  // namespace
