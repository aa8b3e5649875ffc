/*
 * Tests the two global loaders for shared pictures over a game folder written by
 * WriteStartupPictures. A full load gives 45 backgrounds and 24 buttons. A second load reads no
 * files, and freeing empties both lists. A missing picture instead ends the process with code 255,
 * after a message naming the first file not found.
 */
#include "menus/shared_images.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/game_dir.h"

namespace {

class SharedImagesTest : public GameDirTest {
protected:
  void TearDown() override {
    FreeButtonImages();
    FreeBackgroundImages();
    // A load cut short by a missing file leaves its list unmarked; empty it by hand.
    ButtonImages.clear();
    BackgroundImages.clear();
    GameDirTest::TearDown();
  }
};

TEST_F(SharedImagesTest, LoadersLoadOnceAndFreeingEmptiesTheLists) {
  WriteStartupPictures();
  LoadBackgroundImages();
  LoadButtonImages();
  ASSERT_EQ(BackgroundImages.size(), 45u);
  ASSERT_EQ(ButtonImages.size(), 24u);
  EXPECT_EQ(BackgroundImage(44)->width, 8);
  EXPECT_EQ(ButtonImage(23)->sequenceCount, 3);
  // Index 24 is one past the 24 buttons loaded, so the lookup gives null.
  EXPECT_EQ(ButtonImage(24), nullptr);

  const Sprite* first = BackgroundImage(0);
  // Deleting the folder proves the second loads touch no files: any read would fail and leave a
  // message.
  std::filesystem::remove_all("clp");
  LoadBackgroundImages();
  LoadButtonImages();
  EXPECT_EQ(BackgroundImages.size(), 45u) << "a second call loads nothing";
  EXPECT_EQ(BackgroundImage(0), first);
  EXPECT_TRUE(machine->Messages().empty());

  FreeButtonImages();
  FreeBackgroundImages();
  EXPECT_TRUE(ButtonImages.empty());
  EXPECT_TRUE(BackgroundImages.empty());
}

TEST_F(SharedImagesTest, TheFirstMissingPictureIsReportedAndEndsTheProcess) {
  struct Case {
    const char* missing;
    void (*load)();
    const char* message;
  } cases[] = {
      {"clp/bg7.clp", LoadBackgroundImages, "Error: file clp/bg7.clp not found!"},
      {"clp/but0.clp", LoadButtonImages, "Error: file clp/but0.clp not found!"},
  };
  // Each case writes the whole folder again, since the case before it deleted files.
  for (const Case& c : cases) {
    WriteStartupPictures();
    std::filesystem::remove(c.missing);
    std::filesystem::remove("clp/bg30.clp");  // a later one: only the first missing file is named
    std::filesystem::remove("clp/but9.clp");
    int code = 0;
    try {
      c.load();
    } catch (const ProcessEnded& ended) {
      code = ended.code;
    }
    EXPECT_EQ(code, 255) << c.missing;
    ASSERT_FALSE(machine->Messages().empty());
    EXPECT_EQ(machine->Messages().back(), c.message);
  }
}

}  // namespace
