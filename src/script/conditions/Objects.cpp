// The objects and components of the loaded scenes, by NAME (NameQuery.h):
//   active NAME / inactive NAME   an object's own active flag (a component's
//                                 enabled flag when NAME holds a component)
//   enabled NAME                  the component NAME holds is enabled
//                                 ("Canvas/Sound.AudioSource", "Class.field")
//   interactable NAME             the Button on that object is interactable
//   text NAME "TEXT"              the Text on that object shows TEXT
//   value NAME.field OP V         a field of a component: NAME is
//                                 OBJECT.Component, or a Class whose live
//                                 scripts all hold the same; V a number, true,
//                                 false or (with == and !=) a quoted text

#include <sstream>
#include <type_traits>
#include <variant>

#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/core/ComponentInfo.h"
#include "script/NamedTest.h"
#include "script/Readers.h"
#include "script/Registry.h"

namespace script {

namespace {

engine::Expected<Condition::Test> ParseActive(const Tokens& args, bool wanted) {
  return OnName(args[0], [wanted](const std::string& name, engine::FieldTarget target) -> Verdict {
    bool on = target.component ? target.component->enabled() : target.object->activeSelf();
    std::string state = target.component ? name + " (" + std::string(target.component->typeName()) + ") is " +
                                               (on ? "enabled" : "disabled")
                                         : name + " is " + (on ? "active" : "inactive");
    return Judge(on == wanted, state);
  });
}

engine::Expected<Condition::Test> ParseEnabled(const Tokens& args) {
  return OnName(args[0], [](const std::string& name, engine::FieldTarget target) -> Verdict {
    if (!target.component)
      return engine::Unexpected(name + " is an object; enabled needs a component (OBJECT.Component or Class.field)");
    bool on = target.component->enabled();
    return Judge(on, name + " is " + (on ? "enabled" : "disabled"));
  });
}

engine::Expected<Condition::Test> ParseInteractable(const Tokens& args) {
  return OnName(args[0], [](const std::string& name, engine::FieldTarget target) -> Verdict {
    auto* button = ComponentOf<engine::Button>(target);
    if (!button) return Judge(false, name + " has no Button");
    return Judge(button->interactable, name + " is " + (button->interactable ? "" : "not ") + "interactable");
  });
}

engine::Expected<Condition::Test> ParseTextShown(const Tokens& args) {
  return OnName(args[0], [wanted = args[1].text](const std::string& name, engine::FieldTarget target) -> Verdict {
    auto* text = ComponentOf<engine::Text>(target);
    if (!text) return Judge(false, name + " has no Text");
    return Judge(text->text == wanted, name + " shows " + Echo(text->text.get()));
  });
}

// --- value NAME.field OP V -----------------------------------------------------

// What a script compares a field with.
struct Wanted {
  enum Kind { Number, Text } kind = Number;
  double number = 0;
  std::string text;
};

engine::Expected<Wanted> ReadWanted(const Token& token, CompareOp op) {
  if (token.quoted) {
    if (op != CompareOp::Equal && op != CompareOp::NotEqual)
      return engine::Unexpected("a text is compared with == or != only");
    return Wanted{Wanted::Text, 0, token.text};
  }
  if (token.Is("true") || token.Is("false")) return Wanted{Wanted::Number, token.Is("true") ? 1.0 : 0.0, ""};
  auto n = ReadNumber(token, "a number, true, false or a quoted text");
  if (!n) return engine::Unexpected(n.error());
  return Wanted{Wanted::Number, *n, ""};
}

std::string Shown(const engine::FieldValue& value) {
  std::ostringstream out;
  if (auto* b = std::get_if<bool>(&value)) out << (*b ? "true" : "false");
  if (auto* i = std::get_if<long long>(&value)) out << *i;
  if (auto* d = std::get_if<double>(&value)) out << *d;
  if (auto* s = std::get_if<std::string>(&value)) out << Echo(*s);
  return out.str();
}

// Whether two scripts hold the same in a field: equal values, the same
// reference; lists are never taken for the same.
bool SameValue(const engine::FieldValue& a, const engine::FieldValue& b) {
  if (a.index() != b.index()) return false;
  return std::visit(
      [&b](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, engine::FieldTarget>) {
          const auto& y = std::get<X>(b);
          return x.object == y.object && x.component == y.component;
        } else if constexpr (std::is_same_v<X, std::vector<engine::FieldTarget>>) {
          return false;
        } else {
          return x == std::get<X>(b);
        }
      },
      a);
}

// Compares a field's value: numbers and flags with numbers, texts with texts.
engine::Expected<bool> Matches(const engine::FieldValue& value, CompareOp op, const Wanted& wanted) {
  if (auto* s = std::get_if<std::string>(&value)) {
    if (wanted.kind != Wanted::Text) return engine::Unexpected("holds a text; compare it with a quoted one");
    return Compare(*s, op, wanted.text);
  }
  double number = 0;
  if (auto* b = std::get_if<bool>(&value))
    number = *b ? 1 : 0;
  else if (auto* i = std::get_if<long long>(&value))
    number = double(*i);
  else if (auto* d = std::get_if<double>(&value))
    number = *d;
  else
    return engine::Unexpected("holds no number, flag or text");
  if (wanted.kind != Wanted::Number) return engine::Unexpected("holds a number; compare it with a number");
  return Compare(number, op, wanted.number);
}

// Where the field is read: the component of one object, or every live script
// of a class.
class FieldSource {
 public:
  static engine::Expected<FieldSource> Parse(const Token& token) {
    size_t dot = token.text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == token.text.size())
      return engine::Unexpected("expected NAME.field, got " + Echo(token.text));
    FieldSource source;
    source.text_ = token.text;
    std::string owner = token.text.substr(0, dot), field = token.text.substr(dot + 1);
    if (const engine::ComponentInfo* info = engine::ComponentRegistry::Instance().Find(owner); info && info->described) {
      source.class_ = info;
    } else {
      auto name = NameQuery::Parse(Token{owner, false});
      if (!name) return engine::Unexpected(name.error());
      if (!name->componentClass())
        return engine::Unexpected("expected OBJECT.Component.field or Class.field, got " + Echo(token.text));
      source.class_ = name->componentClass();
      source.component_ = std::move(*name);
    }
    source.field_ = source.class_->FindField(field);
    if (!source.field_)
      return engine::Unexpected(source.class_->name + " has no field " + Echo(field) + " (its fields: " +
                                source.class_->FieldNames() + ")");
    return source;
  }

  // What the field holds now: a value, or nothing and why (no such object
  // yet); an error when the reading is ambiguous.
  struct Reading {
    std::optional<engine::FieldValue> value;
    std::string why;
  };
  engine::Expected<Reading> Read(engine::World& world) const {
    if (component_) {
      Lookup found = component_->Resolve(world);
      if (found.kind == Lookup::Ambiguous) return engine::Unexpected(found.why);
      if (found.kind == Lookup::Missing) return Reading{std::nullopt, found.why};
      return Reading{field_->read(*found.target.component), ""};
    }
    std::vector<engine::Component*> scripts = world.FindAllByType(class_->name);
    if (scripts.empty()) return Reading{std::nullopt, "there is no live " + class_->name};
    engine::FieldValue first = field_->read(*scripts.front());
    for (size_t i = 1; i < scripts.size(); ++i)
      if (!SameValue(field_->read(*scripts[i]), first))
        return engine::Unexpected(std::to_string(scripts.size()) + " live " + class_->name +
                                  " scripts hold different values in " + field_->name + "; name one: OBJECT." +
                                  class_->name + "." + field_->name);
    return Reading{first, ""};
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  const engine::ComponentInfo* class_ = nullptr;
  const engine::FieldInfo* field_ = nullptr;
  std::optional<NameQuery> component_;  // the OBJECT.Component form
};

engine::Expected<Condition::Test> ParseValue(const Tokens& args) {
  auto source = FieldSource::Parse(args[0]);
  if (!source) return engine::Unexpected(source.error());
  auto op = ReadCompareOp(args[1]);
  if (!op) return engine::Unexpected(op.error());
  auto wanted = ReadWanted(args[2], *op);
  if (!wanted) return engine::Unexpected(wanted.error());
  return Condition::Test([source = std::move(*source), op = *op, wanted = std::move(*wanted)](ScriptRun& run) -> Verdict {
    auto reading = source.Read(run.world());
    if (!reading) return engine::Unexpected(reading.error());
    if (!reading->value) return Judge(false, reading->why);
    auto matches = Matches(*reading->value, op, wanted);
    if (!matches) return engine::Unexpected(source.text() + " " + matches.error());
    return Judge(*matches, source.text() + " is " + Shown(*reading->value));
  });
}

const bool kObjectConditionsRegistered = [] {
  RegisterCondition({"active", "active NAME", 1, 1, [](const Tokens& a) { return ParseActive(a, true); }});
  RegisterCondition({"inactive", "inactive NAME", 1, 1, [](const Tokens& a) { return ParseActive(a, false); }});
  RegisterCondition({"enabled", "enabled NAME", 1, 1, ParseEnabled});
  RegisterCondition({"interactable", "interactable NAME", 1, 1, ParseInteractable});
  RegisterCondition({"text", "text NAME \"TEXT\"", 2, 2, ParseTextShown});
  RegisterCondition({"value", "value NAME.field OP V", 3, 3, ParseValue});
  return true;
}();

}  // namespace

}  // namespace script
