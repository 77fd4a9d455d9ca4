#pragma once
// Declaring a component class's fields and bindable methods, once:
//
//   void MainMenu_Manager::Describe(Schema<MainMenu_Manager>& s) {
//     s.Field("MainMenu", &MainMenu_Manager::MainMenu)
//      .Field("ParkingLvls", &MainMenu_Manager::ParkingLvls)
//      .Method("OnPlaybtnclick", &MainMenu_Manager::OnPlaybtnclick)
//      .Method("TruckLvlparking", &MainMenu_Manager::TruckLvlparking);
//   }
//   TRUCK_REGISTER(MainMenu_Manager)     // in the .cpp
//
// Supported field types: bool, int, float, double, std::string, Vec2, Vec3,
// Color, enums with EnumNames, Ref<GameObject>, Ref<C> for a component class C,
// MethodBindings, and std::vector of any of these. Methods take no argument, or
// one int, float, bool or string.

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Echo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/ShownValue.h"
#include "platform/core/ComponentInfo.h"
#include "platform/core/FieldLoader.h"
#include "platform/core/MethodBinding.h"

namespace engine {

// Specialise for an enum used as a field: the names scenes use for its values.
//   template <> struct EnumNames<InitNetworkAOn> {
//     static constexpr std::array<std::pair<std::string_view, InitNetworkAOn>, 4> values{{...}};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

template <class C>
constexpr std::string_view ComponentTypeName() {
  if constexpr (requires { C::kTypeName; })
    return C::kTypeName;
  else
    return "component";
}

template <class F>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static std::string Expected() { return "a boolean"; }
  static void Load(bool& f, const nlohmann::json& j, FieldLoader& ctx) {
    if (j.is_boolean())
      f = j.get<bool>();
    else
      ctx.Error("expected a boolean, got " + FieldLoader::KindOf(j));
  }
  static FieldValue View(const bool& f) { return f; }
};

namespace detail {
// The whole number in `j` when it fits a long long. JSON numbers above that
// arrive unsigned, and read as signed they would wrap round (2^64 - 1 to -1).
std::optional<long long> WholeNumber(const nlohmann::json& j);
}  // namespace detail

template <>
struct FieldCodec<int> {
  static std::string Expected() { return "an integer"; }
  static void Load(int& f, const nlohmann::json& j, FieldLoader& ctx) {
    auto n = detail::WholeNumber(j);
    if (n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max())
      f = int(*n);
    else if (j.is_number_integer())
      ctx.Error("expected a 32-bit integer, got " + EchoJson(j));
    else
      ctx.Error("expected an integer, got " + FieldLoader::KindOf(j));
  }
  static FieldValue View(const int& f) { return (long long)f; }
};

namespace detail {
// Whether `j` is a number that a float holds: 1e39 would become infinite.
bool FitsFloat(const nlohmann::json& j);
// "from -3.40282e+38 to 3.40282e+38"
std::string FloatRange();
// "from 0 to 50"
std::string RangeText(double least, double most);
}  // namespace detail

// The values a number field takes, both ends included: for a number that
// drives a cost (particles a second, say), so that a scene cannot ask for more
// than the game can give.
template <class F>
struct Bounds {
  F least;
  F most;
};

template <class F>
  requires std::is_floating_point_v<F>
struct FieldCodec<F> {
  static std::string Expected() { return "a number"; }
  static void Load(F& f, const nlohmann::json& j, FieldLoader& ctx) {
    bool fits = std::is_same_v<F, float> ? detail::FitsFloat(j) : j.is_number() && std::isfinite(j.get<double>());
    if (fits)
      f = F(j.get<double>());
    else if (j.is_number())
      ctx.Error("expected a number " + detail::FloatRange() + ", got " + EchoJson(j));
    else
      ctx.Error("expected a number, got " + FieldLoader::KindOf(j));
  }
  static FieldValue View(const F& f) { return double(f); }
};

template <>
struct FieldCodec<std::string> {
  static std::string Expected() { return "a string"; }
  static void Load(std::string& f, const nlohmann::json& j, FieldLoader& ctx) {
    if (j.is_string())
      f = j.get<std::string>();
    else
      ctx.Error("expected a string, got " + FieldLoader::KindOf(j));
  }
  static FieldValue View(const std::string& f) { return f; }
};

namespace detail {
// Reads `n` finite numbers from a JSON array of exactly that length.
bool ReadNumbers(const nlohmann::json& j, float* out, size_t n);
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
  static std::string Expected() { return "[x, y]"; }
  static void Load(Vec2& f, const nlohmann::json& j, FieldLoader& ctx) {
    float v[2];
    if (detail::ReadNumbers(j, v, 2))
      f = {v[0], v[1]};
    else
      ctx.Error("expected [x, y], got " + EchoJson(j));
  }
  static FieldValue View(const Vec2& f) { return nlohmann::json{f.x, f.y}.dump(); }
};

template <>
struct FieldCodec<Vec3> {
  static std::string Expected() { return "[x, y, z]"; }
  static void Load(Vec3& f, const nlohmann::json& j, FieldLoader& ctx) {
    float v[3];
    if (detail::ReadNumbers(j, v, 3))
      f = {v[0], v[1], v[2]};
    else
      ctx.Error("expected [x, y, z], got " + EchoJson(j));
  }
  static FieldValue View(const Vec3& f) { return nlohmann::json{f.x, f.y, f.z}.dump(); }
};

template <>
struct FieldCodec<Color> {
  static std::string Expected() { return "a colour \"#rrggbb\" or \"#rrggbbaa\""; }
  static void Load(Color& f, const nlohmann::json& j, FieldLoader& ctx) {
    if (auto c = j.is_string() ? Color::Parse(j.get<std::string>()) : std::nullopt)
      f = *c;
    else
      ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + EchoJson(j));
  }
  static FieldValue View(const Color& f) { return f.ToHex(); }
};

template <NamedEnum E>
struct FieldCodec<E> {
  static std::string Names() {
    std::string names;
    for (auto& [name, value] : EnumNames<E>::values) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
  }
  static std::string Expected() { return "one of " + Names(); }
  static void Load(E& f, const nlohmann::json& j, FieldLoader& ctx) {
    auto n = detail::WholeNumber(j);
    for (auto& [name, value] : EnumNames<E>::values)
      if ((j.is_string() && j.get<std::string>() == name) || (n && *n == static_cast<long long>(value))) {
        f = value;
        return;
      }
    ctx.Error("expected one of " + Names() + ", got " + EchoJson(j));
  }
  static FieldValue View(const E& f) {
    for (auto& [name, value] : EnumNames<E>::values)
      if (value == f) return std::string(name);
    return (long long)f;
  }
};

// A value the screen shows (ShownValue.h): read and loaded as the T it holds.
template <class T>
struct FieldCodec<Shown<T>> {
  static std::string Expected() { return FieldCodec<T>::Expected(); }
  static void Load(Shown<T>& f, const nlohmann::json& j, FieldLoader& ctx) { FieldCodec<T>::Load(f.Edit(), j, ctx); }
  static FieldValue View(const Shown<T>& f) { return FieldCodec<T>::View(f.get()); }
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static std::string Expected() { return "an object reference"; }
  static void Load(Ref<GameObject>& f, const nlohmann::json& j, FieldLoader& ctx) {
    if (j.is_null()) {
      f.reset();
    } else if (j.is_string()) {
      ctx.DeferReference(j.get_ref<const std::string&>(), [&f](GameObject& o) -> engine::Expected<void> {
        f = &o;
        return {};
      });
    } else {
      ctx.Error("expected an object name or path, got " + FieldLoader::KindOf(j));
    }
  }
  static FieldValue View(const Ref<GameObject>& f) {
    if (!f) return std::monostate{};
    return FieldTarget{f.get(), nullptr};
  }
};

template <class C>
  requires std::is_base_of_v<Component, C>
struct FieldCodec<Ref<C>> {
  static std::string Expected() { return "a reference to an object with a " + std::string(ComponentTypeName<C>()); }
  static void Load(Ref<C>& f, const nlohmann::json& j, FieldLoader& ctx) {
    if (j.is_null()) {
      f.reset();
    } else if (j.is_string()) {
      ctx.DeferReference(j.get_ref<const std::string&>(), [&f](GameObject& o) -> engine::Expected<void> {
        if (C* c = o.GetComponent<C>()) {
          f = c;
          return {};
        }
        return engine::Unexpected("object \"" + o.name() + "\" has no " + std::string(ComponentTypeName<C>()));
      });
    } else {
      ctx.Error("expected an object name or path, got " + FieldLoader::KindOf(j));
    }
  }
  static FieldValue View(const Ref<C>& f) {
    if (!f) return std::monostate{};
    return FieldTarget{&f->gameObject(), f.get()};
  }
};

template <>
struct FieldCodec<MethodBindings> {
  static std::string Expected() { return "a method binding or a list of them"; }
  static void Load(MethodBindings& f, const nlohmann::json& j, FieldLoader& ctx) {
    if (j.is_null()) {
      f.list.clear();
    } else if (j.is_object()) {
      f.list.assign(1, {});
      ctx.DeferBinding(j, f.list[0]);
    } else if (j.is_array()) {
      f.list.assign(j.size(), {});
      for (size_t i = 0; i < j.size(); ++i) {
        ctx.SetIndex(int(i));
        if (j[i].is_object())
          ctx.DeferBinding(j[i], f.list[i]);
        else
          ctx.Error("expected a method binding {\"target\", \"method\"}, got " + FieldLoader::KindOf(j[i]));
      }
      ctx.SetIndex(-1);
    } else {
      ctx.Error("expected a method binding {\"target\", \"method\"}, got " + FieldLoader::KindOf(j));
    }
  }
  static FieldValue View(const MethodBindings& f) { return (long long)f.list.size(); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string Expected() { return "a list of " + FieldCodec<T>::Expected(); }
  static void Load(std::vector<T>& f, const nlohmann::json& j, FieldLoader& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected a list, got " + FieldLoader::KindOf(j));
      return;
    }
    f.assign(j.size(), T{});
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.SetIndex(int(i));
      FieldCodec<T>::Load(f[i], j[i], ctx);
    }
    ctx.SetIndex(-1);
  }
  static FieldValue View(const std::vector<T>& f) {
    std::vector<FieldTarget> targets;
    for (const T& e : f) {
      FieldValue v = FieldCodec<T>::View(e);
      if (auto* t = std::get_if<FieldTarget>(&v))
        targets.push_back(*t);
      else
        targets.push_back({});
    }
    return targets;
  }
};

template <class T>
class Schema {
 public:
  explicit Schema(ComponentInfo& info) : info_(info) {}

  // A field kept in a data member of T (or of a base class of T).
  template <class F, class C>
    requires std::is_base_of_v<C, T>
  Schema& Field(std::string name, F C::*member) {
    info_.fields.push_back({std::move(name), FieldCodec<F>::Expected(),
                            [member](Component& c, const nlohmann::json& j, FieldLoader& ctx) {
                              FieldCodec<F>::Load(static_cast<T&>(c).*member, j, ctx);
                            },
                            [member](const Component& c) { return FieldCodec<F>::View(static_cast<const T&>(c).*member); }});
    return *this;
  }

  // A number field that takes only values within `bounds`; another number is
  // an error of the scene, as a value of the wrong kind is.
  template <class F, class C>
    requires std::is_base_of_v<C, T> && std::is_arithmetic_v<F>
  Schema& Field(std::string name, F C::*member, Bounds<F> bounds) {
    std::string range = detail::RangeText(double(bounds.least), double(bounds.most));
    info_.fields.push_back({std::move(name), FieldCodec<F>::Expected() + " " + range,
                            [member, bounds, range](Component& c, const nlohmann::json& j, FieldLoader& ctx) {
                              if (j.is_number() && !(j.get<double>() >= double(bounds.least) &&
                                                     j.get<double>() <= double(bounds.most)))
                                ctx.Error("expected " + FieldCodec<F>::Expected() + " " + range + ", got " + EchoJson(j));
                              else
                                FieldCodec<F>::Load(static_cast<T&>(c).*member, j, ctx);
                            },
                            [member](const Component& c) { return FieldCodec<F>::View(static_cast<const T&>(c).*member); }});
    return *this;
  }

  // A field read and written through accessors: get(const T&) -> F, set(T&, F).
  template <class F, class Get, class Set>
  Schema& Property(std::string name, Get get, Set set) {
    info_.fields.push_back({std::move(name), FieldCodec<F>::Expected(),
                            [get, set](Component& c, const nlohmann::json& j, FieldLoader& ctx) {
                              F value = get(static_cast<const T&>(c));
                              FieldCodec<F>::Load(value, j, ctx);
                              set(static_cast<T&>(c), value);
                            },
                            [get](const Component& c) { return FieldCodec<F>::View(get(static_cast<const T&>(c))); }});
    return *this;
  }

  template <class C>
    requires std::is_base_of_v<C, T>
  Schema& Method(std::string name, void (C::*m)()) {
    return Add(std::move(name), ArgKind::None, [m](Component& c, const MethodArg&) { (static_cast<T&>(c).*m)(); });
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  Schema& Method(std::string name, void (C::*m)(int)) {
    return Add(std::move(name), ArgKind::Int,
               [m](Component& c, const MethodArg& a) { (static_cast<T&>(c).*m)(a.intValue); });
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  Schema& Method(std::string name, void (C::*m)(float)) {
    return Add(std::move(name), ArgKind::Float,
               [m](Component& c, const MethodArg& a) { (static_cast<T&>(c).*m)(a.floatValue); });
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  Schema& Method(std::string name, void (C::*m)(bool)) {
    return Add(std::move(name), ArgKind::Bool,
               [m](Component& c, const MethodArg& a) { (static_cast<T&>(c).*m)(a.boolValue); });
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  Schema& Method(std::string name, void (C::*m)(const std::string&)) {
    return Add(std::move(name), ArgKind::String,
               [m](Component& c, const MethodArg& a) { (static_cast<T&>(c).*m)(a.stringValue); });
  }

 private:
  Schema& Add(std::string name, ArgKind arg, std::function<void(Component&, const MethodArg&)> invoke) {
    info_.methods.push_back({std::move(name), arg, std::move(invoke)});
    return *this;
  }
  ComponentInfo& info_;
};

// Builds the info of T from T::Describe and adds it to the registry.
template <class T>
const ComponentInfo& RegisterComponentType() {
  ComponentInfo info;
  info.name = std::string(T::kTypeName);
  info.isScript = T::kIsScript;
  info.described = true;
  info.steps = FrameStepsOf<T>();
  if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::make_unique<T>(); };
  Schema<T> schema(info);
  if constexpr (requires { T::Describe(schema); }) T::Describe(schema);
  return ComponentRegistry::Instance().Add(std::move(info));
}

}  // namespace engine

// Registers a component class with the registry at start-up; put it in the
// class's .cpp file, at namespace scope.
#define TRUCK_REGISTER(ClassName) \
  [[maybe_unused]] static const ::engine::ComponentInfo& truckRegistered_##ClassName = ::engine::RegisterComponentType<ClassName>();
