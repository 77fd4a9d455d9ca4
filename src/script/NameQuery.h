#pragma once
// A NAME of a play script, one of:
//
//   OBJECT             an object of the active scene or of the surviving
//                      objects, by name or path ("PlayButton",
//                      "Canvas/MainMenu/PlayButton")
//   Class.field        the object or component that the live scripts of that
//   Class.field[i]     class hold in that field (or in that entry of a list)
//   OBJECT.Component   the component of that class on that object
//                      ("Canvas/Sound.AudioSource"): one of several objects of
//                      a class, named by its object
//
// The Class.field form is recognised when the part before the first dot is a
// component class known to the registry; the field must be one of its fields,
// so a misspelt field stops the script before it runs. When several live
// scripts of the class exist they must all hold the same thing; otherwise the
// name is ambiguous and the script has to name an object instead: the
// OBJECT.Component form, recognised when the part after the last dot is a
// component class. Any other name with dots is an object's.

#include <optional>
#include <string>

#include "platform/core/Expected.h"
#include "platform/core/ComponentInfo.h"
#include "script/ScriptTokens.h"

namespace engine {
class World;
}

namespace script {

struct Lookup {
  enum Kind { Found, Missing, Ambiguous };
  Kind kind = Missing;
  engine::FieldTarget target;  // Found: the object, and the component if the name holds one
  std::string why;             // Missing, Ambiguous: what is there instead
};

class NameQuery {
 public:
  static engine::Expected<NameQuery> Parse(const Token& token);

  Lookup Resolve(engine::World& world) const;
  const std::string& text() const { return text_; }
  // The class of the component the name holds, when the script says it.
  const engine::ComponentInfo* componentClass() const { return component_; }

 private:
  Lookup ResolveObject(engine::World& world) const;
  Lookup ResolveField(engine::World& world) const;
  // What one script holds in the field (at the index), or why it holds no target.
  Lookup Read(const engine::Component& script) const;

  // The OBJECT.Component form.
  Lookup ResolveComponent(engine::World& world) const;

  std::string text_;
  const engine::ComponentInfo* info_ = nullptr;  // the Class.field form
  const engine::FieldInfo* field_ = nullptr;
  std::optional<size_t> index_;
  std::string object_;                                // the OBJECT.Component form: the object,
  const engine::ComponentInfo* component_ = nullptr;  // and the class of its component
};

}  // namespace script
