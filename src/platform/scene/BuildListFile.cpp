/*
 * Reads the list of scenes from build.json and checks its shape before taking anything from it;
 * the first fault ends the read with a message that names the file.
 */
#include "platform/scene/BuildListFile.h"

#include <nlohmann/json.hpp>

#include "platform/core/Echo.h"
#include "platform/engine/TextFile.h"
#include "platform/scene/SceneReader.h"

namespace engine {

Expected<BuildList> ReadBuildList(const std::filesystem::path& dir) {
  BuildList list;
  list.sceneDir = dir;
  std::filesystem::path path = dir / "build.json";
  // Messages name it as given, its bytes that are not text by their code.
  const std::string file = Printable(path.string());
  Expected<std::string> text = ReadTextFile(path, {BuildList::kMaxFileBytes, "a build list", "no such file"});
  if (!text) return Unexpected(file + ": " + text.error());
  Expected<nlohmann::json> parsed = SceneReader::ParseJson(*text);
  // A failed parse is replaced by JSON null, which is no object, so broken text and a wrong shape
  // end in the same message below.
  const nlohmann::json empty;
  const nlohmann::json& j = parsed ? *parsed : empty;
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    return Unexpected(file + ": expected {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}");
  for (const auto& entry : j["scenes"]) {
    // Earlier entries have all been stored, so the list's size is this entry's index: a bad third
    // entry is reported as scene 2.
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("file") ||
        !entry["file"].is_string())
      return Unexpected(file + ": scene " + std::to_string(list.scenes.size()) +
                        ": expected {\"name\": ..., \"file\": ...}");
    list.scenes.push_back({entry["name"].get<std::string>(), entry["file"].get<std::string>()});
  }
  return list;
}

}  // namespace engine
