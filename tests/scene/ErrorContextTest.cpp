// The place that every loader error names, and the scopes that narrow it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/ErrorContext.h"

namespace {

using engine::ErrorContext;
using engine::ErrorScope;
using testing::ElementsAre;

// Checks how an ErrorContext puts its current place in front of each message passed to Fail, and
// how ErrorScope objects narrow that place and put it back. A scope changes the context it was
// built on, so Fail needs no place of its own. Messages pile up in order until TakeErrors hands
// them over, so each test reads them once, at its end.
TEST(ErrorContext, NamesFileObjectComponentFieldAndListIndex) {
  ErrorContext errors("scenes/menu.json");
  errors.Fail("at the top");
  {
    ErrorScope at(errors);
    at.Object("LvlButton4").Component("Button").Field("onClick");
    errors.Fail("a field");
    errors.SetIndex(2);
    errors.Fail("an element");
    // Naming a field drops the index set for the one before; without that, this error would read
    // "onPress"[2].
    at.Field("onPress");
    errors.Fail("the next field has no index");
  }
  errors.Fail("back at the top");
  EXPECT_THAT(errors.TakeErrors(),
              ElementsAre("scenes/menu.json: at the top",
                          "scenes/menu.json: object \"LvlButton4\", Button, field \"onClick\": a field",
                          "scenes/menu.json: object \"LvlButton4\", Button, field \"onClick\"[2]: an element",
                          "scenes/menu.json: object \"LvlButton4\", Button, field \"onPress\": the next field has no index",
                          "scenes/menu.json: back at the top"));
}

// A scope puts back the place it found, however its owner leaves it; naming a
// wider part of the place clears the narrower parts.
TEST(ErrorContext, ScopesPutBackWhatTheyFoundAndAWiderPartClearsTheNarrowerOnes) {
  ErrorContext errors("a.json");
  // This scope opens inside the outer one, so even the early return must bring back all of Outer,
  // Image and color, not just the file.
  auto failInside = [&](bool early) {
    ErrorScope at(errors);
    at.Object("Inner").Component("Text");
    if (early) return;
    errors.Fail("inside");
  };
  ErrorScope outer(errors);
  outer.Object("Outer").Component("Image").Field("color");
  failInside(true);
  errors.Fail("after an early return");
  failInside(false);
  outer.Object("Next");
  errors.Fail("another object");
  outer.File("t.json (from a.json)");
  errors.Fail("another file");
  EXPECT_THAT(errors.TakeErrors(), ElementsAre("a.json: object \"Outer\", Image, field \"color\": after an early return",
                                               "a.json: object \"Inner\", Text: inside",
                                               "a.json: object \"Next\": another object",
                                               "t.json (from a.json): another file"));
}

TEST(ErrorContext, APlaceRecordedEarlierIsUsedAsItWas) {
  ErrorContext errors("a.json");
  engine::ErrorPlace recorded;
  {
    ErrorScope at(errors);
    at.Object("Holder").Component("RefHolder").Field("target");
    // Copied while the scope is open, since its closing brace takes the place back to the file
    // alone.
    recorded = errors.place();
  }
  ErrorScope at(errors);
  at.At(recorded);
  errors.Fail("no object \"Nowhere\" in the scene");
  EXPECT_TRUE(errors.failed());
  EXPECT_THAT(errors.TakeErrors(),
              ElementsAre("a.json: object \"Holder\", RefHolder, field \"target\": no object \"Nowhere\" in the scene"));
}

}  // namespace
