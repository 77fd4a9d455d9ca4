/*
 * Turns a built scene into lines of text that can be compared as a whole. StructureOf is the way
 * in: it walks the objects, writes the line for each, and then for each component reads the fields
 * through the component's schema, has FieldText render the values, and lets WriteBindingsOf add
 * the bindings. References are written as object paths, not addresses, so scenes from two
 * different worlds can be compared. The functions keep no state between calls and write only to
 * the stream or string they return.
 */
#pragma once
// A scene written out as text, object by object in the scene's order: path,
// tag, active flag, placement, rect, and each component with its enabled flag,
// every field as the schema reads it and every method binding with its target.
// Two loads that build the same objects give the same text.

#include <sstream>
#include <string>
#include <variant>

#include "platform/engine/Scene.h"
#include "platform/engine/Ui.h"
#include "platform/physics/TriggerEvents.h"
#include "platform/core/ComponentInfo.h"
#include "platform/core/MethodBinding.h"
#include "platform/vehicle/DrivingControls.h"

namespace scene_tests {

// An unset reference gives "none". A reference to a component adds its type after the path, as in
// "Canvas/Title Text", so it differs from one to the object alone.
inline std::string TargetText(const engine::FieldTarget& target) {
  if (!target.object) return "none";
  std::string text = target.object->path();
  if (target.component) text += " " + std::string(target.component->typeName());
  return text;
}

inline std::string FieldText(const engine::FieldValue& value) {
  std::ostringstream out;
  // Nine significant digits tell any two different floats apart; the stream's default of six could
  // make unequal values look the same.
  out.precision(9);
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // Unset values, targets and lists of targets need branches of their own; any other type in
        // the variant has to be printable with <<. An empty list writes nothing, while an unset
        // entry in a list shows as "[none]".
        if constexpr (std::is_same_v<V, std::monostate>)
          out << "none";
        else if constexpr (std::is_same_v<V, engine::FieldTarget>)
          out << TargetText(v);
        else if constexpr (std::is_same_v<V, std::vector<engine::FieldTarget>>)
          for (const engine::FieldTarget& t : v) out << "[" << TargetText(t) << "]";
        else
          out << v;
      },
      value);
  return out.str();
}

inline void WriteBindings(std::ostream& out, const char* field, const engine::MethodBindings& bindings) {
  for (const engine::MethodBinding& b : bindings.list)
    out << "      " << field << " -> " << (b.target ? b.target->gameObject().path() : "none") << " "
        << b.Describe() << "\n";
}

// Bindings are found by concrete type, so a component class not named here gets no binding lines,
// and a new one with bindings needs its own branch.
inline void WriteBindingsOf(std::ostream& out, const engine::Component& c) {
  if (auto* button = dynamic_cast<const engine::Button*>(&c)) {
    WriteBindings(out, "onClick", button->onClick);
    WriteBindings(out, "onPress", button->onPress);
    WriteBindings(out, "onRelease", button->onRelease);
  } else if (auto* trigger = dynamic_cast<const engine::TriggerEvents*>(&c)) {
    WriteBindings(out, "onEnter", trigger->onEnter);
    WriteBindings(out, "onExit", trigger->onExit);
  } else if (auto* controls = dynamic_cast<const engine::DrivingControls*>(&c)) {
    WriteBindings(out, "onGasPress", controls->onGasPress);
    WriteBindings(out, "onGasRelease", controls->onGasRelease);
  }
}

inline std::string StructureOf(const engine::Scene& scene) {
  std::ostringstream out;
  out.precision(9);
  out << "scene " << scene.name() << " " << scene.buildIndex() << "\n";
  for (const auto& object : scene.objects()) {
    // Placement is written relative to the parent, so moving a parent changes its own line and not
    // those of its children.
    const engine::Transform& t = object->transform();
    engine::Vec3 p = t.localPosition();
    engine::Quat q = t.localRotation();
    out << object->path() << " tag=" << object->tag() << " active=" << object->activeSelf() << " pos=" << p.x
        << "," << p.y << "," << p.z << " rot=" << q.x << "," << q.y << "," << q.z << "," << q.w;
    if (const auto& rect = object->rect())
      out << " rect=" << engine::AnchorName(rect->anchor) << "," << rect->pos.x << "," << rect->pos.y << ","
          << rect->size.x << "," << rect->size.y;
    out << "\n";
    for (const auto& c : object->components()) {
      out << "    " << c->typeName() << " enabled=" << c->enabled() << "\n";
      for (const engine::FieldInfo& field : c->info()->fields)
        out << "      " << field.name << "=" << FieldText(field.read(*c)) << "\n";
      WriteBindingsOf(out, *c);
    }
  }
  return out.str();
}

}  // namespace scene_tests
