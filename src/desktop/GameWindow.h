#pragma once
// A world played in the window: each frame takes the platform's events (input,
// window and app life cycle), steps the world unless the app is in the
// background, feeds the mixer and draws the 3D view, the canvas, the toasts and
// whatever overlays sit on top, then presents the picture.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "desktop/Letterbox.h"
#include "desktop/RedrawGate.h"
#include "desktop/Window.h"
#include "desktop/WindowCommands.h"
#include "desktop/audio/ClipLibrary.h"
#include "desktop/audio/Mixer.h"
#include "desktop/audio/SoundDevice.h"
#include "desktop/audio/SoundBridge.h"
#include "desktop/render/DrawStats.h"
#include "desktop/input/DriveInput.h"
#include "desktop/input/PointerInput.h"
#include "desktop/input/TiltSensor.h"
#include "desktop/input/TouchDrag.h"
#include "desktop/render/ParticleEffects.h"
#include "desktop/render/SceneRenderer.h"
#include "desktop/render/SceneResolution.h"
#include "desktop/ui/AdOverlay.h"
#include "desktop/ui/Font.h"
#include "desktop/ui/ToastOverlay.h"
#include "desktop/ui/UiBatch.h"
#include "desktop/ui/UiRenderer.h"

namespace engine {
class World;
}

namespace desktop {

// How the log line begins that says the game plays without sound.
inline constexpr const char* kNoSoundLine = "No sound device";

class GameWindow final : public ScriptedWindow {
 public:
  GameWindow() = default;
  ~GameWindow() override;

  // Opens the window, what draws the panels and the sound device (a missing
  // one is said once in the world's log, and the game plays silently). The
  // 3D view's renderer follows in the first frame that needs it.
  engine::Expected<void> Open(engine::World& world, const WindowSettings& settings);

  // Takes the platform's events. `scripted`: a play script owns the app's life
  // cycle, so a minimised window does not send the game to the background.
  void PollEvents(bool scripted);
  // One frame of `realDelta` seconds: device clock, world step (unless in the
  // background), then Show.
  void Frame(double realDelta);
  // The frame's output after the world has been stepped (by Frame, or by a
  // play script's runner): toasts, sound, and the picture, drawn and
  // presented when anything on it changed (RedrawGate.h); else the screen
  // keeps the one it has.
  void Show(double realDelta);
  // Every frame drawn, changed or not (benchmarks of the drawing).
  void SetDrawEveryFrame(bool always) { redraw_.SetAlways(always); }
  // Whether the last Show drew the picture; frames drawn and left undrawn.
  bool drewLastFrame() const { return drewLast_; }
  int64_t framesDrawn() const { return framesDrawn_; }
  int64_t framesShown() const { return framesShown_; }
  // Resizes the window (play scripts try the game's shapes with it).
  void Resize(int width, int height) override;
  // Where the screen's safe area begins, in window units from each edge (a
  // page's notch and rounded corners; tests): the canvas keeps inside it.
  void SetSafeInsets(engine::Insets windowUnits);
  bool quitRequested() const { return quit_ || !failure_.empty(); }
  // Why the window cannot go on drawing the game (the 3D view's renderer,
  // made in a later frame than Open, could not be made); empty while it can.
  const std::string& failure() const { return failure_; }
  // The player has quit and the process ends next: the sound device is
  // silenced and left to the process's end rather than closed, which would
  // wait for sound that nobody hears (SoundDevice::LeaveToProcessEnd). SDL is
  // then quit without its audio.
  void LeaveSoundToProcessEnd() { soundDevice_.LeaveToProcessEnd(); }
  // Tilt from `sensor` instead of the device's accelerometer (before Open).
  void UseTiltSensor(std::unique_ptr<TiltSensor> sensor) { tilt_ = std::move(sensor); }

  // Writes the picture last drawn (the back buffer) to a PNG.
  engine::Expected<void> Screenshot(const std::filesystem::path& file) override;
  // Injects the mouse going down (or up) at a window position, through the
  // platform's event queue (play scripts and tests).
  void InjectPointer(float windowX, float windowY, bool down) override;
  void InjectKey(SDL_Scancode key, bool down) override;

  const Letterbox& letterbox() const { return letterbox_; }
  const ToastOverlay& toasts() const { return toasts_; }
  // Objects the last 3D view drew.
  int drawnObjects() const { return scene_ ? scene_->drawnObjects() : 0; }
  // Whether the 3D view's renderer is made (MakeSceneRenderer).
  bool sceneRendererMade() const { return scene_ != nullptr; }
  Window& window() { return window_; }
  // Lets the 3D view's resolution follow the frame rate (a person playing;
  // never a scripted run, whose pictures are compared).
  void SetAdaptiveResolution(bool adaptive);
  float sceneScale() const { return resolution_.scale(); }
  // What the last frame drew: draw calls and triangles, 3D view and UI.
  const DrawStats& drawStats() const { return drawn_; }
  // Whether the last frame drew the 3D view (a camera on, no opaque panel over it).
  bool sceneDrawn() const { return sceneDrawn_; }

 private:
  void Handle(const SDL_Event& event, bool scripted);
  void PointerDown(int64_t pointer, std::optional<engine::Vec2> canvas);
  void PointerUp(int64_t pointer, std::optional<engine::Vec2> canvas);
  void PointerMove(int64_t pointer, std::optional<engine::Vec2> canvas);
  // Keyboard, controllers and the accelerometer into the vehicle package.
  void FeedDriving();
  // The back key: closes a full-screen ad, else goes back or pauses.
  void Back();
  // The window out of sight (or the system's background event): the game goes
  // to the background, and comes back with the window unless an ad holds it.
  void SetBackground(bool background);
  // The picture of this frame: drawn (timed, for the 3D view's resolution)
  // and presented. `sinceDrawn`: the seconds since the frame before, when
  // that one was drawn too (else 0).
  void Draw(double sinceDrawn);
  void Render();
  void FitCanvas();
  // The sparks move on in real time, drawn or not; where the 3D view shows
  // them, the camera they fly before.
  void UpdateEffects(double realDelta);
  // Whether anything of the window's own moves this frame (RedrawGate.h).
  bool Animating();
  // The warm-up has pieces left for a frame of panels (WarmUp).
  bool WarmUpPending() const;
  // The 3D view's renderer and the sparks' drawing, made the first time a
  // frame warms them up or draws the 3D view: the game's first frame is a
  // splash of panels, which needs none of their programs, shadow map or
  // reduced-size target (the driver's compiler alone costs several MB).
  // False, with failure_ set, where the driver cannot make them.
  bool MakeSceneRenderer();
  // In frames whose canvas hides the 3D view (the splash, a menu, a loading
  // screen), once at full size and once into the reduced-size target, a
  // frame each: SceneRenderer::WarmUp, so that no level's first 3D frame nor
  // its first frame below full size waits for the driver's compiler.
  void WarmUp();

  engine::World* world_ = nullptr;
  Window window_;
  Letterbox letterbox_;
  Font font_;
  std::unique_ptr<SceneRenderer> scene_;
  SceneResolution resolution_;
  std::unique_ptr<UiBatch> batch_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<ParticleEffects> effects_;
  ToastOverlay toasts_;
  AdOverlay ads_;
  PointerInput pointers_;
  TouchDrag drags_;
  std::unique_ptr<TiltSensor> tilt_;
  bool tiltReading_ = false;  // the last frame had a reading: no drag stands in for the tilt
  DriveInput drive_;
  Mixer mixer_;
  SoundDevice soundDevice_{mixer_};
  ClipLibrary clips_;
  std::unique_ptr<SoundBridge> sound_;
  bool quit_ = false;
  std::string failure_;
  DrawStats drawn_;
  bool sceneDrawn_ = false;
  bool warmed_ = false, warmedReduced_ = false;
  RedrawGate redraw_;
  bool drewLast_ = false;
  int64_t framesDrawn_ = 0;
  bool away_ = false;  // the window (or the system) sent the game to the background
  int64_t framesShown_ = 0;
};

}  // namespace desktop
