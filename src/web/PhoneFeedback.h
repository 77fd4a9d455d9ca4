#pragma once
// What the phone does for a level beside its picture and sound: the screen
// stays on while a level is played (a tilt player does not touch it for
// minutes), and a hit of an obstacle or a failed level gives a short buzz,
// where the device can vibrate and only while the sound switch is on (a
// player who turned the game quiet wants it still). The page carries both out
// (app.js); this tells it when, once a frame, from the game's own state: the
// scene (a gameplay scene, not the splash or the menu), the parking judges'
// hits left, the modes' failure flags and the village's fail panel.

namespace engine {
class World;
}

namespace web {

class PhoneFeedback {
 public:
  static constexpr int kHitMilliseconds = 40, kFailMilliseconds = 200;

  // What the page is asked to do; the browser's are the defaults (tests
  // record them).
  struct Page {
    void (*keepAwake)(bool on);
    void (*buzz)(int milliseconds);
  };
  PhoneFeedback();
  explicit PhoneFeedback(Page page) : page_(page) {}

  void AfterFrame(engine::World& world);

 private:
  Page page_;
  bool awake_ = false;
  bool failed_ = false;
  int hitsLeft_ = -1;  // no parking judge seen
};

}  // namespace web
