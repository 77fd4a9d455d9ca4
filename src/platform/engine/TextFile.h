#pragma once
// Reading a file that the game is given to read whole: a scene, the build
// list, a play script. What a player or a test hands over may be anything
// with a name: a folder, a named pipe that no one writes to, a device that
// never ends (/dev/zero), a file of gigabytes, a file of the kernel's that
// fails half-way (/proc/self/mem). Each is refused with what it is, at once:
// opened without blocking, only a regular file is read, and never more than
// the limit its kind of file has.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Expected.h"

namespace engine {

struct TextFileKind {
  size_t maxBytes;         // more is refused
  std::string_view what;   // in "more than a scene may be"
  std::string_view absent; // the reason when nothing is there: "no such scene file"
};

// The bytes of the file at `path`, or why there are none: `kind.absent`, "is a
// folder, not a file", "is a named pipe, not a file", "is a device, not a
// file", "cannot be read (Permission denied)", "is 8388609 bytes, more than a
// scene may be".
Expected<std::string> ReadTextFile(const std::filesystem::path& path, const TextFileKind& kind);

}  // namespace engine
