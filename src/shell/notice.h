#pragma once
// A short line of text over whatever screen is showing, gone by itself after a moment:
// the answer to a key that works anywhere (muting, for one), which has no picture of
// its own to change.

#include <string>

class Screen;
class Sprite;

// How long a notice stays, in milliseconds.
inline constexpr int NoticeLife = 1500;

// Puts the text up at the top of the screen, in front of everything, replacing the
// screen's earlier notice; none when the text cannot be drawn.
void ShowNotice(Screen& screen, const std::string& text);
// The notice the screen shows now; null when none.
const Sprite* ShownNotice(const Screen& screen);
