#pragma once
// What a power cut leaves of a MemoryDisk: everything that a sync made
// durable, and of the writes since each file's last sync, as much as the cut
// happens to let through. Writes that the disk had not yet reached may reach
// it in part and in any order, sector by sector, as on a real disk; a sector
// itself is written whole or not at all, as the file layer promises SQLite.

#include <random>
#include <vector>

#include "support/MemoryDisk.h"

namespace storetest {

using testsupport::DiskFiles;
using testsupport::DiskOp;
using testsupport::MemoryDisk;

// What becomes of the writes that were not yet synced.
enum class Unsynced {
  Lost,         // none reached the disk
  SomeSectors,  // each of their sectors (and each truncation) did or did not, by a coin toss
  Kept,         // all did: what a killed process leaves
};

inline constexpr size_t kDiskSectorBytes = 512;

// The files that `start` (all durable) became through the first `cut` changes
// of `history`, as a power cut right then leaves them.
DiskFiles AfterPowerCut(const DiskFiles& start, const std::vector<DiskOp>& history, size_t cut, Unsynced fate,
                        std::mt19937_64& random);

}  // namespace storetest
