#pragma once
// The help screen's text in the rich-text markup, in the order the screen lays it out.
// The two lists are split at their line feeds: each line gets the picture of the same
// index beside it.

extern const char kHelpIntroduction[];
extern const char kHelpBlotList[];
extern const char kHelpRules[];
extern const char kHelpBonusList[];
extern const char kHelpClosing[];
// A page of its own after the rest: every control of the mouse, the keyboard and a gamepad.
extern const char kHelpControls[];
