#pragma once
// A button's (or trigger's) binding to a script method, set in the scene:
//   { "target": "MenuManager", "method": "TruckLvlparking", "arg": 4 }
// with an optional "class" when the target object carries several scripts with
// that method.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/ComponentInfo.h"

namespace engine {

struct MethodBinding {
  Ref<Component> target;
  const MethodInfo* method = nullptr;
  MethodArg arg;

  // Calls the method; false when the target is gone.
  bool Invoke() const;
  // "MainMenu_Manager.TruckLvlparking(4)"
  std::string Describe() const;
  // Whether this binding calls `methodName` ("Method" or "Class.Method").
  bool Calls(std::string_view methodName) const;
};

// One or several bindings: a scene may give a single binding object or a list.
struct MethodBindings {
  std::vector<MethodBinding> list;
  void InvokeAll() const {
    for (const MethodBinding& b : list) b.Invoke();
  }
  bool empty() const { return list.empty(); }
};

}  // namespace engine
