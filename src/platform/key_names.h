#pragma once
// Keys by readable name, as the player's file keeps them and the screens show them:
// "Left", "Space", "F5", "Q", "Pad A". A key without a name of its own here has the
// name SDL gives its place on the keyboard.

#include <string>
#include <string_view>

namespace platform {

// Empty for a code that is no key.
std::string KeyName(int key);
// The key of a name KeyName gives (letters in either case); 0 for a name no key has.
int KeyFromName(std::string_view name);

}  // namespace platform
