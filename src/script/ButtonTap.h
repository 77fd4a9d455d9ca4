#pragma once
// The play script's `tap METHOD [ARG]`: a click on the one button of the loaded
// scenes that is active in the hierarchy, interactable, and bound (onClick) to
// METHOD ("Method" or "Class.Method"), with ARG when one is given (compared as
// the script writes it: 4, 0.5, true, or the text). Its handler runs at once,
// between frames, through Button::Click, as a press in the input step would.
// None, or more than one, is a failure that names what was found.

#include <optional>
#include <string>
#include <vector>

#include "script/ScriptRun.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace script {

// The buttons bound to `method` (with `arg`), in load order; only the ones that
// can be pressed now when `pressableOnly`.
std::vector<engine::Button*> ButtonsCalling(engine::World& world, const std::string& method,
                                            const std::optional<std::string>& arg, bool pressableOnly);

Outcome TapButton(ScriptRun& run, const std::string& method, const std::optional<std::string>& arg);

}  // namespace script
