#pragma once
// The shipped game's build list (scenes/build.json), for tests of the shipped
// scenes. A list that cannot be read fails the test that asked for it; an
// empty one stops it (nothing could load).

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/SceneManager.h"

namespace testing_support {

inline engine::BuildList ShippedBuildList() {
  std::string error;
  engine::BuildList list = engine::BuildList::Load(TRUCK_SCENE_DIR, error);
  if (!error.empty()) ADD_FAILURE() << "the shipped build list: " << error;
  if (list.scenes.empty()) throw std::runtime_error("the shipped build list is empty: " + error);
  return list;
}

}  // namespace testing_support
