#include "human_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Left = Field::FieldLeft, Right = Field::FieldLeft + Field::FieldWidth;

// Where a circle of radius r falling from (cx, cy) at (vx, vy) has its centre when it
// reaches the height y, folded back at the side edges as it rebounds from them.
double LandingX(double cx, double cy, double vx, double vy, double r, double y) {
  const double x = cx + vx * (y - cy) / vy;
  const double low = Left + r, span = Right - r - low;
  if (span <= 0) return cx;
  double folded = std::fmod(x - low, 2 * span);
  if (folded < 0) folded += 2 * span;
  return low + (folded <= span ? folded : 2 * span - folded);
}

}  // namespace

HumanPlayer::HumanPlayer(const HumanModel& model, std::uint32_t seed, platform::HeadlessPlatform& machine)
    : model_(model), random_(seed), machine_(machine), pointerX_((Left + Right) / 2) {}

void HumanPlayer::Play(SimField& field, int nowMs, int tickMs) {
  Moment now{nowMs, {}, field.WaitingForLaunch()};
  for (const SmallBlot* smallBlot : field.SmallBlots()) {
    const double r = smallBlot->width * 0.5;
    now.smallBlots.push_back({smallBlot->x + r, smallBlot->y + r, smallBlot->vx, smallBlot->vy, r});
  }
  memory_.push_back(now);
  while (memory_.size() > 1 && memory_[1].timeMs <= nowMs - model_.reactionMs) memory_.pop_front();
  const Moment& seen = memory_.front();
  const Eraser* eraser = field.FirstEraser();
  if (!eraser) return;

  if (seen.waiting && field.WaitingForLaunch()) {
    field.Launch();
    memory_.clear();
    return;
  }
  const double aim = Aim(seen, *eraser);
  const double reach = model_.handSpeed * tickMs;
  pointerX_ += std::clamp(aim - pointerX_, -reach, reach);
  // The hand stays low: the eraser keeps to the bottom of its room.
  machine_.SetCursor(static_cast<int>(pointerX_), Field::FieldTop + Field::FieldHeight);
}

double HumanPlayer::Aim(const Moment& seen, const Eraser& eraser) {
  const Seen* follow = nullptr;
  double soonest = std::numeric_limits<double>::max();
  // The eraser is round: a small blot coming down is best met a little below the
  // top of its circle, where the circle is still wide.
  const double radius = eraser.FrameWidth() * 0.5;
  const auto line = [&](const Seen& blot) { return eraser.y + radius - (radius + blot.r) * 0.8; };
  for (const Seen& blot : seen.smallBlots) {
    const double time = blot.vy > 0 ? (line(blot) - blot.cy) / blot.vy : std::numeric_limits<double>::max() / 2;
    if (!follow || time < soonest) follow = &blot, soonest = time;
  }
  if (!follow) return pointerX_;
  const bool falling = follow->vy > 0;
  if (falling && !falling_) error_ = std::normal_distribution<double>(0, model_.aimErrorPx)(random_);
  falling_ = falling;
  // Going up, it is watched from below; coming down, they go where it will land. What
  // they saw has moved on since, and they know it.
  if (!falling || follow->cy > line(*follow)) return follow->cx + follow->vx * model_.reactionMs;
  return LandingX(follow->cx, follow->cy, follow->vx, follow->vy, follow->r, line(*follow)) + error_;
}
