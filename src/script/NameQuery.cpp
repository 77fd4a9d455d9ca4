/*
 * Turns a name from a play script into a live object or component, in two stages. Parse settles
 * the form of the name and looks up its class and field in the component registry, without
 * touching the world. Resolve then searches the world afresh at each call, choosing the path by
 * which of field_ and component_ Parse has set; with neither, the whole text is an object name.
 * Failures are split in two: Missing for what may yet appear, Ambiguous for what the script has to
 * change.
 */
#include "script/NameQuery.h"

#include "platform/engine/World.h"
#include "script/ScriptTokens.h"
#include "script/ScriptValues.h"

namespace script {

namespace {

// What kind of value a field holds, for messages.
std::string KindOf(const engine::FieldValue& value) {
  // The case numbers are positions in the FieldValue variant. Reordering its alternatives means
  // renumbering them here, along with the 6 that Read tests for.
  switch (value.index()) {
    case 1: return "a boolean";
    case 2:
    case 3: return "a number";
    case 4: return "a string";
    case 6: return "a list";
    default: return "nothing";
  }
}

bool SameTarget(const engine::FieldTarget& a, const engine::FieldTarget& b) {
  return a.object == b.object && a.component == b.component;
}

Lookup Found(engine::FieldTarget target) { return {Lookup::Found, target, ""}; }
Lookup Missing(std::string why) { return {Lookup::Missing, {}, std::move(why)}; }
Lookup Ambiguous(std::string why) { return {Lookup::Ambiguous, {}, std::move(why)}; }

}  // namespace

engine::Expected<NameQuery> NameQuery::Parse(const Token& token) {
  NameQuery query;
  query.text_ = token.text;
  if (token.text.empty()) return engine::Unexpected("expected an object name, got an empty string");
  size_t dot = token.text.find('.');
  if (dot == std::string::npos) return query;
  auto& registry = engine::ComponentRegistry::Instance();
  const engine::ComponentInfo* info = registry.Find(token.text.substr(0, dot));
  // The class before the first dot wins over the component form. "Canvas/Sound.AudioSource" gets
  // past it because "Canvas/Sound" is no class, and is then split at its last dot.
  if (!info || !info->described) {
    size_t last = token.text.rfind('.');
    const engine::ComponentInfo* component = registry.Find(token.text.substr(last + 1));
    // A name that starts with its only dot has no object part, so it stays a plain object name.
    if (last > 0 && component) {
      query.object_ = token.text.substr(0, last);
      query.component_ = component;
    }
    return query;  // an object's component, or an object whose name has a dot
  }

  std::string field = token.text.substr(dot + 1);
  // For "Items[2]" the bracket is at 5 and the size is 8, so one character from position 6 is read
  // as the index, and the field is cut back to "Items". A missing "]" leaves the index unset and
  // is refused.
  if (size_t open = field.find('['); open != std::string::npos) {
    std::optional<long long> index;
    if (field.back() == ']') index = ParseInteger(std::string_view(field).substr(open + 1, field.size() - open - 2));
    if (!index || *index < 0)
      return engine::Unexpected("expected Class.field[i] with an index of 0 or more, got " + Echo(token.text));
    query.index_ = size_t(*index);
    field.resize(open);
  }
  query.info_ = info;
  query.field_ = info->FindField(field);
  if (!query.field_)
    return engine::Unexpected(info->name + " has no field " + Echo(field) + " (its fields: " + info->FieldNames() + ")");
  return query;
}

Lookup NameQuery::Resolve(engine::World& world) const {
  if (field_) return ResolveField(world);
  if (component_) return ResolveComponent(world);
  return ResolveObject(world);
}

namespace {

// When Find yields nothing, a bare name is counted in the active scene and among the survivors, so
// that several objects of one name are reported as Ambiguous, not as absent. A path skips the
// count.
Lookup ObjectNamed(engine::World& world, const std::string& name) {
  if (engine::GameObject* object = world.Find(name)) return Found({object, nullptr});
  if (name.find('/') == std::string::npos) {
    size_t count = world.activeScene().FindAll(name).size() + world.survivors().FindAll(name).size();
    if (count > 1) return Ambiguous(std::to_string(count) + " objects are named " + Echo(name) + "; use a path");
  }
  return Missing("there is no object " + Echo(name));
}

}  // namespace

Lookup NameQuery::ResolveObject(engine::World& world) const { return ObjectNamed(world, text_); }

Lookup NameQuery::ResolveComponent(engine::World& world) const {
  // An object whose own name has a dot and the class's name after it comes first.
  if (engine::GameObject* whole = world.Find(text_)) return Found({whole, nullptr});
  Lookup object = ObjectNamed(world, object_);
  // The object's own failure is passed on unchanged, so an ambiguous object name does not turn
  // into a missing component.
  if (object.kind != Lookup::Found) return object;
  engine::Component* component = object.target.object->FindComponent(component_->name);
  if (!component) return Missing(Echo(object_) + " has no " + component_->name);
  return Found({object.target.object, component});
}

Lookup NameQuery::Read(const engine::Component& script) const {
  engine::FieldValue value = field_->read(script);
  if (index_) {
    auto* list = std::get_if<std::vector<engine::FieldTarget>>(&value);
    if (!list) return Ambiguous(info_->name + "." + field_->name + " holds " + KindOf(value) + ", not a list");
    // An index past the end is Ambiguous, which conditions treat as a script error, so `until`
    // does not wait for the list to grow. With 3 entries, [3] ends here. An entry that exists but
    // is empty is Missing, and can be waited for.
    if (*index_ >= list->size())
      return Ambiguous(info_->name + "." + field_->name + " has " + std::to_string(list->size()) + " entries");
    engine::FieldTarget target = (*list)[*index_];
    if (!target.object) return Missing(text_ + " is not set");
    return Found(target);
  }
  if (std::holds_alternative<std::monostate>(value)) return Missing(text_ + " is not set");
  auto* target = std::get_if<engine::FieldTarget>(&value);
  if (!target)
    return Ambiguous(text_ + " holds " + KindOf(value) + ", not an object" +
                     (value.index() == 6 ? "; use " + text_ + "[i]" : ""));
  return Found(*target);
}

Lookup NameQuery::ResolveField(engine::World& world) const {
  std::vector<engine::Component*> scripts = world.FindAllByType(info_->name);
  if (scripts.empty()) return Missing("there is no live " + info_->name);
  Lookup first = Read(*scripts.front());
  for (size_t i = 1; i < scripts.size(); ++i) {
    Lookup other = Read(*scripts[i]);
    // Kinds are compared as well as targets: one script with the field set and another with it
    // unset disagree. If the field is unset in all of them, they agree and the first reason is
    // returned.
    if (other.kind != first.kind || !SameTarget(other.target, first.target))
      return Ambiguous(std::to_string(scripts.size()) + " live " + info_->name + " scripts hold different things in " +
                       field_->name + "; name an object instead");
  }
  return first;
}

}  // namespace script
