#pragma once
#include "menus/framed_wnd.h"

// A confirmation: one torn sheet (with a title and buttons) over the screen it asks
// about. One backdrop as large as the screen shows the covered screen through the
// sheet's see-through edges; the frame pieces of the tall screens are not used.
class ASmallWnd : public AFramedWnd {
public:
  ASmallWnd(OWindow& owner, int left, int top, int width, int height, std::unique_ptr<OClip> title = nullptr,
            std::unique_ptr<OClipControl> accept = nullptr, std::unique_ptr<OClipControl> cancel = nullptr);

  void Show(OEngine** slot) override;
  void Build() override;
};
