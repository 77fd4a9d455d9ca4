// What tells the runtimes that the picture changed (PictureChanges.h): every
// change of what is drawn moves the count, setting what is there already
// does not, and frames where nothing changes leave it where it was.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "support/CaseNames.h"
#include "platform/core/PictureChanges.h"
#include "platform/engine/Ui.h"
#include "platform/vehicle/MobileControls.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// A panel with a text, an image and a button, and a box in the 3D view.
const char* kPanel = R"({ "name": "panel", "objects": [
  { "name": "Box", "position": [1, 0, 2], "components": [ { "type": "MeshRenderer" } ] },
  { "name": "Canvas", "children": [
    { "name": "Panel", "rect": { "anchor": "stretch" }, "components": [ { "type": "Image", "color": "#203040" } ],
      "children": [
        { "name": "Line", "rect": { "size": [400, 60] },
          "components": [ { "type": "Text", "text": "COINS: 10", "color": "#ffffff" } ] },
        { "name": "Bar", "rect": { "pos": [0, -100], "size": [400, 20] },
          "components": [ { "type": "Image", "color": "#f2a516", "fillAmount": 0.5 } ] },
        { "name": "Go", "rect": { "pos": [0, -200], "size": [200, 80] },
          "components": [ { "type": "Image", "color": "#30a050" }, { "type": "Button" } ] } ] } ] } ] })";

// Each case pairs one edit of a loaded scene with whether that edit should show, and one
// parameterised test body runs them in turn. It loads the panel, lets it settle, checks that idle
// frames count nothing, applies the edit and compares the counters before and after. The counters
// are read without naming a world, so the tests compare differences, not absolute values. Two
// plain tests then pin down what the sum hides: which counter a move goes to, and that a shown
// value does its own counting.
struct Change {
  std::string what;
  std::function<void(TestWorld&)> apply;
  bool shows;  // whether the picture changed
};

class PictureChangesTest : public ::testing::TestWithParam<Change> {};

// Each case builds its own world, so an edit such as destroying the box can't reach the next one.
TEST_P(PictureChangesTest, EveryChangeOfWhatIsDrawnMovesTheCountAndNothingElseDoes) {
  TestWorld t;
  t.Load(kPanel);
  t.Frames(2);
  // Summed so that a case needn't say which counter it expects: moving the box raises only Moves,
  // while a new text is found through Count.
  auto count = [] { return engine::PictureChanges::Count() + engine::PictureChanges::Moves(); };
  const uint64_t before = count();
  t.Frames(3);
  // Must stop the case: if idle frames counted, a later difference could not be put down to the
  // edit.
  ASSERT_EQ(count(), before) << "frames where nothing changes";
  GetParam().apply(t);
  // Read with no frame in between, so the edit itself has to count, not the next update. Only a
  // difference is asked for, as an edit like loading a scene may count more than once.
  EXPECT_EQ(count() != before, GetParam().shows) << GetParam().what;
}

using engine::Button;
using engine::Color;
using engine::Image;
using engine::Text;

// The false cases depend on the values in kPanel: the line already reads "COINS: 10" and the bar's
// fillAmount is already 0.5. Change those there and these edits become real ones, and the cases
// fail.
INSTANTIATE_TEST_SUITE_P(
    Changes, PictureChangesTest,
    ::testing::Values(
        Change{"a new text", [](TestWorld& t) { t.Get<Text>("Line").text = "COINS: 11"; }, true},
        Change{"the same text again", [](TestWorld& t) { t.Get<Text>("Line").text = "COINS: 10"; }, false},
        Change{"a text's colour", [](TestWorld& t) { t.Get<Text>("Line").color = Color{1, 0, 0, 1}; }, true},
        Change{"a text's size", [](TestWorld& t) { t.Get<Text>("Line").fontSize = 40.0f; }, true},
        Change{"a bar filled further", [](TestWorld& t) { t.Get<Image>("Bar").fillAmount = 0.75f; }, true},
        Change{"a bar at the fill it has", [](TestWorld& t) { t.Get<Image>("Bar").fillAmount = 0.5f; }, false},
        Change{"an image's colour",
               [](TestWorld& t) {
                 // Changing the copy's alpha leaves the image alone; it is writing the whole
                 // colour back that has to count.
                 Color c = t.Get<Image>("Bar").color;
                 c.a = 0.5f;
                 t.Get<Image>("Bar").color = c;
               },
               true},
        Change{"an image's picture", [](TestWorld& t) { t.Get<Image>("Go").picture = "lock"; }, true},
        Change{"a button locked", [](TestWorld& t) { t.Get<Button>("Go").interactable = false; }, true},
        Change{"a button held down", [](TestWorld& t) { t.Get<Button>("Go").Press(); }, true},
        Change{"a panel hidden", [](TestWorld& t) { t.Object("Panel").SetActive(false); }, true},
        Change{"a panel covered by another", [](TestWorld& t) { t.Object("Panel").SetCovered(true); }, true},
        Change{"a panel left uncovered", [](TestWorld& t) { t.Object("Panel").SetCovered(false); }, false},
        Change{"a component switched off", [](TestWorld& t) { t.Get<Image>("Bar").SetEnabled(false); }, true},
        Change{"an object moved", [](TestWorld& t) { t.Object("Box").transform().SetPosition({1, 0, 3}); }, true},
        Change{"an object turned", [](TestWorld& t) { t.Object("Box").transform().Rotate({0, 30, 0}); }, true},
        Change{"an object put where it is",
               [](TestWorld& t) {
                 // Both setters get back the value just read from them. They share one case, so it
                 // fails if either counts an equal value.
                 engine::Transform& box = t.Object("Box").transform();
                 box.SetPosition(box.position());
                 box.SetLocalRotation(box.localRotation());
               },
               false},
        Change{"an object destroyed", [](TestWorld& t) { t.world->Destroy(t.Object("Box")); }, true},
        Change{"another scene", [](TestWorld& t) { t.Load(kPanel); }, true},
        Change{"the steering wheel turned", [](TestWorld& t) { engine::MobileControls::Of(*t.world).SetWheel(0.4f); },
               true},
        Change{"the wheel left in the middle", [](TestWorld& t) { engine::MobileControls::Of(*t.world).SetWheel(0); },
               false}),
    testing_support::NamedByWhat());

TEST(PictureChanges, MovesAreCountedApartFromTheRest) {
  TestWorld t;
  t.Load(kPanel);
  // Read after loading, so that whatever the load counts is left out of both.
  const uint64_t changes = engine::PictureChanges::Count(), moves = engine::PictureChanges::Moves();
  t.Object("Box").transform().SetPosition({4, 0, 2});
  // Exactly one: a single SetPosition, here taking x from 1 to 4, counts once, before any frame
  // runs.
  EXPECT_EQ(engine::PictureChanges::Moves(), moves + 1);
  EXPECT_EQ(engine::PictureChanges::Count(), changes) << "a move alone";
}

TEST(PictureChanges, AShownValueReadsAndComparesAsTheValueItHolds) {
  // It belongs to no component or world, so the count below can only come from the value's own
  // assignment.
  engine::Shown<std::string> text = std::string("HITS LEFT: 2");
  EXPECT_EQ(text, "HITS LEFT: 2");
  EXPECT_EQ(text->size(), 12u);
  // Taken after construction, so only the assignment is measured: one new text, one step.
  const uint64_t before = engine::PictureChanges::Count();
  text = "HITS LEFT: 1";
  EXPECT_EQ(text.get(), "HITS LEFT: 1");
  EXPECT_EQ(engine::PictureChanges::Count(), before + 1);
}

}  // namespace
