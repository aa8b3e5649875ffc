#pragma once
// A field in play: the field fixture with the step phases and rules open to the
// tests, recorded sounds, and helpers that put movers where a test wants them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/field_fixture.h"
#include "platform/headless_audio.h"
#include "shell/random.h"
#include "sound/wav_fixture.h"

class PlayField : public TestField {
public:
  using TestField::TestField;
  using Field::Step, Field::EraserContacts, Field::BounceWalls, Field::FollowEraser,
      Field::MoveObjects, Field::HitBlots, Field::HitMovers, Field::AddPoints,
      Field::IsLevelCleared, Field::RemoveBlotGroup, Field::SpreadColour,
      Field::NewSmallBlot, Field::Put, Field::LaunchSmallBlots;
  using Field::scoreAtLevelStart_, Field::multiplier_, Field::pointsPerLife_,
      Field::gameState_, Field::adhesion_, Field::EffectTimers, Field::ZeroidCells;
};

class PlayTest : public FieldTest {
protected:
  void SetUp() override {
    FieldTest::SetUp();
    auto headless = std::make_unique<platform::HeadlessAudio>();
    audio = headless.get();
    platform::InstallAudio(std::move(headless));
    std::filesystem::create_directories("wav");
    for (int number = 0; number < 7; ++number) {
      const auto bytes = CanonicalWav(Samples(16));
      std::ofstream("wav/g" + std::to_string(number) + ".wav", std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    SeedRandom(7);
  }

  void TearDown() override {
    FieldTest::TearDown();
    platform::InstallAudio(nullptr);
  }

  // A field at the start of level 1 with this map. `extra` holds top-level keys,
  // `inLevel` keys of the level block.
  PlayField& Start(const std::string& map, const std::string& extra = "", const std::string& inLevel = "") {
    field_files::WriteConfig(field_files::AllBlocks + extra + "\nnovicelevelbegin = 1\nnovicelevelend = 5\n" +
                             "level#1 = { map = \"" + map + "\" " + inLevel + " }\n");
    field.reset();
    window = std::make_unique<TestWindow>();
    auto made = std::make_unique<PlayField>(*window);
    play = made.get();
    field = std::move(made);
    play->LoadConfig();
    audio->ClearPlays();
    return *play;
  }

  // As Start, with the small blot freed from the eraser and at rest far from everything.
  PlayField& Play(const std::string& map, const std::string& extra = "", const std::string& inLevel = "") {
    PlayField& f = Start(map, extra, inLevel);
    SmallBlot& smallBlot = *f.smallBlots_.front();
    smallBlot.attachedTo = nullptr;
    f.waitingForLaunch_ = false;
    Park(smallBlot);
    return f;
  }

  // Out of everyone's way, in the middle of the clipboard, at rest.
  static void Park(Sprite& mover) {
    mover.x = 300;
    mover.y = 400;
    mover.vx = mover.vy = 0;
  }

  // Puts the mover left of the target's centre, closing in at `speed`, so that they
  // overlap a little.
  static void Approach(Sprite& mover, const Sprite& target, double speed) {
    const Circle goal = CircleOf(target);
    const double r = mover.width * 0.5;
    mover.x = goal.cx - (goal.r + r - 1) - r;
    mover.y = goal.cy - r;
    mover.vx = speed;
    mover.vy = 0;
  }

  // The numbers of the sounds played since the last look, with their restart flags.
  std::vector<std::pair<int, bool>> Sounds() {
    std::vector<std::pair<int, bool>> heard;
    for (const auto& play : audio->Plays()) heard.emplace_back(play.sound.at(play.sound.size() - 5) - '0', play.restart);
    audio->ClearPlays();
    return heard;
  }

  platform::HeadlessAudio* audio = nullptr;
  PlayField* play = nullptr;
};
