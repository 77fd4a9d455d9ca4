// Expected: what it holds comes back as it went in, and a read of the side it
// does not hold (the value of a failure, the reason of a success) throws in
// every build; in a game step that throw is logged with the script it came
// from and the game goes on.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Expected.h"
#include "platform/core/Schema.h"
#include "support/TestWorld.h"

namespace {

using engine::BadExpectedAccess;
using engine::Expected;
using engine::Unexpected;
using engine::UnexpectedOf;
using Reasons = std::vector<std::string>;

Expected<int> Count(bool ok) {
  if (!ok) return Unexpected("no such level");
  return 4;
}

struct Cargo {
  int crates = 0;
};

TEST(Expected, GivesBackTheValueOrTheReasonItHolds) {
  Expected<int> four = Count(true);
  ASSERT_TRUE(four);
  EXPECT_EQ(*four, 4);
  Expected<int> none = Count(false);
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error(), "no such level");

  Expected<std::unique_ptr<Cargo>> owned = std::make_unique<Cargo>(Cargo{3});
  EXPECT_EQ((*owned)->crates, 3);
  std::unique_ptr<Cargo> taken = *std::move(owned);
  EXPECT_EQ(taken->crates, 3);

  // A text as the value and a text as the reason are told apart.
  Expected<std::string> name = std::string("depot");
  Expected<std::string> unnamed = Unexpected("depot");
  EXPECT_TRUE(name);
  EXPECT_FALSE(unnamed);
  EXPECT_EQ(*name, "depot");
  EXPECT_EQ(unnamed.error(), "depot");

  Expected<Cargo, Reasons> listed = UnexpectedOf<Reasons>({"a", "b"});
  EXPECT_EQ(listed.error(), (Reasons{"a", "b"}));
  Expected<void> done;
  Expected<void> failed = Unexpected("disk full");
  EXPECT_TRUE(done);
  EXPECT_EQ(failed.error(), "disk full");
}

TEST(Expected, ReadingTheSideItDoesNotHoldThrows) {
  struct Case {
    const char* what;
    std::function<void()> read;
    std::string message;
  };
  const std::string valueOfReason = "the value of an Expected was read where there is none";
  const std::string reasonOfValue = "the reason of an Expected was read where there is a value";
  const Case cases[] = {
      {"* of a failure", [] { (void)*Count(false); }, valueOfReason + ": no such level"},
      {"* of a const failure",
       [] {
         const Expected<int> none = Count(false);
         (void)*none;
       },
       valueOfReason + ": no such level"},
      {"-> of a failure",
       [] {
         Expected<Cargo> none = Unexpected("no cargo");
         (void)none->crates;
       },
       valueOfReason + ": no cargo"},
      {"* of a failure with listed reasons",
       [] {
         Expected<Cargo, Reasons> none = UnexpectedOf<Reasons>({"a"});
         (void)*none;
       },
       valueOfReason},
      {"error() of a value", [] { (void)Count(true).error(); }, reasonOfValue},
      {"error() of a const value",
       [] {
         const Expected<std::string> name = std::string("depot");
         (void)name.error();
       },
       reasonOfValue},
      {"error() of a success", [] { (void)Expected<void>().error(); }, reasonOfValue},
      {"error() of a success with listed reasons", [] { (void)Expected<void, Reasons>().error(); }, reasonOfValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.read();
      ADD_FAILURE() << "read without a word";
    } catch (const BadExpectedAccess& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// A script that forgets to test what it was given.
class Dispatcher : public engine::Behaviour {
  TRUCK_COMPONENT(Dispatcher)
 public:
  int updates = 0;
  void Update() override {
    ++updates;
    if (updates == 2) Log("crates: " + std::to_string(*Count(false)));
  }
};
TRUCK_REGISTER(Dispatcher)

TEST(Expected, AnUntestedFailureInAGameStepIsLoggedAndTheGameGoesOn) {
  testing_support::TestWorld t;
  t.Load(R"({ "name": "depot", "objects": [ { "name": "Office", "components": [ { "type": "Dispatcher" } ] } ] })");
  t.Frames(4);
  EXPECT_EQ(t.Get<Dispatcher>("Office").updates, 4);
  int logged = 0;
  for (const std::string& line : t.logLines())
    if (line == "Error in Dispatcher.Update (object \"Office\"): " +
                    std::string("the value of an Expected was read where there is none: no such level"))
      ++logged;
  EXPECT_EQ(logged, 1);
}

}  // namespace
