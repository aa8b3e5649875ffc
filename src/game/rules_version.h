#pragma once
// The version of the game's rules. A recorded game plays back only under the rules
// it was played with: any change to what the field does with the same seed and input
// (a rule, a number, the order of random draws) raises it.

inline constexpr int RulesVersion = 1;
