// Any bytes, read as a scene file of the shipped scene folder (so that
// "template" entries reach the game's own templates). Loading ends with a scene or
// with errors that name the file, never with a crash, a hang or a runaway
// allocation; a scene that loads is installed and runs a few frames, since a
// scene the loader accepts must not crash the game either.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/StandInServices.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneLoader.h"

namespace {

constexpr const char* kFileName = "fuzz.json";
constexpr int kFrames = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::StandInServices services;
  engine::World world(std::move(services.services));
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::SceneLoad loaded = engine::LoadSceneText(world, TRUCK_SCENE_DIR, kFileName, text);
  if (!loaded) {
    // A refusal says why, and every reason says where.
    if (loaded.error().empty()) std::abort();
    for (const std::string& error : loaded.error())
      if (error.find(kFileName) == std::string::npos) std::abort();
    return 0;
  }
  world.InstallScene(std::move(*loaded));
  for (int i = 0; i < kFrames; ++i) world.StepFrame(1.0 / 60.0);
  return 0;
}
