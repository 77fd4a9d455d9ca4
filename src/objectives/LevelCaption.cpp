/*
 * Writes a caption from the stored level index whenever the object is enabled, and leaves the text
 * alone when the text or key is missing or another mode is stored.
 */
#include "objectives/LevelCaption.h"

#include "platform/core/Schema.h"
#include "platform/store/ProgressStore.h"
#include "progress/ProgressKeys.h"

namespace game {

std::string LevelCaption::Caption(const std::string& format, int level) {
  static constexpr std::string_view kSlot = "{level}";
  std::string caption = format;
  // Replaces the first {level} only; a format without one comes back as it stands.
  if (size_t at = caption.find(kSlot); at != std::string::npos)
    caption.replace(at, kSlot.size(), std::to_string(level));
  return caption;
}

void LevelCaption::OnEnable() {
  if (!text || levelKey.empty()) return;
  if (mode != 0 && store().GetInt(keys::Mode) != mode) return;
  text->text = Caption(format, store().GetInt(levelKey) + 1);
}

void LevelCaption::Describe(engine::Schema<LevelCaption>& s) {
  s.Field("text", &LevelCaption::text)
      .Field("levelKey", &LevelCaption::levelKey)
      .Field("format", &LevelCaption::format)
      .Field("mode", &LevelCaption::mode);
}

TRUCK_REGISTER(LevelCaption)

}  // namespace game
