#pragma once
// The help screen's text in the rich-text markup, in the order the screen lays it out.
// The two lists are split at their line feeds: each line gets the picture of the same
// index beside it.

extern const char HelpIntroduction[];
extern const char HelpBlotList[];
extern const char HelpRules[];
extern const char HelpBonusList[];
extern const char HelpClosing[];
// A page of its own after the rest: every control of the mouse, the keyboard and a gamepad.
extern const char HelpControls[];
// A page of its own after the controls: the options' pages and what each setting does.
extern const char HelpSettings[];
