// Runs the clptool program itself on a file of ours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "clp_fixture.h"
#include "support/tool_run.h"

namespace {

// Full path of the built tool, looked up once for every test in this file.
const std::string Tool = ToolPath("clptool");

class ClpTool : public ClpFileTest {
protected:
  void SetUp() override {
    // Skips instead of failing when the tool has not been built, so the rest of the suite still
    // runs.
    if (!std::filesystem::exists(Tool)) GTEST_SKIP() << "build the clptool target first";
  }

  // The tool's exit code; its output and errors end up in out.
  int Run(const std::string& arguments) {
    // Runs the tool inside the test's scratch folder; standard output and errors are joined so one
    // search covers both and a failure can print everything.
    const ToolRun run = RunTool(Tool, arguments, dir);
    out = run.out + run.err;
    return run.code;
  }

  std::string out;
};

TEST_F(ClpTool, InfoListsImagesAndFrameRecordsAndPngDrawsTheSheet) {
  Bitmap soft = Solid(6, 4, 0x336699);
  soft.CreateTransparency();
  ClpWriter writer;
  writer.AddImage(soft);
  writer.AddImage(Solid(3, 3, 0xFF0000));
  writer.NewSequence();
  // The first frame has an explicit key and jumps to frame 0 of sequence 1; the second sets no
  // key, so info reports "key top-left", and its jump-stop prints only p1 (3).
  writer.AddFrame({.image = 0, .x = 2, .key = 0x00FF00, .action = Sprite::ActionJump, .p1 = 0, .p2 = 1});
  writer.NewSequence();
  writer.AddFrame({.image = 1, .action = Sprite::ActionJumpStop, .p1 = 3, .p2 = 1000});
  const std::string file = WriteFile("two.clp", writer);

  ASSERT_EQ(Run("info " + file), 0) << out;
  for (const char* line : {"2 images, 2 sequences", "image 0: 6 x 4, type 4 (transparency plane)",
                           "image 1: 3 x 3, type 0", "frame 0: image 0 at (2, 0), key 00FF00, jump to 0 of 1",
                           "frame 0: image 1 at (0, 0), key top-left, jump to 3 and stop"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  }

  const std::string sheet = dir.PathOf("sheet.png");
  ASSERT_EQ(Run("png " + file + " " + sheet), 0) << out;
  std::ifstream png(sheet, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  // Byte 0 of a PNG signature is not ASCII, so only bytes 1 to 3 are compared with "PNG".
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(ClpTool, RefusesWhatTheGameWouldRefuse) {
  // Exit code 1 is expected both for content with the wrong signature and for a missing input
  // file; code 2 is expected for a call with too few arguments.
  EXPECT_EQ(Run("info " + WriteFile("bad.clp", "tivarune clq" + std::string(16, '\0'))), 1);
  EXPECT_NE(out.find("wrong signature"), std::string::npos) << out;
  EXPECT_EQ(Run("png " + dir.PathOf("missing.clp") + " " + dir.PathOf("x.png")), 1);
  EXPECT_EQ(Run("info"), 2) << "usage";
}

}  // namespace
