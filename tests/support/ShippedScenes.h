#pragma once
// Build lists for tests: the shipped game's (scenes/build.json) and those of
// the tests' own scene folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/engine/SceneManager.h"
#include "platform/scene/BuildListFile.h"

namespace testing_support {

// The build list of a scene folder of the tests; one that cannot be read
// throws, which fails the test that asked for it.
inline engine::BuildList BuildListOf(const std::filesystem::path& sceneDir) {
  auto list = engine::ReadBuildList(sceneDir);
  if (!list) throw std::runtime_error("build list: " + list.error());
  if (list->scenes.empty()) throw std::runtime_error("build list: no scenes in " + sceneDir.string());
  return *std::move(list);
}

inline engine::BuildList ShippedBuildList() { return BuildListOf(TRUCK_SCENE_DIR); }

}  // namespace testing_support
