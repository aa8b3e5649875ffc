// What the field screen loads: blotrix.cfg with its parameters, the lives display,
// the level banner, and the errors that end the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "gamescreen/field_screen_fixture.h"
#include "shell/start_failure.h"

namespace {

using ConfigTest = FieldScreenTest;

TEST_F(ConfigTest, WithoutScalarKeysEveryDefaultHoldsAndEveryRangePointsAtLevel10000) {
  const FieldScreen& f = Load(field_files::AllBlocks);
  const GameParams& p = f.TheField().Params();
  for (const int level : {p.novicelevelbegin, p.novicelevelend, p.expertlevelbegin, p.expertlevelend,
                          p.masterlevelbegin, p.masterlevelend}) {
    EXPECT_EQ(level, 10000);
  }
  EXPECT_EQ(p.gametype, 0);
  EXPECT_EQ(p.lives, 3);
  EXPECT_EQ(p.widenmax, 580);
  EXPECT_DOUBLE_EQ(p.bonusFallSpeed, 1.0);
  EXPECT_EQ(p.delaybeforestart, 1000);
  // The bonus limits default to the blocks: the small blot's own speed range and the
  // mouse eraser's mass, whatever the control mode.
  EXPECT_DOUBLE_EQ(p.minslowdown, 0.3);
  EXPECT_DOUBLE_EQ(p.maxspeedup, 0.6);
  EXPECT_DOUBLE_EQ(p.massmin, 8);
  EXPECT_DOUBLE_EQ(p.massmax, 8);
  EXPECT_TRUE(machine->Messages().empty());
  EXPECT_EQ(f.redrawMode, Screen::RedrawDirtyRects);
}

TEST_F(ConfigTest, ScalarKeysAreReadInTheirForms) {
  const FieldScreen& f = Load(field_files::AllBlocks + "widenmax = 0x200\n minslowdown = 0.25\n lives = 5\n");
  EXPECT_EQ(f.TheField().Params().widenmax, 512);
  EXPECT_DOUBLE_EQ(f.TheField().Params().minslowdown, 0.25);
  EXPECT_EQ(f.TheField().Lives(), 5);
}

TEST_F(ConfigTest, ABlockMissingAKeyEndsTheStartNamingTheBlock) {
  // hitterKBD lacks coeff, bullet is complete, and the blocks after it are absent.
  try {
    Load(R"(
      hitter = { mass = 8  coeff = 1  minspeed = 0  maxspeed = 1.5 }
      hitterKBD = { mass = 40  minspeed = 0  maxspeed = 0.7 }
      bullet = { mass = 1  coeff = 1  minspeed = 0.3  maxspeed = 0.6 }
      level#1 = { map = "123" }
    )");
    FAIL() << "the start went on";
  } catch (const StartFailure& failure) {
    EXPECT_STREQ(failure.what(), "error in config file \n wrong parameter name hitterKBD");
  }
}

// The lives show on the panel's card in three digits of num.clp (12 x 16).
TEST_F(ConfigTest, LivesDisplayExistsOnlyInAGameWithLives) {
  for (const int gametype : {0, 1, 2}) {
    SCOPED_TRACE(gametype);
    Load(field_files::AllBlocks + "lives = 4\n gametype = " + std::to_string(gametype) + "\n");
    std::vector<const Sprite*> lives;
    for (const Sprite* digit : SpritesSized(12, 16)) {
      if (digit->y == 300 && digit->x < 700) lives.push_back(digit);
    }
    ASSERT_EQ(lives.size(), gametype == 1 ? 3u : 0u);
    if (lives.empty()) continue;
    EXPECT_EQ(lives[0]->x, 668);
    EXPECT_EQ(lives[1]->x, 668 + 12 - 1);
    EXPECT_EQ(lives[2]->sequenceIndex, 4);
  }
}

// The word and the number make one banner, centred on the clipboard like the others.
TEST_F(ConfigTest, TheLevelBannerAndItsNumberAreCentredTogetherOnTheClipboard) {
  // Digits 60 wide, 30 apart: the number is 90 wide.
  field_files::WritePicture("clp02.clp", 10, 4, 60, 60, 0, Sprite::ActionStop);
  for (const auto& [bannerWidth, left] : {std::pair{200, 192}, std::pair{150, 217}}) {
    SCOPED_TRACE(bannerWidth);
    field_files::WritePicture("clp09.clp", 1, 1, bannerWidth, 50);
    Load(field_files::AllBlocks);
    const Sprite* banner = Shown(bannerWidth, 50);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->x, left);
    EXPECT_EQ(banner->y, 270);
    const std::vector<const Sprite*> digits = SpritesSized(60, 60);
    ASSERT_EQ(digits.size(), 3u);
    EXPECT_EQ(digits.front()->x, left + bannerWidth);
    EXPECT_EQ(digits.front()->y, 280);
  }
}

TEST_F(ConfigTest, AnUnreadableConfigurationEndsTheProgram) {
  window = std::make_unique<TestWindow>(*machine);
  screen = std::make_unique<ArrangedFieldScreen>(*window);
  try {
    screen->LoadConfig();
    FAIL() << "no end of the program";
  } catch (const StartFailure& failure) {
    EXPECT_STREQ(failure.what(), "Error loading configuration.\n Please reinstall.");
  }
}

TEST_F(ConfigTest, TheFirstMissingPictureInLoadOrderEndsTheProgram) {
  std::filesystem::remove("clp/clp04.clp");
  std::filesystem::remove("clp/clp07.clp");
  try {
    Load(field_files::AllBlocks);
    FAIL() << "no end of the program";
  } catch (const StartFailure& failure) {
    EXPECT_STREQ(failure.what(), "Error: file clp07.clp not found!");
  }
}

// The coloured blots come from the files of the look asked for, and a look missing
// from the game folder ends the program naming its file.
TEST_F(ConfigTest, TheColouredBlotsLoadInTheLookAskedFor) {
  const asset::BlotLook look{2, true};
  try {
    LoadFieldPictures(GameFolder{}, look);
    FAIL() << "no end of the program";
  } catch (const StartFailure& failure) {
    EXPECT_STREQ(failure.what(), "Error: file clp01-p2L.clp not found!");
  }
  // The look's blots are the usual small blots and the other way round.
  namespace fs = std::filesystem;
  fs::copy_file("clp/clp03.clp", "clp/clp01-p2L.clp");
  fs::copy_file("clp/clp01.clp", "clp/clp03-p2L.clp");
  fs::copy_file("clp/clp07.clp", "clp/clp07-p2L.clp");
  const FieldPictures usual = LoadFieldPictures(GameFolder{});
  const FieldPictures swapped = LoadFieldPictures(GameFolder{}, look);
  EXPECT_EQ(swapped.blot->width, usual.smallBlot->width);
  EXPECT_EQ(swapped.smallBlot->width, usual.blot->width);
  EXPECT_EQ(swapped.eraser->width, usual.eraser->width);
}

// The colours chosen in the options redraw the field's blots; a look the game folder
// lacks is said and the blots stay as they were.
TEST_F(ConfigTest, TheBlotsFollowTheColoursChosen) {
  FieldScreen& f = Start("1 2");
  f.Build();
  f.OnTick(30);
  ASSERT_EQ(SpritesSized(field_files::BlotSize, field_files::BlotSize).size(), 2u);
  f.Palette = 3;
  f.ApplyLook();
  EXPECT_EQ(machine->Messages(), std::vector<std::string>{"Error: file clp01-p3.clp not found!"});
  EXPECT_EQ(f.Palette, 0);
  EXPECT_EQ(SpritesSized(field_files::BlotSize, field_files::BlotSize).size(), 2u);

  // The look's blots are drawn the size of the usual small blot, so that they are known.
  namespace fs = std::filesystem;
  fs::copy_file("clp/clp03.clp", "clp/clp01-p3.clp");
  fs::copy_file("clp/clp03.clp", "clp/clp03-p3.clp");
  fs::copy_file("clp/clp07.clp", "clp/clp07-p3.clp");
  f.Palette = 3;
  f.ApplyLook();
  f.OnTick(30);
  EXPECT_EQ(SpritesSized(field_files::SmallBlotSize, field_files::SmallBlotSize).size(), 3u) << "two blots, a small blot";
  EXPECT_TRUE(SpritesSized(field_files::BlotSize, field_files::BlotSize).empty());
  // Shown again in one pass, the small blot stays in front of the eraser it waits on.
  const auto& sprites = f.Sprites();
  const auto at = [&](const Body& body) {
    return std::find_if(sprites.begin(), sprites.end(), [&](const auto& sprite) {
      return sprite->x == body.x && sprite->y == body.y && sprite->width == body.width;
    });
  };
  ASSERT_NE(at(*f.TheField().FirstEraser()), sprites.end());
  ASSERT_NE(at(*f.TheField().SmallBlots().front()), sprites.end());
  EXPECT_GT(std::distance(at(*f.TheField().FirstEraser()), at(*f.TheField().SmallBlots().front())), 0);
}

// The keyboard eraser's speed and movement of the options go to the field, and into
// the game's recording with the control mode.
TEST_F(ConfigTest, TheKeyboardSteeringOfTheOptionsSteersTheField) {
  FieldScreen& f = Start("1 2");
  f.Build();
  f.KeySpeed = 150;
  f.KeySpeedsUp = true;
  f.ApplyControl();
  EXPECT_EQ(f.TheField().Steering(), (KeyboardSteering{150, true}));
  f.KeySpeed = 100;
  f.KeySpeedsUp = false;
  f.ApplyControl();
  EXPECT_EQ(f.TheField().Steering(), KeyboardSteering{});
}

// The stand-in pictures measure as the core's tests build their fields.
TEST_F(ConfigTest, TheStandInPicturesMeasureAsTheCoreTestsHaveThem) {
  const BodyMeasures measured = MeasureBodies(LoadFieldPictures(GameFolder{}));
  const BodyMeasures stand = field_files::StandInMeasures();
  for (const auto& [a, b] : {std::pair{measured.blot, stand.blot}, {measured.eyedBlot, stand.eyedBlot},
                             {measured.smallBlot, stand.smallBlot}, {measured.hostileBlot, stand.hostileBlot},
                             {measured.movingEyedBlot, stand.movingEyedBlot}, {measured.bonus, stand.bonus},
                             {measured.eraser, stand.eraser}}) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
  }
  ASSERT_EQ(measured.eraserSizes.size(), stand.eraserSizes.size());
  for (std::size_t size = 0; size < stand.eraserSizes.size(); ++size) {
    ASSERT_EQ(measured.eraserSizes[size].frames.size(), stand.eraserSizes[size].frames.size());
    EXPECT_EQ(measured.eraserSizes[size].frames.front().width, stand.eraserSizes[size].frames.front().width);
  }
}

}  // namespace
