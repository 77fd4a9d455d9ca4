// What a template's survey knows of it before any use: its parameters, the
// values that hold placeholders, and what each use adds to a scene.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/scene/ParamScope.h"
#include "platform/scene/SceneTemplate.h"

namespace {

using engine::ParamScope;
using engine::SceneTemplate;
using nlohmann::json;

// SIZE is used by the pole's text but has no entry in "params", so it is a parameter without a
// default. Only "Plain", "name", "fontSize" and the Image component are free of placeholders.
const char* kSign = R"({ "name": "Sign", "params": { "TEXT": "Stop", "HEIGHT": 2 },
  "position": [0, "${HEIGHT}", 0],
  "components": [ { "type": "Text", "text": "${TEXT}", "fontSize": 30 },
                  { "type": "Image", "color": "#ffffff" } ],
  "children": [ { "name": "Pole", "components": [ { "type": "Text", "text": "pole ${TEXT} ${SIZE}" } ] },
                { "name": "Plain", "position": [1, 2, 3] } ] })";

// What a copy of the template, filled in and without its "params", would
// add: the rule the scene's size limit counts by, written out here again.
size_t WrittenSize(const json& value) {
  if (value.is_string()) return value.get<std::string>().size() + 2;
  if (!value.is_structured()) return 8;
  size_t size = 2;
  // An object member costs its key plus 4, an array item 1, each on top of the value itself. So
  // {"a": [1, 2]} weighs 2 + (1 + 4) + (2 + 9 + 9) = 27.
  for (auto& [key, item] : value.items()) size += (value.is_object() ? key.size() + 4 : 1) + WrittenSize(item);
  return size;
}

TEST(SceneTemplate, KnowsItsParametersAndWhichValuesHoldThem) {
  SceneTemplate sign("scenes/sign.json", json::parse(kSign));
  // On a const json, operator[] adds nothing: a key asked for below has to exist in kSign.
  const json& object = sign.object();
  EXPECT_THAT(sign.parameters(), testing::ElementsAre("HEIGHT", "SIZE", "TEXT"));
  ASSERT_NE(sign.defaults(), nullptr);
  EXPECT_EQ(*sign.defaults(), json::parse(R"({ "TEXT": "Stop", "HEIGHT": 2 })"));
  // An array or object answers for everything inside it: one item with a placeholder is enough,
  // while its plain neighbours still answer no.
  EXPECT_TRUE(sign.HoldsPlaceholder(object["position"]));
  EXPECT_FALSE(sign.HoldsPlaceholder(object["position"][0]));
  EXPECT_TRUE(sign.HoldsPlaceholder(object["components"]));
  EXPECT_TRUE(sign.HoldsPlaceholder(object["components"][0]));
  EXPECT_FALSE(sign.HoldsPlaceholder(object["components"][1]));
  EXPECT_FALSE(sign.HoldsPlaceholder(object["components"][0]["fontSize"]));
  EXPECT_TRUE(sign.HoldsPlaceholder(object["children"][0]));
  EXPECT_FALSE(sign.HoldsPlaceholder(object["children"][1]));
  EXPECT_FALSE(sign.HoldsPlaceholder(object["name"]));
}

TEST(SceneTemplate, AUseAddsWhatItsFilledInCopyWouldWeigh) {
  // A given value can change a weight by its kind as well as its length: "${HEIGHT}" filled with 2
  // counts 8, filled with [4, 5] it counts 2 + 9 + 9 = 20.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {kSign, R"({ "SIZE": 1 })"},
      {kSign, R"({ "SIZE": "large", "TEXT": "A much longer text than the default" })"},
      {kSign, R"({ "SIZE": { "w": [1, 2, 3] }, "HEIGHT": [4, 5] })"},
      {R"({ "name": "Plain", "components": [ { "type": "Image" } ] })", "{}"},
      {R"({ "name": "${N}${N}${N}", "params": { "N": "abc" } })", "{}"},
      {R"({ "name": "x", "tag": "${T} and ${T}", "active": "${A}" })", R"({ "T": 12.5, "A": true })"},
  };
  for (auto& [text, given] : cases) {
    SceneTemplate used("t.json", json::parse(text));
    json values = json::parse(given);
    ParamScope handed(nullptr, &values);
    ParamScope scope(&handed, used.defaults());
    json copy = used.object();
    // Defaults are no part of what a use adds. Erasing a key that is not there does nothing, so
    // templates without "params" pass through here too.
    copy.erase("params");
    EXPECT_EQ(used.BytesWith(scope), WrittenSize(scope.Fill(copy))) << text << " with " << given;
  }
}

}  // namespace
