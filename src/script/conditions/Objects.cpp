// The objects and components of the loaded scenes, by NAME (NameQuery.h):
//   active NAME / inactive NAME   an object's own active flag (a component's
//                                 enabled flag when NAME holds a component)
//   interactable NAME             the Button on that object is interactable
//   text NAME "TEXT"              the Text on that object shows TEXT

#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "script/NameQuery.h"
#include "script/Registry.h"

namespace script {

namespace {

// Resolves NAME and hands what it holds to `judge`; a missing name does not
// hold, an ambiguous one is an error.
template <class Judgement>
engine::Expected<Condition::Test> OnName(const Token& token, Judgement judge) {
  auto name = NameQuery::Parse(token);
  if (!name) return engine::Unexpected(name.error());
  return Condition::Test([name = std::move(*name), judge](ScriptRun& run) -> Verdict {
    Lookup found = name.Resolve(run.world());
    if (found.kind == Lookup::Missing) return Judge(false, found.why);
    if (found.kind == Lookup::Ambiguous) return engine::Unexpected(found.why);
    return judge(name.text(), found.target);
  });
}

engine::Expected<Condition::Test> ParseActive(const Tokens& args, bool wanted) {
  return OnName(args[0], [wanted](const std::string& name, engine::FieldTarget target) -> Verdict {
    bool on = target.component ? target.component->enabled() : target.object->activeSelf();
    std::string state = target.component ? name + " (" + std::string(target.component->typeName()) + ") is " +
                                               (on ? "enabled" : "disabled")
                                         : name + " is " + (on ? "active" : "inactive");
    return Judge(on == wanted, state);
  });
}

template <class T>
T* ComponentOf(engine::FieldTarget target) {
  if (auto* c = dynamic_cast<T*>(target.component)) return c;
  return target.object->GetComponent<T>();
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
    return Judge(text->text == wanted, name + " shows " + Echo(text->text));
  });
}

const bool kObjectConditionsRegistered = [] {
  RegisterCondition({"active", "active NAME", 1, 1, [](const Tokens& a) { return ParseActive(a, true); }});
  RegisterCondition({"inactive", "inactive NAME", 1, 1, [](const Tokens& a) { return ParseActive(a, false); }});
  RegisterCondition({"interactable", "interactable NAME", 1, 1, ParseInteractable});
  RegisterCondition({"text", "text NAME \"TEXT\"", 2, 2, ParseTextShown});
  return true;
}();

}  // namespace

}  // namespace script
