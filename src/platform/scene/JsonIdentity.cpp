/*
 * Compares and hashes JSON values strictly by kind and content, walking lists and objects
 * recursively. The two functors belong together: values that compare identical must hash alike, so
 * a change to one has to be checked against the other.
 */
#include "platform/scene/JsonIdentity.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

using nlohmann::json;

bool JsonIdentity::operator()(const json& a, const json& b) const {
  // Stricter than json's own ==, which compares numbers across kinds. It also lets the cases below
  // read both values as the same type.
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case json::value_t::null:
    case json::value_t::discarded: return true;
    case json::value_t::boolean: return a.get<bool>() == b.get<bool>();
    case json::value_t::number_integer: return a.get<json::number_integer_t>() == b.get<json::number_integer_t>();
    case json::value_t::number_unsigned: return a.get<json::number_unsigned_t>() == b.get<json::number_unsigned_t>();
    case json::value_t::number_float:
      // Comparing bits also makes a NaN identical to itself, which == would deny and a hash
      // table's key equality needs.
      return std::bit_cast<uint64_t>(a.get<double>()) == std::bit_cast<uint64_t>(b.get<double>());
    case json::value_t::string: return a.get_ref<const json::string_t&>() == b.get_ref<const json::string_t&>();
    case json::value_t::binary: return a == b;
    case json::value_t::array: {
      const auto& x = a.get_ref<const json::array_t&>();
      const auto& y = b.get_ref<const json::array_t&>();
      if (x.size() != y.size()) return false;
      for (size_t i = 0; i < x.size(); ++i)
        if (!(*this)(x[i], y[i])) return false;
      return true;
    }
    case json::value_t::object: {
      const auto& x = a.get_ref<const json::object_t&>();
      const auto& y = b.get_ref<const json::object_t&>();
      if (x.size() != y.size()) return false;
      // The sizes are equal, so one end test serves both. By default json keeps members sorted by
      // key, so equal key sets line up pair by pair.
      for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
        if (i->first != j->first || !(*this)(i->second, j->second)) return false;
      return true;
    }
  }
  return false;
}

namespace {

// The seed takes part in the sum, so the order of mixing matters and [1, 2] and [2, 1] normally
// hash apart.
size_t Mix(size_t seed, size_t value) { return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2)); }

}  // namespace

size_t JsonIdentityHash::operator()(const json& value) const {
  // Starting from the kind separates values with like content, such as 1 and 1.0, or an empty list
  // and an empty object.
  size_t hash = size_t(value.type());
  switch (value.type()) {
    case json::value_t::boolean: return Mix(hash, value.get<bool>());
    case json::value_t::number_integer: return Mix(hash, size_t(value.get<json::number_integer_t>()));
    case json::value_t::number_unsigned: return Mix(hash, size_t(value.get<json::number_unsigned_t>()));
    case json::value_t::number_float: return Mix(hash, size_t(std::bit_cast<uint64_t>(value.get<double>())));
    case json::value_t::string: return Mix(hash, std::hash<std::string>{}(value.get_ref<const json::string_t&>()));
    case json::value_t::array:
      for (const json& item : value.get_ref<const json::array_t&>()) hash = Mix(hash, (*this)(item));
      return hash;
    case json::value_t::object:
      for (const auto& [key, item] : value.get_ref<const json::object_t&>())
        hash = Mix(Mix(hash, std::hash<std::string>{}(key)), (*this)(item));
      return hash;
    // Null and binary values hash by kind alone. Binary values with different bytes therefore
    // collide, and the comparison tells them apart.
    default: return hash;
  }
}

}  // namespace engine
