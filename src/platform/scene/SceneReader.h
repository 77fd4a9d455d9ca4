#pragma once
// The first stage of a scene load: a file's text, read only when it is no
// bigger than a scene may be, and its JSON value, refused as soon as it nests
// deeper than a scene's could. Both guard the later stages against what a
// hostile or broken file could make them do.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Expected.h"

namespace engine {

class SceneReader {
 public:
  static constexpr size_t kMaxFileBytes = 8u << 20;  // a scene is far smaller; anything bigger is not a scene
  static constexpr int kMaxJsonDepth = 96;           // nesting of JSON values

  // The bytes of the file at `path` (engine/TextFile.h: what is not a regular
  // file is refused and named). `absent` is the reason given when there is no
  // such file ("no such scene file").
  static Expected<std::string> ReadFile(const std::filesystem::path& path, std::string_view absent);

  // The JSON value of `text`, or why it is none: "invalid JSON at byte 45:
  // ...", "nested more than 96 levels deep". A repeated key keeps its last
  // value, as the JSON library's own parser does.
  static Expected<nlohmann::json> ParseJson(std::string_view text);
};

// A relative path that stays inside its folder: no root, no "..".
bool IsSafeRelativePath(const std::filesystem::path& path);

}  // namespace engine
