#pragma once
// What the conditions on a NAME share (NameQuery.h): the name read once when
// the script is read, resolved at each judgement. A name that finds nothing
// does not hold (it may yet appear: `until active Panel`); an ambiguous one is
// an error of the script.

#include <string>

#include "platform/core/GameObject.h"
#include "script/Condition.h"
#include "script/NameQuery.h"
#include "script/ScriptRun.h"

namespace script {

// `judge(name, target)` answers a Verdict for what the name holds now.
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

// The T that a name holds: the component itself, or the object's first T.
template <class T>
T* ComponentOf(engine::FieldTarget target) {
  if (auto* c = dynamic_cast<T*>(target.component)) return c;
  return target.object->GetComponent<T>();
}

}  // namespace script
