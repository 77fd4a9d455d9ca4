#pragma once
// Writes what the window shows to a PNG file (the back buffer of the frame
// just drawn, before it is swapped).

#include <filesystem>
#include <string>

#include "platform/core/Expected.h"

namespace desktop {

engine::Expected<void> WriteScreenshot(const std::filesystem::path& file, int width, int height);

}  // namespace desktop
