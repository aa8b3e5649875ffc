#pragma once
// How large the window shows the game. Scales go in steps of a half, never below 1:
// whole ones show every game pixel as a crisp square, and a half between them still
// gives a sensible window on common screens.

// The largest scale at which a window of the game's size fits within `share` of the
// usable screen (screen pixels).
double LargestScale(int gameWidth, int gameHeight, int usableWidth, int usableHeight, double share = 1.0);

// The scale a start without a choice gets: the window takes a good part of the screen
// and leaves room around it.
double StartScale(int gameWidth, int gameHeight, int usableWidth, int usableHeight);

// A wanted scale kept between 1 and the largest that fits; 0 or less means the start
// scale.
double FittingScale(double wanted, int gameWidth, int gameHeight, int usableWidth, int usableHeight);

// `steps` halves up or down from a scale, to the next step on the way; at most
// `largest`, at least 1.
double SteppedScale(double scale, int steps, double largest);
