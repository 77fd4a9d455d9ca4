#include "platform/scene/SceneReader.h"

#include <vector>

#include "platform/core/Echo.h"
#include "platform/engine/TextFile.h"

namespace engine {

using nlohmann::json;

namespace {

// Builds the JSON value of a text in one pass, refusing nesting deeper than
// kMaxJsonDepth as soon as it is reached: a file of a million brackets is
// refused after a hundred of them. (The library's own parser callback could
// judge the depth too, but it rescans each container for discarded values after
// every element, which makes long lists quadratic; a check pass before the
// library's parse read every scene twice.)
class DepthLimitedBuilder {
 public:
  explicit DepthLimitedBuilder(json& root) : root_(root) {}

  bool null() { return Value(nullptr); }
  bool boolean(bool v) { return Value(v); }
  bool number_integer(json::number_integer_t v) { return Value(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Value(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return Value(v); }
  bool string(json::string_t& v) { return Value(std::move(v)); }
  bool binary(json::binary_t&) { return Fail("binary values are not JSON"); }
  bool key(json::string_t& k) {
    if (TooDeep()) return false;
    key_ = std::move(k);
    return true;
  }
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t byte, const std::string&, const json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." → keep the useful part.
    std::string what = e.what();
    if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    // The library quotes what it last read, as it was: bytes that are not
    // text go into the message by their code.
    return Fail("invalid JSON at byte " + std::to_string(byte) + ": " + Printable(what));
  }

  const std::string& error() const { return error_; }

 private:
  // Puts `value` where the parser is: the root, the next item of a list, or
  // the value of the key just read.
  json* Place(json&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& container = *open_.back();
    if (container.is_array()) {
      auto& items = container.get_ref<json::array_t&>();
      items.push_back(std::move(value));
      return &items.back();
    }
    auto& members = container.get_ref<json::object_t&>();
    return &members.insert_or_assign(std::move(key_), std::move(value)).first->second;
  }
  // `open_` holds the containers around the value at hand.
  bool TooDeep() {
    if (open_.size() <= size_t(SceneReader::kMaxJsonDepth)) return false;
    Fail("nested more than " + std::to_string(SceneReader::kMaxJsonDepth) + " levels deep");
    return true;
  }
  bool Value(json&& value) {
    if (TooDeep()) return false;
    Place(std::move(value));
    return true;
  }
  bool Open(json&& container) {
    if (TooDeep()) return false;
    open_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }
  bool Fail(std::string error) {
    error_ = std::move(error);
    return false;
  }

  json& root_;
  std::vector<json*> open_;
  std::string key_;
  std::string error_;
};

}  // namespace

Expected<std::string> SceneReader::ReadFile(const std::filesystem::path& path, std::string_view absent) {
  return ReadTextFile(path, {kMaxFileBytes, "a scene", absent});
}

Expected<json> SceneReader::ParseJson(std::string_view text) {
  json root;
  DepthLimitedBuilder builder(root);
  if (!json::sax_parse(text.begin(), text.end(), &builder)) return Unexpected(builder.error());
  return root;
}

bool IsSafeRelativePath(const std::filesystem::path& path) {
  if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

}  // namespace engine
