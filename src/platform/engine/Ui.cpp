/*
 * Describes the fields of the UI components by name and runs a button's bound methods. Press sets
 * a held state that Release clears, while Click neither reads nor changes it.
 */
#include "platform/engine/Ui.h"

#include "platform/core/PictureChanges.h"
#include "platform/core/Schema.h"

namespace engine {

template <>
struct EnumNames<TextAlign> {
  static constexpr std::array<std::pair<std::string_view, TextAlign>, 3> values{
      {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}}};
};

void Image::Describe(Schema<Image>& s) {
  s.Field("color", &Image::color)
      .Field("fillAmount", &Image::fillAmount)
      .Field("blocksTouches", &Image::blocksTouches)
      .Field("picture", &Image::picture);
}
void Text::Describe(Schema<Text>& s) {
  s.Field("text", &Text::text).Field("fontSize", &Text::fontSize).Field("color", &Text::color).Field("align", &Text::align);
}
void Button::Describe(Schema<Button>& s) {
  s.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("onPress", &Button::onPress)
      .Field("onRelease", &Button::onRelease);
}

TRUCK_REGISTER(Image)
TRUCK_REGISTER(Text)
TRUCK_REGISTER(Button)

bool Button::Click() {
  if (!CanBePressed()) return false;
  onClick.InvokeAll();
  return true;
}

bool Button::Press() {
  if (!CanBePressed()) return false;
  // Set before the handlers run, so that an onPress method already sees pressed() as true.
  pressed_ = true;
  PictureChanges::Mark();  // drawn pressed in
  onPress.InvokeAll();
  return true;
}

bool Button::Release() {
  // Only the held state counts here, not CanBePressed: a button made non-interactable while held
  // still runs onRelease, so a held control can let go.
  if (!pressed_) return false;
  pressed_ = false;
  PictureChanges::Mark();
  onRelease.InvokeAll();
  return true;
}

}  // namespace engine
