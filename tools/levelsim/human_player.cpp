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

HumanPlayer::HumanPlayer(const HumanModel& model, std::uint32_t seed)
    : model_(model), random_(seed), pointerX_((Left + Right) / 2) {}

Field::Input HumanPlayer::Play(SimField& field, int nowMs, int tickMs) {
  Moment now{nowMs, {}, field.HoldingSmallBlot()};
  for (const auto& smallBlot : field.Play().SmallBlots()) {
    const double r = smallBlot->width * 0.5;
    now.smallBlots.push_back({smallBlot->x + r, smallBlot->y + r, smallBlot->vx, smallBlot->vy, r, smallBlot->colour});
  }
  memory_.push_back(now);
  while (memory_.size() > 1 && memory_[1].timeMs <= nowMs - model_.reactionMs) memory_.pop_front();
  const Moment& seen = memory_.front();
  const Eraser* eraser = field.Play().FirstEraser();
  if (!eraser) return Pointer();

  const double centre = eraser->x + eraser->FrameWidth() * 0.5;
  if (model_.keys) pointerX_ = centre;
  if (seen.waiting && field.HoldingSmallBlot()) {
    field.Launch();
    memory_.clear();
    return model_.keys ? Keys(centre, *eraser, nowMs, tickMs) : Pointer();
  }
  const double aim = Aim(seen, *eraser, field);
  if (model_.keys) return Keys(aim, *eraser, nowMs, tickMs);
  const double reach = model_.handSpeed * tickMs;
  pointerX_ += std::clamp(aim - pointerX_, -reach, reach);
  return Pointer();
}

Field::Input HumanPlayer::Pointer() const {
  return {static_cast<int>(pointerX_), Field::FieldTop + Field::FieldHeight};
}

Field::Input HumanPlayer::Keys(double aim, const Eraser& eraser, int nowMs, int tickMs) {
  // Closer than this they leave it: a press would as likely make it worse, and the
  // eraser's middle third still sends the small blot up.
  constexpr double Near = 10;
  const int bottom = Field::FieldTop + Field::FieldHeight;
  const double centre = eraser.x + eraser.FrameWidth() * 0.5, speed = std::fabs(eraser.vx);
  if (held_ != 0) {
    const double stop = aim + held_ * speed * slipMs_;
    const double ahead = (stop - centre) * held_;
    // Held, an arrow sends the eraser toward the clipboard's edge.
    if (ahead > speed * tickMs) return {static_cast<int>(held_ > 0 ? Right : Left), bottom};
    // Let go within this tick: it stops about there.
    held_ = 0;
    releasedMs_ = nowMs;
    restX_ = ahead > 0 ? stop : centre;
  }
  // The eraser comes to rest where it was let go; no sooner than they see it there do
  // they press again.
  if (nowMs - releasedMs_ < model_.reactionMs) return {static_cast<int>(restX_), bottom};
  if (std::fabs(aim - centre) > Near) {
    held_ = aim > centre ? 1 : -1;
    slipMs_ = std::normal_distribution<double>(0, model_.keyTimingMs)(random_);
    return {static_cast<int>(held_ > 0 ? Right : Left), bottom};
  }
  return {static_cast<int>(centre), bottom};
}

double HumanPlayer::Aim(const Moment& seen, const Eraser& eraser, const SimField& field) {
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
  if (falling && !falling_) {
    error_ = std::normal_distribution<double>(0, model_.aimErrorPx)(random_);
    PickTarget(field, follow->colour);
  }
  falling_ = falling;
  // Going up, it is watched from below; coming down, they go where it will land. What
  // they saw has moved on since, and they know it.
  if (!falling || follow->cy > line(*follow)) return follow->cx + follow->vx * model_.reactionMs;
  const double x = LandingX(follow->cx, follow->cy, follow->vx, follow->vy, follow->r, line(*follow));
  // A rebound off a circle turns the way in into the way out about the line of
  // centres, which thus lies along the difference of the two directions. Far off
  // centre the round shoulder sends the small blot sideways, so they keep near the top.
  const double speed = std::hypot(follow->vx, follow->vy);
  const double outX = targetX_ - x, outY = targetY_ - line(*follow), out = std::hypot(outX, outY);
  if (speed == 0 || out == 0) return x + error_;
  const double nx = follow->vx / speed - outX / out, ny = follow->vy / speed - outY / out;
  const double offset = nx / std::max(std::hypot(nx, ny), 1e-9) * (radius + follow->r);
  return x + std::clamp(offset, -0.4 * radius, 0.4 * radius) + error_;
}

void HumanPlayer::PickTarget(const SimField& field, int colour) {
  std::vector<const Blot*> same, any;
  for (const auto& cell : field.Play().Cells()) {
    if (cell->stub || cell->colour == Crimson) continue;
    any.push_back(cell.get());
    if (cell->colour == colour) same.push_back(cell.get());
  }
  const std::vector<const Blot*>& choice = same.empty() ? any : same;
  if (choice.empty()) {
    targetX_ = (Left + Right) / 2, targetY_ = Field::FieldTop;
    return;
  }
  const Blot& blot = *choice[std::uniform_int_distribution<std::size_t>(0, choice.size() - 1)(random_)];
  targetX_ = blot.x + blot.width * 0.5;
  targetY_ = blot.y + blot.height * 0.5;
}
