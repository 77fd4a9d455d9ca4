/*
 * Answers the page's questions about the running game as JSON text. Each exported C function turns
 * a null string into an empty one, lets a helper in namespace web work out the reply, and stores
 * it in the one shared string whose characters it returns. The helpers read the world that
 * SetProbedWorld set and reply with an error object while there is none. Conditions and names go
 * through the play scripts' own parsers, and a failure at any stage comes back as its reason.
 */
#include "web/WebProbe.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "desktop/ui/CanvasWalk.h"
#include "platform/core/RectTransform.h"
#include "platform/engine/StandInDevice.h"
#include "platform/core/Transform.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "script/ButtonTap.h"
#include "script/Condition.h"
#include "script/NameQuery.h"
#include "script/StillRun.h"
#include "script/ScriptTokens.h"

namespace web {

namespace {

// Borrowed, not owned. The runtime sets it only after the game has started successfully, so a
// failed start leaves it null and the helpers answer with an error.
engine::World* probed = nullptr;

std::string Error(const std::string& why) { return nlohmann::json{{"error", why}}.dump(); }

// Tokenizing, parsing and evaluating can each fail with a reason of their own, and the first
// failure ends the probe.
std::string Probe(const std::string& text) {
  if (!probed) return Error("the game has not started");
  auto tokens = script::TokenizeLine(text);
  if (!tokens) return Error(tokens.error());
  auto condition = script::ParseCondition(*tokens, 0, tokens->size());
  if (!condition) return Error(condition.error());
  // The pages the game opened, as its opener keeps them (DesktopServices.cpp).
  auto* urls = dynamic_cast<const engine::RecordingUrlOpener*>(probed->services().urls.get());
  // The run gets a null list when the world's opener is not the recording one.
  script::StillRun run(*probed, urls ? &urls->opened() : nullptr);
  script::Verdict verdict = condition->Evaluate(run);
  // An error here means the condition could not be judged. One that is merely false still gets a
  // proper answer, with "holds" false.
  if (!verdict) return Error(verdict.error());
  return nlohmann::json{{"holds", verdict->holds}, {"state", verdict->state}}.dump();
}

std::string RectJson(const engine::GameObject& object) {
  // The canvas rectangle is a centre and a size with y growing upwards, while the page counts from
  // the top. On a screen 720 high, a centre of (640, 172) with size 320 by 96 gives left 640 - 160
  // = 480 and top 720 - (172 + 48) = 500.
  engine::CanvasRect rect = engine::CanvasRectOf(object);
  const float screenHeight = object.world().screen().size().y;
  return nlohmann::json{{"left", rect.center.x - rect.size.x / 2},
                        {"top", screenHeight - (rect.center.y + rect.size.y / 2)},
                        {"width", rect.size.x},
                        {"height", rect.size.y}}
      .dump();
}

std::string ButtonRect(const std::string& method, const std::optional<std::string>& arg) {
  if (!probed) return Error("the game has not started");
  std::vector<engine::Button*> buttons = script::ButtonsCalling(*probed, method, arg, true);
  // No match and several matches are both errors, and the count in the text tells them apart.
  if (buttons.size() != 1)
    return Error(std::to_string(buttons.size()) + " buttons that can be pressed call " + method);
  return RectJson(buttons.front()->gameObject());
}

// The object a play script's NAME stands for, or the reason there is none.
engine::Expected<engine::GameObject*> Named(const std::string& name) {
  // The whole name is made one token without going through TokenizeLine, so a name with spaces is
  // not split. Callers check `probed` first, since it is dereferenced below.
  auto query = script::NameQuery::Parse(script::Token{name, false});
  if (!query) return engine::Unexpected(query.error());
  script::Lookup found = query->Resolve(*probed);
  if (found.kind != script::Lookup::Found || !found.target.object) return engine::Unexpected(name + ": " + found.why);
  return found.target.object;
}

std::string RectOf(const std::string& name) {
  if (!probed) return Error("the game has not started");
  auto object = Named(name);
  if (!object) return Error(object.error());
  // An object can be found and still have no rectangle, for instance one that stands in the 3D
  // world.
  if (!(*object)->rect()) return Error(name + " is not on the canvas");
  return RectJson(**object);
}

nlohmann::json Triple(engine::Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

std::string PlaceOf(const std::string& name) {
  if (!probed) return Error("the game has not started");
  auto object = Named(name);
  if (!object) return Error(object.error());
  const engine::Transform& placement = (*object)->transform();
  return nlohmann::json{{"position", Triple(placement.position())}, {"rotation", Triple(placement.eulerAngles())}}
      .dump();
}

std::string LifeCycle() {
  if (!probed) return Error("the game has not started");
  return nlohmann::json{{"frames", probed->time().frameCount()}, {"background", probed->applicationPaused()}}.dump();
}

// What the page reads back: valid until the next call.
std::string answer;

}  // namespace

void SetProbedWorld(engine::World* world) { probed = world; }

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* truck_probe(const char* condition) {
  // The reply is kept in `answer` because the returned pointer must outlive this call. All the
  // exported functions share that string, so a call to any of them replaces the previous reply.
  web::answer = web::Probe(condition ? condition : "");
  return web::answer.c_str();
}

// `arg`: empty for a button bound without an argument.
EMSCRIPTEN_KEEPALIVE const char* truck_button_rect(const char* method, const char* arg) {
  // Stays without a value for a null or empty `arg`, which asks for a button bound without an
  // argument.
  std::optional<std::string> argument;
  if (arg && *arg) argument = arg;
  web::answer = web::ButtonRect(method ? method : "", argument);
  return web::answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* truck_rect_of(const char* name) {
  web::answer = web::RectOf(name ? name : "");
  return web::answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* truck_place_of(const char* name) {
  web::answer = web::PlaceOf(name ? name : "");
  return web::answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* truck_life_cycle() {
  web::answer = web::LifeCycle();
  return web::answer.c_str();
}

}  // extern "C"
