/*
 * Replays the first changes of a recorded run over a copy of the starting files. Writes and
 * truncations wait in a list per file until a sync of that file applies them in order, while
 * creations and deletions act at once. What still waits at the cut is then dropped, applied whole
 * or applied in part.
 */
#include "PowerCut.h"

#include <algorithm>
#include <map>

namespace storetest {
namespace {

void WriteInto(std::string& bytes, size_t offset, std::string_view data) {
  // A write past the end fills the gap with zeros: 10 bytes at 1024 in a 512-byte file leave 1034
  // bytes.
  if (offset + data.size() > bytes.size()) bytes.resize(offset + data.size(), '\0');
  std::copy(data.begin(), data.end(), bytes.begin() + std::ptrdiff_t(offset));
}

void Apply(std::string& bytes, const DiskOp& op) {
  if (op.kind == DiskOp::Kind::Write) WriteInto(bytes, size_t(op.offset), op.bytes);
  if (op.kind == DiskOp::Kind::Truncate && size_t(op.offset) < bytes.size()) bytes.resize(size_t(op.offset));
}

// Each sector of the write on its own: the disk may have reached any of them.
void ApplySomeSectors(std::string& bytes, const DiskOp& op, std::mt19937_64& random) {
  if (op.kind != DiskOp::Kind::Write) {
    if (random() & 1) Apply(bytes, op);
    return;
  }
  size_t at = size_t(op.offset), end = at + op.bytes.size();
  while (at < end) {
    // Stops at the next sector boundary: 600 bytes written at 500 split into 500-512, 512-1024 and
    // 1024-1100.
    size_t sectorEnd = std::min(end, (at / kDiskSectorBytes + 1) * kDiskSectorBytes);
    if (random() & 1)
      WriteInto(bytes, at, std::string_view(op.bytes).substr(at - size_t(op.offset), sectorEnd - at));
    at = sectorEnd;
  }
}

}  // namespace

DiskFiles AfterPowerCut(const DiskFiles& start, const std::vector<DiskOp>& history, size_t cut, Unsynced fate,
                        std::mt19937_64& random) {
  DiskFiles durable = start;
  std::map<std::string, std::vector<const DiskOp*>> unsynced;
  for (size_t i = 0; i < cut && i < history.size(); ++i) {
    const DiskOp& op = history[i];
    switch (op.kind) {
      case DiskOp::Kind::Create:
        durable.try_emplace(op.file);
        break;
      case DiskOp::Kind::Delete:
        durable.erase(op.file);
        // Otherwise durable[file] in the last loop could bring the deleted file back.
        unsynced.erase(op.file);
        break;
      case DiskOp::Kind::Write:
      case DiskOp::Kind::Truncate:
        unsynced[op.file].push_back(&op);
        break;
      case DiskOp::Kind::Sync:
        for (const DiskOp* pending : unsynced[op.file]) Apply(durable[op.file], *pending);
        unsynced.erase(op.file);
        break;
    }
  }
  // Files come in name order, so one seed repeats the same coin tosses.
  for (auto& [file, ops] : unsynced)
    for (const DiskOp* pending : ops) {
      if (fate == Unsynced::Kept) Apply(durable[file], *pending);
      if (fate == Unsynced::SomeSectors) ApplySomeSectors(durable[file], *pending, random);
    }
  return durable;
}

}  // namespace storetest
