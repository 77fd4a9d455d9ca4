/*
 * Finds the buttons whose click list calls a given method and presses one for a play script.
 * TapButton asks ButtonsCalling for the pressable matches and clicks only when there is exactly
 * one. Otherwise nothing is clicked and the failure lists the rivals or counts the idle matches.
 */
#include "script/ButtonTap.h"

#include <algorithm>

#include "platform/engine/Ui.h"
#include "platform/engine/World.h"

namespace script {

namespace {

bool BindingMatches(const engine::MethodBinding& binding, const std::string& method,
                    const std::optional<std::string>& arg) {
  // Without an argument, a binding of the method matches whatever value it carries. With one, the
  // texts are compared, so 4.0 misses a binding that prints as 4.
  return binding.Calls(method) && (!arg || binding.arg.ToString() == *arg);
}

std::string Paths(const std::vector<engine::Button*>& buttons) {
  std::string paths;
  for (engine::Button* b : buttons) paths += (paths.empty() ? "" : ", ") + b->gameObject().path();
  return paths;
}

}  // namespace

std::vector<engine::Button*> ButtonsCalling(engine::World& world, const std::string& method,
                                            const std::optional<std::string>& arg, bool pressableOnly) {
  std::vector<engine::Button*> found;
  for (engine::Button* button : world.FindAll<engine::Button>()) {
    if (pressableOnly && !button->CanBePressed()) continue;
    const auto& list = button->onClick.list;
    // A button with several matching bindings is still added once, so TapButton does not see it as
    // two.
    if (std::any_of(list.begin(), list.end(), [&](auto& b) { return BindingMatches(b, method, arg); }))
      found.push_back(button);
  }
  return found;
}

Outcome TapButton(ScriptRun& run, const std::string& method, const std::optional<std::string>& arg) {
  std::string what = arg ? method + " " + *arg : method;
  std::vector<engine::Button*> buttons = ButtonsCalling(run.world(), method, arg, true);
  if (buttons.size() == 1) {
    engine::Button& button = *buttons.front();
    run.Print("click " + button.gameObject().path());
    button.Click();
    return Check::Passed();
  }
  if (!buttons.empty())
    return Check::Failed("tap " + what + ": " + std::to_string(buttons.size()) +
                               " active, interactable buttons call it (" + Paths(buttons) + ")");
  // With no pressable match left, the unfiltered search counts just the buttons that cannot be
  // pressed now.
  size_t idle = ButtonsCalling(run.world(), method, arg, false).size();
  return Check::Failed("tap " + what + ": no active, interactable button calls it" +
                             (idle ? " (" + std::to_string(idle) + " inactive or not interactable)" : ""));
}

}  // namespace script
