#include "platform/sdl_platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/sdl_audio.h"

namespace platform {
namespace {

volatile std::sig_atomic_t hungUp = 0;

void OnHangUp(int) { hungUp = 1; }

// SDL turns SIGINT and SIGTERM into a close request; a hang-up (the terminal or the
// session going away) must end the run the same way, with the game kept. A hang-up
// ignored from the start (nohup) stays ignored.
void CatchHangUp() {
  struct sigaction current {};
  if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = OnHangUp;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &action, nullptr);
}

// While a message is on the screen the program waits for a click that may never come
// (a session closing, a service stopping the game), and SDL's own handlers only queue
// a close request that nobody reads. So a signal then ends the program as it would one
// without handlers, and with it the dialog, which SDL may show from a child process.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Only calls that are safe in a signal handler: the children are read from /proc.
void EndChildrenAndSelf(int signal) {
  char path[64] = "/proc/self/task/";
  char digits[16];
  int length = 0;
  for (pid_t pid = getpid(); pid > 0; pid /= 10) digits[length++] = static_cast<char>('0' + pid % 10);
  char* end = path + std::strlen(path);
  while (length > 0) *end++ = digits[--length];
  std::strcpy(end, "/children");
  const int file = open(path, O_RDONLY);
  if (file >= 0) {
    char list[256];
    const ssize_t read = ::read(file, list, sizeof list - 1);
    close(file);
    pid_t child = 0;
    for (ssize_t i = 0; i < read; ++i) {
      if (list[i] >= '0' && list[i] <= '9') {
        child = child * 10 + (list[i] - '0');
      } else if (child > 0) {
        kill(child, SIGKILL);
        child = 0;
      }
    }
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// For as long as it lives, the signals that ask the program to end end it at once;
// one ignored from the start (nohup, a background job's SIGINT) stays ignored.
class SignalsEndProgram {
public:
  SignalsEndProgram() {
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i) {
      sigaction(EndingSignals[i], nullptr, &saved_[i]);
      if (saved_[i].sa_handler == SIG_IGN) continue;
      struct sigaction action {};
      action.sa_handler = EndChildrenAndSelf;
      sigemptyset(&action.sa_mask);
      sigaction(EndingSignals[i], &action, nullptr);
    }
  }
  ~SignalsEndProgram() {
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i) sigaction(EndingSignals[i], &saved_[i], nullptr);
  }
  SignalsEndProgram(const SignalsEndProgram&) = delete;
  SignalsEndProgram& operator=(const SignalsEndProgram&) = delete;

private:
  struct sigaction saved_[std::size(EndingSignals)] {};
};

// SDL keys to the virtual-key codes the screens use; a key the table leaves out
// gets a code made from its place on the keyboard.
int VirtualKey(const SDL_Keysym& keysym) {
  const SDL_Keycode sym = keysym.sym;
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return KeyF1 + (sym - SDLK_F1);
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return KeyNumpad0 + 1 + (sym - SDLK_KP_1);
  switch (sym) {
    case SDLK_BACKSPACE: return KeyBackspace;
    case SDLK_TAB: return KeyTab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyEnter;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return KeyShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return KeyControl;
    case SDLK_LALT: case SDLK_RALT: return KeyAlt;
    case SDLK_LGUI: case SDLK_RGUI: return KeySystem;
    case SDLK_APPLICATION: return KeyMenu;
    case SDLK_CAPSLOCK: return KeyCapsLock;
    case SDLK_NUMLOCKCLEAR: return KeyNumLock;
    case SDLK_SCROLLLOCK: return KeyScrollLock;
    case SDLK_PRINTSCREEN: return KeyPrintScreen;
    case SDLK_PAUSE: return KeyPause;
    case SDLK_ESCAPE: return KeyEscape;
    case SDLK_SPACE: return KeySpace;
    case SDLK_PAGEUP: return KeyPageUp;
    case SDLK_PAGEDOWN: return KeyPageDown;
    case SDLK_END: return KeyEnd;
    case SDLK_HOME: return KeyHome;
    case SDLK_LEFT: return KeyLeft;
    case SDLK_UP: return KeyUp;
    case SDLK_RIGHT: return KeyRight;
    case SDLK_DOWN: return KeyDown;
    case SDLK_INSERT: return KeyInsert;
    case SDLK_DELETE: return KeyDelete;
    case SDLK_KP_0: return KeyNumpad0;
    case SDLK_KP_PLUS: return KeyAdd;
    case SDLK_KP_MINUS: return KeySubtract;
    // Plus shares its key with '=' on many keyboards and has one of its own on others.
    case SDLK_PLUS: case SDLK_EQUALS: return KeyPlus;
    case SDLK_MINUS: return KeyMinus;
    default: return KeyFirstUnnamed + std::min<int>(keysym.scancode, KeyUnnamedEnd - KeyFirstUnnamed - 1);
  }
}

// Keys that also type a control character, as a keyboard driver would send them.
int ControlCharacter(int virtualKey) {
  switch (virtualKey) {
    case KeyBackspace: case KeyTab: case KeyEnter: case KeyEscape: return virtualKey;
    default: return 0;
  }
}

// The stick leans once past the first bound, and stands again back inside the second.
constexpr int StickLean = 16000, StickRest = 8000;

int PadKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KeyPadA;
    case SDL_CONTROLLER_BUTTON_B: return KeyPadB;
    case SDL_CONTROLLER_BUTTON_X: return KeyPadX;
    case SDL_CONTROLLER_BUTTON_Y: return KeyPadY;
    case SDL_CONTROLLER_BUTTON_BACK: return KeyPadBack;
    case SDL_CONTROLLER_BUTTON_GUIDE: return KeyPadGuide;
    case SDL_CONTROLLER_BUTTON_START: return KeyPadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return KeyPadLeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return KeyPadRightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyPadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyPadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyPadRight;
    default: return 0;
  }
}

// UTF-8 to 8-bit characters; what Latin-1 can't hold becomes '?'.
std::string Utf8ToLatin1(const char* text) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
    unsigned code = *p;
    int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
    if (extra) code &= 0x3F >> extra;
    ++p;
    for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) code = (code << 6) | (*p & 0x3F);
    out += code < 256 ? static_cast<char>(code) : '?';
  }
  return out;
}

// A busy X server can turn a connection away for a moment; SDL then falls back to a
// driver that draws nowhere, and the game would run on with no window. A few tries a
// moment apart reach the real display; a driver chosen by name is taken as it is.
bool StartVideo() {
  constexpr int Tries = 5;
  constexpr Uint32 Pause = 100;  // milliseconds
  const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  for (int attempt = 0; attempt < Tries; ++attempt) {
    if (attempt > 0) SDL_Delay(Pause);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) continue;
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driverChosen || (driver != "offscreen" && driver != "dummy")) return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  return false;
}

}  // namespace

SdlPlatform::SdlPlatform() {
  // Without this SDL may back the window surface with a (software) GL renderer,
  // which costs a large share of a core for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  ready_ = StartVideo();
  CatchHangUp();
  // Without gamepads the game still plays; each pad plugged in, now or later,
  // announces itself with an event.
  if (ready_) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  text_ = std::make_unique<TextRenderer>();
  audio_ = std::make_unique<SdlAudio>();
}

SdlPlatform::~SdlPlatform() {
  // The mixer and the fonts close before SDL itself.
  audio_.reset();
  text_.reset();
  for (SDL_GameController* pad : gamepads_) SDL_GameControllerClose(pad);
  DestroyWindow();
  SDL_Quit();
}

bool SdlPlatform::CreateWindow(const std::string& title, int width, int height) {
  if (!ready_) return false;
  gameWidth_ = width;
  gameHeight_ = height;
  const int windowWidth = ScreenPixels(width, scale_), windowHeight = ScreenPixels(height, scale_);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, windowWidth,
                             windowHeight, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  if (window_) FitPicture(windowWidth, windowHeight);
  // A first guess, until the pointer crosses the window.
  SDL_GetGlobalMouseState(&pointerX_, &pointerY_);
  return window_ != nullptr;
}

void SdlPlatform::DestroyWindow() {
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

void SdlPlatform::ShowWindow() {
  if (window_) SDL_ShowWindow(window_);
}

void SdlPlatform::PlaceWindow(int left, int top, int width, int height) {
  if (!window_) return;
  gameLeft_ = left;
  gameTop_ = top;
  gameWidth_ = width;
  gameHeight_ = height;
  ApplyPlacement();
  SDL_ShowWindow(window_);
}

// A fullscreen window stays where it is; the placement waits for the way back.
void SdlPlatform::ApplyPlacement() {
  TranslateWaiting();
  if (!fullscreen_) {
    SDL_SetWindowSize(window_, ScreenPixels(gameWidth_, scale_), ScreenPixels(gameHeight_, scale_));
    SDL_SetWindowPosition(window_, ScreenPixels(gameLeft_, scale_), ScreenPixels(gameTop_, scale_));
  }
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  FitPicture(width, height);
}

void SdlPlatform::FitPicture(int windowWidth, int windowHeight) {
  const Viewport& view = picture_.View();
  if (view.GameWidth() == gameWidth_ && view.GameHeight() == gameHeight_ && view.WindowWidth() == windowWidth &&
      view.WindowHeight() == windowHeight)
    return;
  picture_.Resize(gameWidth_, gameHeight_, windowWidth, windowHeight);
}

void SdlPlatform::SetDisplay(double scale, bool fullscreen) {
  scale_ = scale;
  if (!window_) {
    fullscreen_ = fullscreen;
    return;
  }
  if (fullscreen != fullscreen_) {
    fullscreen_ = fullscreen;
    // Without a window manager nobody acts on the request below: the window covers
    // the screen by itself first, and a window manager then only confirms it.
    SDL_Rect screen;
    if (fullscreen && SDL_GetDisplayBounds(DisplayIndex(), &screen) == 0) {
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
    }
    // The desktop's own resolution: no mode change, so leaving is instant and safe.
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  ApplyPlacement();
}

void SdlPlatform::MinimiseWindow(bool minimise) {
  if (!window_) return;
  if (minimise) SDL_MinimizeWindow(window_);
  else SDL_RestoreWindow(window_);
}

void SdlPlatform::ClientSize(int& width, int& height) const {
  width = window_ ? gameWidth_ : 0;
  height = window_ ? gameHeight_ : 0;
}

void SdlPlatform::SetWindowIcon(const IconImage& icon) {
  if (!window_ || icon.pixels.size() != static_cast<size_t>(icon.width) * icon.height) return;
  // SDL keeps its own copy of the icon, so the surface may borrow the pixels.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height,
                                         32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

bool SdlPlatform::IsForeground() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS);
}

void SdlPlatform::WindowOrigin(int& x, int& y) const {
  x = y = 0;
  if (window_) SDL_GetWindowPosition(window_, &x, &y);
}

void SdlPlatform::PushPointer(EventType type, int windowX, int windowY) {
  int originX = 0, originY = 0;
  WindowOrigin(originX, originY);
  pointerX_ = originX + windowX;
  pointerY_ = originY + windowY;
  Event event{type};
  picture_.View().ToGame(windowX, windowY, event.x, event.y);
  pending_.push_back(event);
}

void SdlPlatform::PushKey(EventType type, int key) {
  Event event{type};
  event.key = key;
  pending_.push_back(event);
}

void SdlPlatform::OpenGamepad(int deviceIndex) {
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) gamepads_.push_back(pad);
}

void SdlPlatform::CloseGamepad(int instanceId) {
  std::erase_if(gamepads_, [instanceId](SDL_GameController* pad) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != instanceId) return false;
    SDL_GameControllerClose(pad);
    return true;
  });
}

void SdlPlatform::StickMoved(int axis, int value) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  const bool across = axis == SDL_CONTROLLER_AXIS_LEFTX;
  int& lean = across ? stickX_ : stickY_;
  int now = lean;
  if (value <= -StickLean) now = -1;
  else if (value >= StickLean) now = 1;
  else if (value > -StickRest && value < StickRest) now = 0;
  if (now == lean) return;
  const auto key = [across](int side) {
    if (across) return side < 0 ? KeyPadLeft : KeyPadRight;
    return side < 0 ? KeyPadUp : KeyPadDown;
  };
  if (lean != 0) PushKey(EventType::KeyUp, key(lean));
  if (now != 0) PushKey(EventType::KeyDown, key(now));
  lean = now;
}

void SdlPlatform::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      pending_.push_back({EventType::CloseRequest});
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) pending_.push_back({EventType::CloseRequest});
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
        picture_.ShowAll();
        pending_.push_back({EventType::Paint});
      }
      // Also when the window manager resized the window: the picture fits whatever it got.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        FitPicture(e.window.data1, e.window.data2);
        pending_.push_back({EventType::Resized});
      }
      break;
    case SDL_MOUSEMOTION:
      PushPointer(EventType::MouseMove, e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT)
        PushPointer(down ? EventType::LButtonDown : EventType::LButtonUp, e.button.x, e.button.y);
      else if (e.button.button == SDL_BUTTON_RIGHT)
        PushPointer(down ? EventType::RButtonDown : EventType::RButtonUp, e.button.x, e.button.y);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenGamepad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseGamepad(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const int key = PadKey(e.cbutton.button))
        PushKey(e.type == SDL_CONTROLLERBUTTONDOWN ? EventType::KeyDown : EventType::KeyUp, key);
      break;
    case SDL_CONTROLLERAXISMOTION:
      StickMoved(e.caxis.axis, e.caxis.value);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.y != 0) {
        Event wheel{EventType::MouseWheel};
        wheel.key = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        pending_.push_back(wheel);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int key = VirtualKey(e.key.keysym);
      Event event{e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp};
      event.key = key;
      pending_.push_back(event);
      // Alt+Enter is a command to the window, not an Enter typed into a screen.
      if (e.type == SDL_KEYDOWN && ControlCharacter(key) && !(e.key.keysym.mod & KMOD_ALT)) {
        Event ch{EventType::Char};
        ch.key = ControlCharacter(key);
        pending_.push_back(ch);
      }
      break;
    }
    case SDL_TEXTINPUT:
      // Ctrl with a key is a command (the scale keys), not text.
      if (SDL_GetModState() & KMOD_CTRL) break;
      for (char c : Utf8ToLatin1(e.text.text)) {
        Event ch{EventType::Char};
        ch.key = static_cast<unsigned char>(c);
        pending_.push_back(ch);
      }
      break;
    default:
      break;
  }
}

void SdlPlatform::TranslateWaiting() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e);
}

bool SdlPlatform::PollEvent(Event& event) {
  if (hungUp) {
    hungUp = 0;
    pending_.push_back({EventType::CloseRequest});
  }
  SDL_Event e;
  while (pending_.empty() && SDL_PollEvent(&e)) Translate(e);
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

void SdlPlatform::WaitEvent(int timeoutMs) {
  if (pending_.empty() && timeoutMs > 0) SDL_WaitEventTimeout(nullptr, timeoutMs);
}

void SdlPlatform::PostQuit(int code) {
  Event quit{EventType::Quit};
  quit.quitCode = code;
  pending_.push_front(quit);
}

int SdlPlatform::ModifierState() const {
  const SDL_Keymod mods = SDL_GetModState();
  return ((mods & KMOD_SHIFT) ? ModShift : 0) | ((mods & KMOD_CTRL) ? ModCtrl : 0) |
         ((mods & KMOD_ALT) ? ModAlt : 0);
}

std::uint32_t SdlPlatform::Ticks() const { return SDL_GetTicks(); }

void SdlPlatform::SleepUntil(std::uint32_t deadline) {
  const auto wait = static_cast<std::int32_t>(deadline - SDL_GetTicks());
  if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
}

// Measured from where the window stands now, so that a window that moved under a
// still pointer (while dragged, or centred after the intro) sees it where it is.
void SdlPlatform::CursorClientPos(int& x, int& y) const {
  int originX = 0, originY = 0;
  WindowOrigin(originX, originY);
  picture_.View().ToGame(pointerX_ - originX, pointerY_ - originY, x, y);
}

void SdlPlatform::WarpCursor(int x, int y) {
  if (!window_) return;
  const Rect pixel = picture_.View().ToWindow({x, y, x + 1, y + 1});
  SDL_WarpMouseInWindow(window_, pixel.left, pixel.top);
  int originX = 0, originY = 0;
  WindowOrigin(originX, originY);
  pointerX_ = originX + pixel.left;
  pointerY_ = originY + pixel.top;
}

void SdlPlatform::ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void SdlPlatform::ConfineCursor(const Rect& screenRect) {
  if (!window_) return;
  const Rect band = picture_.View().ToWindow({screenRect.left - gameLeft_, screenRect.top - gameTop_,
                                              screenRect.right - gameLeft_, screenRect.bottom - gameTop_});
  const SDL_Rect area{band.left, band.top, band.right - band.left, band.bottom - band.top};
  SDL_SetWindowMouseRect(window_, &area);
}

void SdlPlatform::ReleaseCursor() {
  if (window_) SDL_SetWindowMouseRect(window_, nullptr);
}

int SdlPlatform::DisplayIndex() const { return window_ ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0; }

void SdlPlatform::ScreenSize(int& width, int& height) const {
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) == 0) {
    width = static_cast<int>(mode.w / scale_);
    height = static_cast<int>(mode.h / scale_);
  } else {
    width = 800;
    height = 600;
  }
}

void SdlPlatform::UsableScreenSize(int& width, int& height) const {
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(DisplayIndex(), &bounds) == 0) {
    width = bounds.w;
    height = bounds.h;
  } else {
    width = 800;
    height = 600;
  }
}

// Screen layouts were designed for text at 96 dots per inch; reported X resolutions
// vary wildly, so the game keeps to the design value.
int SdlPlatform::VerticalDpi() const { return 96; }

std::string SdlPlatform::ClipboardText() const {
  if (!SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  std::string result = text ? Utf8ToLatin1(text) : std::string();
  SDL_free(text);
  return result;
}

void SdlPlatform::Present(const PixelRows& pixels, const Rect& area, int x, int y) {
  if (window_) picture_.Copy(pixels, area, x, y);
}

void SdlPlatform::FlushPresent() {
  if (!window_) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  FitPicture(surface->w, surface->h);
  const bool direct = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000 &&
                      surface->format->Gmask == 0xFF00 && surface->format->Bmask == 0xFF;
  const int shadowPitch = surface->w * 4;
  if (!direct) shadow_.resize(static_cast<size_t>(surface->w) * surface->h);
  SDL_LockSurface(surface);
  const std::vector<Rect>& shown =
      direct ? picture_.Show(static_cast<std::uint8_t*>(surface->pixels), surface->pitch)
             : picture_.Show(reinterpret_cast<std::uint8_t*>(shadow_.data()), shadowPitch);
  for (const Rect& r : shown) {
    updates_.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
    if (direct) continue;
    const auto* from = reinterpret_cast<const std::uint8_t*>(shadow_.data()) + r.top * shadowPitch + r.left * 4;
    auto* to = static_cast<std::uint8_t*>(surface->pixels) + r.top * surface->pitch +
               r.left * surface->format->BytesPerPixel;
    SDL_ConvertPixels(r.right - r.left, r.bottom - r.top, SDL_PIXELFORMAT_RGB888, from, shadowPitch,
                      surface->format->format, to, surface->pitch);
  }
  SDL_UnlockSurface(surface);
  if (updates_.empty()) return;
  SDL_UpdateWindowSurfaceRects(window_, updates_.data(), static_cast<int>(updates_.size()));
  updates_.clear();
}

// Said on stderr too, before the dialog: a script or a log sees it, and a player who
// started the game from a terminal has it to copy.
void SdlPlatform::MessageBox(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "blotrix: %s\n", text.c_str());
  std::fflush(stderr);
  if (!ready_) return;
  const SignalsEndProgram whileShown;
  SDL_ShowSimpleMessageBox(0, title.c_str(), text.c_str(), window_);
}

bool SdlPlatform::RenderText(const std::string& text, const TextStyle& style, TextImage& out) {
  return text_->Render(text, style, out);
}

bool SdlPlatform::MeasureText(const std::string& text, const TextStyle& style, int& width, int& height) {
  return text_->Measure(text, style, width, height);
}

}  // namespace platform
