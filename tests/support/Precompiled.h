#pragma once
// The headers nearly every test file includes, compiled once for all the test
// executables (they share one precompiled header).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/core/Schema.h"
#include "support/TestWorld.h"
