#include "menus/small_wnd.h"

#include "menus/shared_images.h"
#include "sound/sound.h"

namespace {
constexpr int kSheetPicture = 42;
constexpr int kSheetZ = 6;
constexpr int kOpenSound = 2;
}  // namespace

ASmallWnd::ASmallWnd(OWindow& owner, int left, int top, int width, int height, std::unique_ptr<OClip> title,
                     std::unique_ptr<OClipControl> accept, std::unique_ptr<OClipControl> cancel)
    : AFramedWnd(owner, left, top, width, height, std::move(title), std::move(accept), std::move(cancel)) {
  // The backdrop under the bottom edge serves the whole screen; the others go.
  for (OClip** backdrop : {&underRight_, &underLeft_, &underTop_, &underCorner_}) {
    RemoveClip(*backdrop);
    *backdrop = nullptr;
  }
}

void ASmallWnd::Build() {
  PlaceTitle();
  auto sheet = std::make_unique<OClip>();
  sheet->CopyFrom(BackgroundImage(kSheetPicture));
  sheet->z = kSheetZ;
  AddClip(sheet);
  AddButtons();
}

void ASmallWnd::Show(OEngine** slot) {
  Capture(underBottom_, slot ? *slot : nullptr, 0, 0, Width(), Height());
  OEngine::Show(slot);
  // A confirmation always sounds from its beginning.
  InterfaceSound.Play(kOpenSound, true);
}
