// Runs the blotrix-data program itself, as level makers and the build do.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "data/config_tree.h"
#include "data/encrypted_file.h"
#include "data/keys.h"
#include "game/level_set_file.h"
#include "support/scratch_dir.h"
#include "support/tool_run.h"

namespace {

const std::string Tool = ToolPath("blotrix-data");

class DataTool : public ::testing::Test {
protected:
  // Tests skip rather than fail when the tool has not been built.
  void SetUp() override {
    if (!std::filesystem::exists(Tool)) GTEST_SKIP() << "build the blotrix-data target first";
  }

  // Exit code of the tool; its output and errors end up in out and err.
  int Run(const std::string& arguments) {
    // Runs the tool in the scratch directory and keeps both of its streams for the test's checks.
    ToolRun run = RunTool(Tool, arguments, dir);
    out = std::move(run.out);
    err = std::move(run.err);
    return run.code;
  }

  ScratchDir dir;
  std::string out, err;
};

TEST_F(DataTool, PackUnpackAndCheckChooseTheKeyByName) {
  const std::string tree = "lives = 3\nlevel#1 = {\n\tmap = \"12$\"\n}\n";
  dir.Write("tree.txt", tree);
  // The output name picks the key: blotrix.cfg gets the configuration key and save.dat the data
  // key. Loading each file with that key proves the choice.
  for (const auto& [name, key] : {std::pair{"blotrix.cfg", ConfigFileKey}, {"save.dat", DataFileKey}}) {
    ASSERT_EQ(Run("pack " + dir.PathOf("tree.txt") + " " + dir.PathOf(name)), 0) << err;
    // The packed blotrix.cfg is installed for every player of the machine.
    const mode_t umask = ::umask(0);
    ::umask(umask);
    // The umask was read by setting it to 0 and putting it straight back. The packed file must
    // carry read and write for everyone, less that umask.
    struct stat status {};
    ASSERT_EQ(::stat(dir.PathOf(name).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~umask);
    std::string loaded;
    EXPECT_TRUE(LoadEncryptedFile(dir.PathOf(name), loaded, key));
    EXPECT_EQ(loaded, tree);
    // unpack prints the tree on standard output, and check exits 0 for a file the name's key
    // opens.
    EXPECT_EQ(Run("unpack " + dir.PathOf(name)), 0);
    EXPECT_EQ(out, tree);
    EXPECT_EQ(Run("check " + dir.PathOf(name)), 0);
  }
}

TEST_F(DataTool, KeyOptionOverridesTheName) {
  ASSERT_TRUE(SaveEncryptedFile(dir.PathOf("levels.cfg"), "a=1\n", "secret"));
  // Without --key, the key chosen for this name does not open the file, so check exits 1.
  EXPECT_EQ(Run("check " + dir.PathOf("levels.cfg")), 1);
  EXPECT_EQ(Run("unpack --key secret " + dir.PathOf("levels.cfg")), 0);
  EXPECT_EQ(out, "a=1\n");
}

TEST_F(DataTool, TellsMissingFromRejectedContent) {
  dir.Write("blotrix.dat", "not a container at all");
  dir.Write("broken.txt", "a = 1\n}\n");
  const std::pair<std::string, const char*> failures[] = {
      {"check " + dir.PathOf("absent.dat"), "missing"},
      {"unpack " + dir.PathOf("blotrix.dat"), "rejected"},
      {"check --key KuPHob496 " + dir.PathOf("blotrix.dat"), "rejected"},
      {"pack " + dir.PathOf("absent.txt") + " " + dir.PathOf("x.cfg"), "missing"},
      {"pack " + dir.PathOf("broken.txt") + " " + dir.PathOf("x.cfg"),
       "broken.txt:2: rejected (syntax error: a closing brace with no block open)"}};
  // Each failure exits 1 with exactly one line on the error stream, telling a file that cannot be
  // found from one whose bytes or syntax are refused. A syntax error names the file and line.
  for (const auto& [arguments, word] : failures) {
    EXPECT_EQ(Run(arguments), 1) << arguments;
    EXPECT_NE(err.find(word), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  // A failed pack leaves no output file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.PathOf("x.cfg")));
}

TEST_F(DataTool, UsageErrors) {
  for (const std::string& arguments : std::vector<std::string>{
           "", "unpack", "frobnicate x.cfg", "check a.cfg b.cfg", "pack only.txt", "check --key",
        "check --verbose a.cfg", "check " + dir.PathOf("no-extension")}) {
    // Exit code 2 marks a malformed command line: no command, a missing or extra operand, an
    // unknown command or option, a --key with no value, or a file with no extension.
    EXPECT_EQ(Run(arguments), 2) << arguments;
    EXPECT_FALSE(err.empty());
  }
}

TEST(Content, ConfigurationTreeParsesAndBuiltFileMatchesIt) {
  std::ifstream in(std::string(BLOTRIX_SOURCE_DIR) + "/content/blotrix.cfg.txt", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ConfigTree tree;
  // The source text must parse, and the built file must load with the configuration key to exactly
  // that text; the second part is skipped before the game is built.
  EXPECT_EQ(tree.Parse(text), 0);
  const std::string built = std::string(BLOTRIX_GAME_DIR) + "/" + std::string(ConfigFileName);
  if (!std::filesystem::exists(built)) GTEST_SKIP() << "blotrix.cfg not built";
  std::string loaded;
  EXPECT_TRUE(LoadEncryptedFile(built, loaded, ConfigFileKey));
  EXPECT_EQ(loaded, text) << "rebuild to repack the configuration";
}

// A configuration the game would refuse still packs, as a level maker may be halfway,
// but never in silence.
TEST_F(DataTool, PackWarnsOfAConfigurationTheGameWouldRefuse) {
  const std::string blocks =
      "hitter = { mass = 8  coeff = 1  minspeed = 0  maxspeed = 1.5 }\n"
      "hitterKBD = { mass = 40  coeff = 1  minspeed = 0  maxspeed = 0.7 }\n"
      "bullet = { mass = 1  coeff = 1  minspeed = 0.3  maxspeed = 0.6 }\n"
      "ball = { mass = 1  coeff = 1  minspeed = 0  maxspeed = 1 }\n"
      "x = { mass = 1  coeff = 1  minspeed = 0.2  maxspeed = 0.4 }\n"
      "y = { mass = 1  coeff = 1  minspeed = 0  maxspeed = 1 }\n"
      "z = { mass = 2  coeff = 1  minspeed = 0.15  maxspeed = 0.3 }\n";
  std::string broken = blocks;
  // Removes the ten characters "coeff = 1 " from the hitterKBD block only, so that one block lacks
  // a parameter.
  broken.erase(broken.find("coeff", broken.find("hitterKBD")), 10);
  const struct {
    std::string text, name, warning;
  } cases[] = {
      {blocks, "whole.cfg", ""},
      {broken, "broken.cfg",
       "blotrix-data: " + dir.PathOf("broken.txt") +
           ": warning: the game will not start with it: error in config file / wrong parameter name hitterKBD\n"},
      {broken, "broken.dat", ""},
  };
  // Packing succeeds and writes the file in every case. Only the .cfg name brings the warning,
  // while the .dat name packs the same text in silence.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("broken.txt", c.text);
    EXPECT_EQ(Run("pack " + dir.PathOf("broken.txt") + " " + dir.PathOf(c.name)), 0);
    EXPECT_EQ(err, c.warning);
    EXPECT_TRUE(std::filesystem::exists(dir.PathOf(c.name)));
  }
}

// The game's own levels, exported from the built blotrix.cfg, are the set a maker
// starts from: the levels of the configuration, written as a set.
TEST_F(DataTool, LevelsExportWritesTheGameLevelsAsASet) {
  const std::string built = std::string(BLOTRIX_GAME_DIR) + "/" + std::string(ConfigFileName);
  if (!std::filesystem::exists(built)) GTEST_SKIP() << "blotrix.cfg not built";
  // Exports the levels of the built configuration as a set file and reports their count on the
  // output.
  ASSERT_EQ(Run("levels export " + dir.PathOf("own.levels") + " --config " + built), 0) << err;
  EXPECT_EQ(out, dir.PathOf("own.levels") + ": 100 levels\n");
  std::string text;
  ASSERT_TRUE(LoadEncryptedFile(built, text, ConfigFileKey));
  ConfigTree config;
  config.Parse(text);
  // The file must be byte for byte what WriteLevelSet makes of the configuration's levels with
  // these two texts.
  EXPECT_EQ(ReadBytes(dir.PathOf("own.levels")), WriteLevelSet(LevelsOf(config, "Blotrix", "The Blotrix makers")));
  // A configuration that does not exist exits 1, and import with only one file is a usage error,
  // exit 2.
  EXPECT_EQ(Run("levels export " + dir.PathOf("x.levels") + " --config " + dir.PathOf("none.cfg")), 1);
  EXPECT_EQ(Run("levels import x.levels"), 2);
}

}  // namespace
