#pragma once
// The engine tests' own build list (tests/engine/scenes): scene 0 "first" holds
// "Keeper" (kept across loads by its KeepMe script) and "Local", scene 1
// "second" holds "Arrival".

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/SceneManager.h"
#include "support/ShippedScenes.h"

namespace probes {

inline engine::BuildList EngineScenes() {
  return testing_support::BuildListOf(std::string(TRUCK_TEST_DIR) + "/engine/scenes");
}

}  // namespace probes
