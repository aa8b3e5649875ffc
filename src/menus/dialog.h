#pragma once
#include "menus/framed_screen.h"

// A confirmation: one torn sheet (with a title and buttons) over the screen it asks
// about. One backdrop as large as the screen shows the covered screen through the
// sheet's see-through edges; the frame pieces of the tall screens are not used.
class Dialog : public FramedScreen {
public:
  Dialog(Window& owner, int left, int top, int width, int height, std::unique_ptr<Sprite> title = nullptr,
         std::unique_ptr<Control> accept = nullptr, std::unique_ptr<Control> cancel = nullptr);

  void Show() override;
  void Build() override;

protected:
  // The sheet has no frame pieces: the line is measured from its foot.
  int ButtonLine() const override;
  // The usual gap, narrowed where the row would otherwise reach the sheet's torn sides.
  int ButtonGap(int buttonsWidth, int count) const override;
};
