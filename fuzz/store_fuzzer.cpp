// Any bytes as the progress store's file ("progress.db" in a data folder of
// its own). Opening always gives the game a working store; a file that cannot
// serve is kept aside with every byte it had, never deleted or changed.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/store/OpenProgressStore.h"

namespace {

namespace fs = std::filesystem;

void RemoveDataDir();

// A RAM disk where there is one: the store syncs the file when it closes, and
// on a real disk those syncs make the fuzzer twenty times slower.
fs::path ScratchRoot() {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

// One folder for the whole run, made on first use and removed at exit.
const fs::path& DataDir() {
  static const fs::path dir = [] {
    std::string pattern = (ScratchRoot() / "truckgame-fuzz-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  // Registered after `dir` is made, so it runs before `dir` is destroyed.
  [[maybe_unused]] static const bool removedAtExit = std::atexit(RemoveDataDir) == 0;
  return dir;
}

void RemoveDataDir() {
  std::error_code ec;
  fs::remove_all(DataDir(), ec);
}

void Empty(const fs::path& dir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& dir = DataDir();
  Empty(dir);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(dir / engine::kProgressFileName, std::ios::binary) << bytes;
  {
    engine::StoreOpening opening = engine::OpenProgressStore(dir, nullptr);
    if (!opening.store) std::abort();
    if (opening.outcome == engine::StoreOpening::Outcome::ReplacedBroken &&
        ReadBytes(opening.keptAside) != bytes)
      std::abort();  // the kept file must be the broken one, byte for byte
    opening.store->SetInt("Cash", 1000);
    if (opening.store->GetInt("Cash") != 1000) std::abort();
  }
  // What the game wrote to the file it accepted opens again.
  engine::StoreOpening again = engine::OpenProgressStore(dir, nullptr);
  if (!again.store) std::abort();
  return 0;
}
