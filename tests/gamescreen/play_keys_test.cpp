// The keys of play as the player moves them: what a press means, swaps, defaults.
#include "gamescreen/play_keys.h"

#include <gtest/gtest.h>

#include "platform/key_names.h"
#include "platform/platform.h"

namespace {

TEST(PlayKeysTest, KeysGoByReadableNamesBothWays) {
  // Each key must round-trip: its name is non-empty and KeyFromName turns that name back into the
  // same code, for arrows, letters, digits, function keys, gamepad buttons and a code past
  // KeyFirstUnnamed.
  for (const int key : {int{platform::KeyLeft}, int{platform::KeySpace}, int{'Q'}, int{'7'}, int{platform::KeyF1} + 4,
                        int{platform::KeyPadX}, int{platform::KeyPadRightShoulder}, int{platform::KeyFirstUnnamed} + 51}) {
    const std::string name = platform::KeyName(key);
    SCOPED_TRACE(name);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(platform::KeyFromName(name), key);
  }
  // A lower-case letter still finds its key, and an unknown name gives 0.
  EXPECT_EQ(platform::KeyFromName("q"), 'Q');
  EXPECT_EQ(platform::KeyFromName("No such key"), 0);
}

// A moved key stands for the action's default key; the default key it left is free.
TEST(PlayKeysTest, APressMeansTheDefaultKeyOfItsAction) {
  KeyNames keys;
  EXPECT_EQ(KeyInForce(keys, platform::KeySpace), platform::KeySpace);
  // Binding a free key reports no displaced action, and the map then holds only the moved action,
  // keyed by the action's name.
  EXPECT_FALSE(Bind(keys, PlayAction::Launch, 'X').has_value());
  EXPECT_EQ(keys, (KeyNames{{"Launch", "X"}}));
  EXPECT_EQ(KeyInForce(keys, 'X'), platform::KeySpace);
  // With Launch moved off Space, a Space press maps to 0 and means nothing in play.
  EXPECT_EQ(KeyInForce(keys, platform::KeySpace), 0);
  EXPECT_EQ(KeyInForce(keys, platform::KeyF1), platform::KeyF1) << "keys outside play stay as they are";
  keys["Pause"] = "No such key";
  EXPECT_EQ(KeyOf(keys, PlayAction::Pause), platform::KeyEscape) << "a name no key has counts as the default";
}

TEST(PlayKeysTest, AKeyTakenTwiceSwapsAndTheDefaultsComeBack) {
  KeyNames keys{{"Teleport", "T"}};
  // Taking Left's key for Launch swaps the two: Bind returns the action that lost the key, and
  // Left gets Launch's old default, Space.
  const std::optional<PlayAction> swapped = Bind(keys, PlayAction::Launch, platform::KeyLeft);
  ASSERT_TRUE(swapped.has_value());
  EXPECT_EQ(*swapped, PlayAction::Left);
  EXPECT_EQ(KeyOf(keys, PlayAction::Launch), platform::KeyLeft);
  EXPECT_EQ(KeyOf(keys, PlayAction::Left), platform::KeySpace);
  EXPECT_EQ(KeyInForce(keys, platform::KeySpace), platform::KeyLeft);
  // Bind refuses a code with no name, returns no action and leaves the existing binding as it was.
  EXPECT_FALSE(Bind(keys, PlayAction::Launch, 0x3FF).has_value()) << "a key without a name";
  EXPECT_EQ(KeyOf(keys, PlayAction::Launch), platform::KeyLeft);
  // Reset drops the entries of this game's actions and keeps entries under any other name.
  ResetPlayKeys(keys);
  EXPECT_EQ(keys, (KeyNames{{"Teleport", "T"}})) << "another game's action stays";
}

}  // namespace
