#pragma once
// UI elements on the canvas: images, texts and buttons. Their placement is the
// object's RectTransform; the desktop runtime draws them, the headless runtime
// keeps their state for play scripts and tests. What they show is Shown<T>:
// a change of it tells the runtimes to draw again (PictureChanges.h).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ShownValue.h"
#include "platform/core/MethodBinding.h"

namespace engine {

// A coloured rectangle. `fillAmount` (0 to 1) shows that fraction of it, from
// the left: progress bars. `blocksTouches` makes it stop presses from reaching
// the buttons under it (lock markers over level buttons).
class Image : public Component {
  TRUCK_COMPONENT(Image)
 public:
  Shown<Color> color;
  Shown<float> fillAmount = 1.0f;
  bool blocksTouches = false;
  Shown<std::string> picture;  // optional name of a drawn symbol ("lock", "coin", "truck", ...)

  static void Describe(Schema<Image>& s);
};

enum class TextAlign { Left, Center, Right };

class Text : public Component {
  TRUCK_COMPONENT(Text)
 public:
  Shown<std::string> text;
  Shown<float> fontSize = 32.0f;
  Shown<Color> color = Color{0, 0, 0, 1};
  Shown<TextAlign> align = TextAlign::Center;

  static void Describe(Schema<Text>& s);
};

// A button: a press reaches it only while it is active in the hierarchy and
// interactable. `onClick` runs on a click (press and release on the button);
// `onPress` and `onRelease` run as the finger goes down and up (held controls
// such as the accelerator).
class Button : public Component {
  TRUCK_COMPONENT(Button)
 public:
  Shown<bool> interactable = true;
  MethodBindings onClick;
  MethodBindings onPress;
  MethodBindings onRelease;

  // Whether a press can reach this button now.
  bool CanBePressed() const { return interactable && isActiveAndEnabled(); }
  // A click: runs onClick if the button can be pressed; false otherwise.
  bool Click();
  bool Press();
  bool Release();
  bool pressed() const { return pressed_; }

  static void Describe(Schema<Button>& s);

 private:
  bool pressed_ = false;
};

}  // namespace engine
