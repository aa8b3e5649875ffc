/*
 * Checks SharedImages, which loads the background and button pictures from the game folder's clp
 * directory into two lists, returns them by asset enum and releases them in Free. Each object
 * loads only once. A missing or unreadable picture stops loading with a StartFailure that names
 * the first bad file. GameDirTest supplies the folder, and WriteStartupPictures fills it.
 */
#include "shell/shared_images.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/game_dir.h"
#include "shell/start_failure.h"

namespace {

class SharedImagesTest : public GameDirTest {
protected:
  SharedImages images;
};

TEST_F(SharedImagesTest, LoadersLoadOnceAndFreeingEmptiesTheLists) {
  WriteStartupPictures();
  images.LoadBackgrounds(GameFolder{});
  images.LoadButtons(GameFolder{});
  ASSERT_EQ(images.backgrounds.size(), 45u);
  ASSERT_EQ(images.buttons.size(), 24u);
  EXPECT_EQ(images.BackgroundImage(asset::Background::LowerFlourish)->width, 8);
  EXPECT_EQ(images.ButtonImage(asset::Button::Ok)->sequenceCount, 3);
  // Asking for Count itself yields no image.
  EXPECT_EQ(images.ButtonImage(asset::Button::Count), nullptr);

  const Sprite* first = images.BackgroundImage(asset::Background::SheetCorner);
  // With the pictures deleted, the second calls can succeed only without reading the disk. The
  // unchanged pointer and the empty message list confirm that nothing was reloaded.
  std::filesystem::remove_all("clp");
  images.LoadBackgrounds(GameFolder{});
  images.LoadButtons(GameFolder{});
  EXPECT_EQ(images.backgrounds.size(), 45u) << "a second call loads nothing";
  EXPECT_EQ(images.BackgroundImage(asset::Background::SheetCorner), first);
  EXPECT_TRUE(machine->Messages().empty());

  images.Free();
  EXPECT_TRUE(images.buttons.empty());
  EXPECT_TRUE(images.backgrounds.empty());
}

// A FIFO in place of a picture must not hang start-up in open().
TEST_F(SharedImagesTest, TheFirstMissingOrDamagedPictureIsReportedAndEndsTheProcess) {
  enum class Fault { Missing, Garbage, Fifo };
  struct Case {
    const char* missing;
    Fault fault;
    // A pointer to the loader lets one loop drive both LoadBackgrounds and LoadButtons.
    void (SharedImages::*load)(const GameFolder&);
    const char* message;
  } cases[] = {
      {"clp/bg7.clp", Fault::Missing, &SharedImages::LoadBackgrounds, "Error: file clp/bg7.clp not found!"},
      {"clp/but0.clp", Fault::Missing, &SharedImages::LoadButtons, "Error: file clp/but0.clp not found!"},
      {"clp/bg7.clp", Fault::Garbage, &SharedImages::LoadBackgrounds, "Error: file clp/bg7.clp is damaged!"},
      {"clp/but0.clp", Fault::Fifo, &SharedImages::LoadButtons, "Error: file clp/but0.clp is damaged!"},
  };
  for (const Case& c : cases) {
    WriteStartupPictures();
    std::filesystem::remove(c.missing);
    if (c.fault == Fault::Garbage) std::ofstream(c.missing) << "not a picture";
    if (c.fault == Fault::Fifo) {
      ASSERT_EQ(::mkfifo(c.missing, 0600), 0);
    }
    std::filesystem::remove("clp/bg30.clp");  // a later one: only the first missing file is named
    std::filesystem::remove("clp/but9.clp");
    std::string message;
    try {
      // Each case uses a fresh object, since one that had already loaded would skip the files. If
      // nothing is thrown, message stays empty and the check fails.
      SharedImages fresh;
      (fresh.*c.load)(GameFolder{});
    } catch (const StartFailure& failure) {
      message = failure.what();
    }
    EXPECT_EQ(message, c.message) << c.missing;
    std::filesystem::remove(c.missing);  // no later write may block on the FIFO
  }
}

}  // namespace
