#pragma once
// What tests call the stand-in services of a world (StandInServices.h).

#include "platform/engine/StandInServices.h"

namespace engine {

using TestServices = StandInServices;

}  // namespace engine
