/*
 * Builds the two report lines as plain strings and sends neither anywhere; both get their count
 * from one helper, so number and noun agree.
 */
#include "platform/store/UnsavedValues.h"

#include <vector>

#include "platform/store/StoreReporter.h"

namespace engine {
namespace {

std::string Values(size_t count) { return std::to_string(count) + (count == 1 ? " value" : " values"); }

}  // namespace

std::string SavedAtLast(const std::filesystem::path& file, size_t count) {
  // A count of 1 gives "the 1 value that waited is saved".
  return QuotedForReport(file.string()) + " takes writes again: the " + Values(count) + " that waited " +
         (count == 1 ? "is" : "are") + " saved";
}

std::string StillUnsaved(const std::filesystem::path& file, const StoreValues& waiting, std::string_view when,
                         const std::string& reason, std::string_view then) {
  std::vector<std::string> keys;
  // Keys are quoted before they are joined, so a comma inside a key can't look like the separator.
  for (auto& [key, value] : waiting) keys.push_back(QuotedForReport(key));
  return "could not save " + Values(waiting.size()) + " to " + QuotedForReport(file.string()) + " " +
         std::string(when) + " (" + reason + "): " + FirstFewForReport(keys) + "; " + std::string(then);
}

}  // namespace engine
