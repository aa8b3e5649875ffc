#pragma once
// What a screen offers the pieces that put several sprites up at once (number
// displays, radio groups): taking them into its display list and taking them out.
// The pieces know only this, so that they stay below the screens that own them.

#include <memory>
#include <type_traits>

#include "gfx/control.h"
#include "gfx/sprite.h"

class DisplayList {
public:
  virtual ~DisplayList() = default;

  // Takes ownership unless the sprite is null or has no images (then the caller keeps it).
  virtual bool AddSprite(std::unique_ptr<Sprite>& sprite) = 0;
  virtual bool AddControl(std::unique_ptr<Control>& control) = 0;
  // Destroys a sprite of the list; false for one that is not in it.
  virtual bool RemoveSprite(Sprite* sprite) = 0;
  virtual void RemoveControl(Control* control) = 0;

  // AddSprite / AddControl for a sprite of a derived class; returns it, or null when refused.
  template <class T>
  T* Adopt(std::unique_ptr<T>& sprite) {
    T* raw = sprite.get();
    bool added;
    if constexpr (std::is_base_of_v<Control, T>) {
      std::unique_ptr<Control> base(sprite.release());
      added = AddControl(base);
      sprite.reset(static_cast<T*>(base.release()));
    } else {
      std::unique_ptr<Sprite> base(sprite.release());
      added = AddSprite(base);
      sprite.reset(static_cast<T*>(base.release()));
    }
    return added ? raw : nullptr;
  }
  void ShowSprite(Sprite* sprite, bool visible) { sprite->visible = visible; }
};
