#include "desktop/GameWindow.h"

#include <algorithm>
#include <chrono>

#include "desktop/input/BackKey.h"
#include "desktop/render/Screenshot.h"
#include "platform/ads/Sandbox.h"
#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/physics/DrawnPlacements.h"
#include "platform/vehicle/GearControl.h"
#include "platform/vehicle/MobileControls.h"

namespace desktop {

GameWindow::~GameWindow() {
  tilt_.reset();
  // The sound device's thread plays from the clips, which go before it would.
  soundDevice_.Close();
  // GL objects go while the context still exists.
  sound_.reset();
  effects_.reset();
  ui_.reset();
  batch_.reset();
  scene_.reset();
}

engine::Expected<void> GameWindow::Open(engine::World& world, const WindowSettings& settings) {
  world_ = &world;
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (auto opened = window_.Open(settings); !opened) return opened;
  // Only the font file is read here: its sizes are baked as frames need them.
  if (auto font = font_.Read(); !font) return font;
  font_.Upload();
  try {
    batch_ = std::make_unique<UiBatch>();
  } catch (const std::exception& e) {
    return engine::Unexpected(std::string("renderer: ") + e.what());
  }
  effects_ = std::make_unique<ParticleEffects>();
  ui_ = std::make_unique<UiRenderer>(font_);
  FitCanvas();
  world.toasts().AddListener([this](const engine::ToastSink::Toast& t) { toasts_.Push(t.text, t.isLong); });
  ads_.Connect([&world] { return engine::ads::FindSandboxScreen(world); });

  if (auto sound = soundDevice_.Open(); !sound)
    world.log().Write(std::string(kNoSoundLine) + " (" + sound.error() + "): the game plays silently");
  sound_ = std::make_unique<SoundBridge>(mixer_, clips_);
  if (!tilt_) tilt_ = OpenAccelerometer();
  return {};
}

void GameWindow::FitCanvas() {
  redraw_.Force();
  int dw = 0, dh = 0, ww = 0, wh = 0;
  window_.DrawableSize(dw, dh);
  window_.Size(ww, wh);
  letterbox_.Resize(dw, dh, ww, wh);
  world_->SetScreen(letterbox_.screen());
  resolution_.Prepare(letterbox_);
}

void GameWindow::SetSafeInsets(engine::Insets windowUnits) {
  redraw_.Force();
  letterbox_.SetSafeInsets(windowUnits);
  world_->SetScreen(letterbox_.screen());
}

void GameWindow::SetAdaptiveResolution(bool adaptive) {
  resolution_.SetAdaptive(adaptive);
  resolution_.Prepare(letterbox_);
}

bool GameWindow::MakeSceneRenderer() {
  if (scene_) return true;
  if (!failure_.empty()) return false;
  try {
    scene_ = std::make_unique<SceneRenderer>();
    effects_->PrepareDrawing();
  } catch (const std::exception& e) {
    scene_.reset();
    failure_ = std::string("renderer: ") + e.what();
    return false;
  }
  return true;
}

bool GameWindow::WarmUpPending() const {
  if (!failure_.empty() || framesShown_ == 0) return false;
  return !warmed_ || (!warmedReduced_ && resolution_.adaptive());
}

void GameWindow::WarmUp() {
  // Not in the game's first frame, which the player waits for, and one piece
  // a frame (each some 20 to 40 ms on llvmpipe), so that no screen of panels
  // holds still for long: the renderer made and drawn as the screen draws,
  // then, in a later frame, as a frame below full size would draw it: into
  // the reduced target (made then), stretched.
  if (framesShown_ == 0 || (warmed_ && warmedReduced_) || !MakeSceneRenderer()) return;
  if (!warmed_) {
    warmed_ = true;
    scene_->WarmUp(letterbox_, resolution_.framebuffer(), effects_.get());
    return;
  }
  if (const Letterbox* reduced = resolution_.BeginWarming(letterbox_)) {
    warmedReduced_ = true;
    scene_->WarmUp(*reduced, resolution_.framebuffer(), effects_.get());
    resolution_.End(letterbox_);
  }
}

void GameWindow::SetBackground(bool background) {
  if (background == away_) return;
  away_ = background;
  if (background) {
    drive_.ReleaseKeys();
    pointers_.ReleaseAll();
    drags_.ReleaseAll();
    engine::MobileControls::Of(*world_).ClearSource(engine::InputSource::Desktop);
    world_->SetApplicationPaused(true);
    return;
  }
  redraw_.Force();  // the screen may have lost the picture while away
  // A full-screen ad keeps the game in the background until it is ended.
  engine::ads::SandboxScreen* screen = engine::ads::FindSandboxScreen(*world_);
  if (!screen || !screen->showing()) world_->SetApplicationPaused(false);
}

void GameWindow::PointerDown(int64_t pointer, std::optional<engine::Vec2> canvas) {
  if (!canvas) return;
  // Ads lie over the game: a full-screen one holds the game in the background.
  if (ads_.Press(*canvas) || world_->applicationPaused()) return;
  if (!pointers_.Down(*world_, pointer, *canvas)) drags_.Down(*world_, pointer, *canvas, !tiltReading_);
}

void GameWindow::PointerUp(int64_t pointer, std::optional<engine::Vec2> canvas) {
  pointers_.Up(*world_, pointer, canvas);
  drags_.Up(pointer);
}

void GameWindow::PointerMove(int64_t pointer, std::optional<engine::Vec2> canvas) {
  if (canvas) drags_.Move(pointer, *canvas);
}

void GameWindow::FeedDriving() {
  engine::MobileControls& controls = engine::MobileControls::Of(*world_);
  if (world_->applicationPaused()) return;
  DriveState s = drive_.Read();
  controls.SetSourceInput(engine::InputSource::Desktop, {s.gas, s.brake, s.steer});
  if (drive_.TakeGearToggle())
    engine::ShiftGear(*world_, controls.gear() == engine::Gear::Forward ? engine::Gear::Reverse : engine::Gear::Forward);
  tiltReading_ = false;
  if (tilt_)
    if (std::optional<float> tilt = tilt_->Tilt()) {
      tiltReading_ = true;
      controls.SetTilt(*tilt);
    }
}

void GameWindow::Handle(const SDL_Event& e, bool scripted) {
  drive_.Handle(e);
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: FitCanvas(); break;
        // Uncovered: the screen's copy of the picture may be gone.
        case SDL_WINDOWEVENT_EXPOSED: redraw_.Force(); break;
        // Only a window out of sight is the game in the background, as a
        // phone's app switcher would put it there. Moving or resizing it
        // under a window manager takes the focus for a moment and gives it
        // back: the game plays on.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          drive_.ReleaseKeys();
          if (!scripted) SetBackground(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          if (!scripted) SetBackground(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          drive_.ReleaseKeys();  // their key-up events go to another window
          break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: SetBackground(true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetBackground(false); break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
        window_.ToggleFullscreen();
        FitCanvas();  // the next frame is drawn for the new size, before its events come
      }
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) Back();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        PointerDown(PointerInput::kMouse, letterbox_.WindowToCanvas(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        PointerUp(PointerInput::kMouse, letterbox_.WindowToCanvas(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        PointerMove(PointerInput::kMouse, letterbox_.WindowToCanvas(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_FINGERMOTION:
      PointerMove(int64_t(e.tfinger.fingerId), letterbox_.NormalizedToCanvas(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERDOWN:
      PointerDown(int64_t(e.tfinger.fingerId), letterbox_.NormalizedToCanvas(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      PointerUp(int64_t(e.tfinger.fingerId), letterbox_.NormalizedToCanvas(e.tfinger.x, e.tfinger.y));
      break;
    default: break;
  }
}

void GameWindow::Back() {
  if (ads_.Back() || world_->applicationPaused()) return;
  PressBackOrPause(*world_);
}

void GameWindow::PollEvents(bool scripted) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, scripted);
  if (drive_.TakeBack()) Back();
  FeedDriving();
}

void GameWindow::InjectKey(SDL_Scancode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = window_.id();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = key;
  e.key.keysym.sym = SDL_GetKeyFromScancode(key);
  SDL_PushEvent(&e);
}

void GameWindow::InjectPointer(float windowX, float windowY, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = window_.id();
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = int(windowX);
  e.button.y = int(windowY);
  SDL_PushEvent(&e);
}

void GameWindow::Frame(double realDelta) {
  world_->TickDevice(realDelta);
  if (!world_->applicationPaused()) world_->StepFrame(realDelta);
  Show(realDelta);
}

void GameWindow::UpdateEffects(double realDelta) {
  engine::Vec3 eye, forward{0, 0, 1};
  world_->ForEachComponent<engine::Camera>([&](const engine::Camera& c) {
    if (c.isActiveAndEnabled() && !c.isPictureInPicture()) {
      eye = c.gameObject().transform().position();
      forward = c.gameObject().transform().forward();
    }
  });
  effects_->Update(*world_, float(realDelta), eye, forward);
}

bool GameWindow::Animating() {
  if (toasts_.changed() || ads_.changed()) return true;
  const bool sparks = effects_->live() > 0, warming = WarmUpPending();
  if (!sparks && !warming) return false;
  // The warm-up draws under a panel that hides the 3D view; sparks show
  // only where it does not.
  return CanvasHidesScene(*world_) ? warming : sparks;
}

void GameWindow::Show(double realDelta) {
  toasts_.Update(realDelta);
  ads_.Update(realDelta, letterbox_.screen());
  sound_->Sync(*world_);
  UpdateEffects(realDelta);
  const bool animating = Animating();
  const bool drewBefore = drewLast_;
  redraw_.Advance(realDelta);
  drewLast_ = redraw_.Needed(animating, engine::DrawnPlacements(*world_).blending(), world_->time().timeScale());
  if (drewLast_) {
    redraw_.Drawing(animating);
    Draw(drewBefore ? realDelta : 0);
    ++framesDrawn_;
  }
  // After the first frame is out, one piece of what later frames will need:
  // a font size, else a sound (drawn frame or not).
  if (framesShown_++ > 0 && !font_.BakeNext()) clips_.MakeNext();
}

void GameWindow::Draw([[maybe_unused]] double sinceDrawn) {
#ifdef __EMSCRIPTEN__
  // The time since the browser's last frame (SceneResolution.h), when that
  // frame was drawn too: after an undrawn one it tells nothing of the cost.
  if (resolution_.adaptive() && sinceDrawn > 0) resolution_.Measured(sinceDrawn);
  Render();
#else
  auto start = std::chrono::steady_clock::now();
  Render();
  if (resolution_.adaptive()) {
    // The drawing itself, without the wait for the display: a software
    // rasteriser does its work when the frame is finished.
    glFinish();
    resolution_.Measured(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
#endif
  window_.Swap();
}

void GameWindow::Resize(int width, int height) {
  SDL_SetWindowSize(window_.sdl(), width, height);
  FitCanvas();
}

void GameWindow::Render() {
  FrameDrawStats() = {};
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, letterbox_.drawableWidth(), letterbox_.drawableHeight());
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  sceneDrawn_ = false;
  if (CanvasHidesScene(*world_)) {
    if (scene_) scene_->Skip();
    WarmUp();
  } else if (MakeSceneRenderer()) {
    const Letterbox& viewport = resolution_.Begin(letterbox_);
    sceneDrawn_ = scene_->Draw(*world_, viewport, resolution_.framebuffer(), effects_.get());
    resolution_.End(letterbox_);
  }

  batch_->Begin(letterbox_.drawableWidth(), letterbox_.drawableHeight(), font_.texture(), Font::kWhiteU, Font::kWhiteV);
  static const std::vector<engine::CanvasRect> kNoViews;
  ui_->Draw(*world_, letterbox_, *batch_, scene_ ? scene_->pictureInPicture() : kNoViews);
  ads_.Draw(letterbox_, *batch_, font_);
  if (toasts_.showing()) toasts_.Draw(letterbox_, *batch_, font_, KeptClearOfToasts(*world_, ads_));
  batch_->End();
  drawn_ = FrameDrawStats();
}

engine::Expected<void> GameWindow::Screenshot(const std::filesystem::path& file) {
  // The back buffer is undefined after a swap: draw the same state again.
  Render();
  return WriteScreenshot(file, letterbox_.drawableWidth(), letterbox_.drawableHeight());
}

}  // namespace desktop
