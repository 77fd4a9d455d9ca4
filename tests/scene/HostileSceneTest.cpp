// Scene files as they may reach the game: missing, cut short, nested too deep,
// bigger than a scene may be, or holding values of the wrong kind in every kind
// of field. Each is refused with messages that name the file and the fault, and
// nothing of it is loaded.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Echo.h"
#include "platform/engine/Ui.h"
#include "platform/core/Schema.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

namespace {

// Writes scene files into a scratch folder, loads them through engine::LoadSceneFile and compares
// the messages that come back, mostly word for word. The fixture's Load turns the result into a
// plain list: an empty list means the scene loaded and was installed in the world, anything else
// holds the reasons for refusal. A component with many kinds of field gives wrong values a place
// to land, and one good scene that fills it serves both as the positive case and as the text that
// the truncation test cuts. Single tests cover whole files, sizes and nesting, while two tables of
// parameters cover values inside a component and keys on the object itself. The expected texts
// depend on the folder being called "scenes" and on the file name LoadText uses.
enum class Weather { Sun, Rain };

}  // namespace

// An explicit specialization has to stand in a namespace that encloses the template, which the
// unnamed one does not, so that namespace is closed above and opened again below. It must also
// come before Describe hands a Weather field to the schema, or the general template could be
// instantiated first.
template <>
struct engine::EnumNames<Weather> {
  // The messages list the names in this order, "expected one of sun, rain", so swapping the pairs
  // changes the text that the "weather" rows expect.
  static constexpr std::array<std::pair<std::string_view, Weather>, 2> values{
      {{"sun", Weather::Sun}, {"rain", Weather::Rain}}};
};

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;
using testing_support::TestWorld;

// One field of every kind the schema knows, and methods for every argument kind.
class EveryFieldKind : public engine::Behaviour {
  TRUCK_COMPONENT(EveryFieldKind)
 public:
  // The scalar defaults differ from what kGoodScene sets (false against true, Sun against rain),
  // so a field that the loader passed over would show its default and not the expected value.
  bool flag = false;
  int count = 0;
  float speed = 0;
  double distance = 0;
  std::string label;
  engine::Vec2 size;
  engine::Vec3 offset;
  engine::Color tint;
  Weather weather = Weather::Sun;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Text> caption;
  engine::MethodBindings onDone;
  std::vector<int> levels;
  // These two are left out of Describe, so they are not scene fields; they change when a bound
  // method runs, which is how a test sees that the call arrived.
  int picked = 0;
  float scaled = 0;

  // The parameter type decides which "arg" a binding may carry: for this int, 7 is taken, while
  // 2.5 and 4294967296 are refused.
  void Pick(int level) { picked = level; }
  // A float parameter has a range of its own: 1e39 is a fine double but lies beyond the largest
  // float, about 3.4e38, so a binding with it is refused.
  void Scale(float factor) { scaled = factor; }
  // The strings are the keys a scene writes and also the names that messages quote, so renaming
  // one means changing kGoodScene and the expected texts with it.
  static void Describe(engine::Schema<EveryFieldKind>& s) {
    s.Field("flag", &EveryFieldKind::flag)
        .Field("count", &EveryFieldKind::count)
        .Field("speed", &EveryFieldKind::speed)
        .Field("distance", &EveryFieldKind::distance)
        .Field("label", &EveryFieldKind::label)
        .Field("size", &EveryFieldKind::size)
        .Field("offset", &EveryFieldKind::offset)
        .Field("tint", &EveryFieldKind::tint)
        .Field("weather", &EveryFieldKind::weather)
        .Field("target", &EveryFieldKind::target)
        .Field("caption", &EveryFieldKind::caption)
        .Field("onDone", &EveryFieldKind::onDone)
        .Field("levels", &EveryFieldKind::levels)
        .Method("Pick", &EveryFieldKind::Pick)
        .Method("Scale", &EveryFieldKind::Scale);
  }
};
TRUCK_REGISTER(EveryFieldKind)

// A scene that uses every field well; the cuts below are made in it.
const std::string kGoodScene = R"({ "name": "good",
  "objects": [
    { "name": "Kinds", "tag": "Player", "active": true, "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [ { "type": "EveryFieldKind", "flag": true, "count": -2147483648, "speed": 3.4e38,
                        "distance": 1e300, "label": "caf\u00e9 \"quoted\"", "size": [1, 2], "offset": [1, 2, 3],
                        "tint": "#ff8000cc", "weather": "rain", "target": "Label", "caption": "Label",
                        "onDone": [ { "target": "Kinds", "method": "Pick", "arg": 7 } ], "levels": [1, 2, 3] } ] },
    { "name": "Label", "components": [ { "type": "Text", "text": "Hello" } ] } ] })";

// A scene folder of its own per test, so that file names in messages are known.
class HostileScene : public ::testing::Test {
 protected:
  // Members are built before the constructor body runs, so scratch_ is ready here although it is
  // declared at the end of the class. The folder must exist before a test adds a subfolder, a pipe
  // or a link to it.
  HostileScene() { fs::create_directory(sceneDir()); }

  fs::path sceneDir() const { return scratch_.path() / "scenes"; }

  // Tests with several cases write the same name again and again, and count on the new bytes
  // replacing the old. Templates go through here too, since they are looked up in the same folder
  // as the scene.
  void Write(const std::string& name, const std::string& bytes) const { scratch_.File("scenes/" + name, bytes); }

  // Loads scenes/<name>; a scene that has errors must not come back, nor a
  // refusal without its reasons.
  std::vector<std::string> Load(const std::string& name) {
    // The result holds either the scene, owned by a pointer, or the list of messages, and the two
    // branches below turn both into one list.
    engine::SceneLoad loaded = engine::LoadSceneFile(*world_.world, sceneDir(), name);
    if (!loaded) {
      // Callers read an empty list as success, so a refusal without messages would pass for a good
      // load if it were not caught here.
      EXPECT_FALSE(loaded.error().empty()) << "a scene was refused without a reason";
      return loaded.error();
    }
    EXPECT_NE(loaded->get(), nullptr) << "a load without errors gave no scene";
    // EXPECT_NE does not stop the function, so the pointer is tested again before it is used. The
    // world then takes over the scene, which is what lets a test look up objects by name after
    // loading.
    if (*loaded) world_.world->InstallScene(std::move(*loaded));
    return {};
  }

  // The fixed file name is why the expected messages can begin with "scenes/hostile.json" whatever
  // the text was.
  std::vector<std::string> LoadText(const std::string& bytes) {
    Write("hostile.json", bytes);
    return Load("hostile.json");
  }

  // Members are destroyed in reverse order, so the world goes before the scratch folder's object
  // does.
  testsupport::ScratchDir scratch_{"truckgame-scene"};
  TestWorld world_;
};

std::string Repeat(const std::string& part, size_t times) {
  std::string out;
  // The final size is known, so it is reserved once and the string does not grow step by step;
  // zero times gives an empty string.
  out.reserve(part.size() * times);
  for (size_t i = 0; i < times; ++i) out += part;
  return out;
}

TEST_F(HostileScene, TheGoodSceneLoadsEveryField) {
  // ASSERT and not EXPECT, because after a failed load there would be no "Kinds" object for the
  // next line to fetch.
  ASSERT_THAT(LoadText(kGoodScene), testing::IsEmpty());
  auto& kinds = world_.Get<EveryFieldKind>("Kinds");
  EXPECT_TRUE(kinds.flag);
  // The lowest 32-bit integer is still accepted; the "count" rows below refuse -2147483649, one
  // less.
  EXPECT_EQ(kinds.count, INT32_MIN);
  EXPECT_FLOAT_EQ(kinds.speed, 3.4e38f);
  EXPECT_DOUBLE_EQ(kinds.distance, 1e300);
  EXPECT_EQ(kinds.label, "caf\xc3\xa9 \"quoted\"");
  EXPECT_EQ(kinds.weather, Weather::Rain);
  // "Label" comes after "Kinds" in the file, so this also shows that a reference may name an
  // object that is defined later.
  EXPECT_EQ(kinds.target.get(), &world_.Object("Label"));
  EXPECT_EQ(kinds.levels, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(kinds.onDone.list.size(), 1u);
  // The binding targets the object that holds it and carries 7, so invoking it must end in Pick(7)
  // on this same component.
  kinds.onDone.list[0].Invoke();
  EXPECT_EQ(kinds.picked, 7);
}

TEST_F(HostileScene, AMissingFileIsNamedAndWhatIsNotAFileIsSaid) {
  EXPECT_THAT(Load("nowhere.json"), testing::ElementsAre("scenes/nowhere.json: no such scene file"));
  fs::create_directory(sceneDir() / "folder.json");
  EXPECT_THAT(Load("folder.json"), testing::ElementsAre("scenes/folder.json: is a folder, not a file"));
  // Opening a pipe for reading normally blocks until somebody opens it for writing, and nobody
  // does here. The loader therefore has to look at the kind of file first, or this test would
  // hang.
  ASSERT_EQ(mkfifo((sceneDir() / "pipe.json").c_str(), 0600), 0);
  EXPECT_THAT(Load("pipe.json"), testing::ElementsAre("scenes/pipe.json: is a named pipe, not a file"));
  // Reading /dev/zero never reaches an end. The link also shows that the kind is judged by what a
  // link leads to, not by the link itself.
  fs::create_symlink("/dev/zero", sceneDir() / "zero.json");
  EXPECT_THAT(Load("zero.json"), testing::ElementsAre("scenes/zero.json: is a device, not a file"));
  // A template goes through the same check as the scene file, and the message adds the object that
  // asked for it.
  EXPECT_THAT(LoadText(R"({ "objects": [ { "name": "A", "template": "zero.json" } ] })"),
              testing::ElementsAre("scenes/hostile.json: object \"A\": template scenes/zero.json: is a device, not a file"));
}

// Every value that a message echoes is cut after a hundred bytes with how long
// it was, however big the scene made it: a list of a million and a half
// numbers is one short line, and so is a name of a megabyte.
TEST_F(HostileScene, EchoedValuesAreCutToAShortLine) {
  // "[0" is 2 bytes, 1499999 times ",0" is 2999998 and "]" is 1, which makes the 3000001 bytes the
  // message must report. No spaces are written because messages print values in compact form, so
  // the first hundred bytes can be compared directly.
  std::string numbers = "[0";
  for (int i = 1; i < 1500000; ++i) numbers += ",0";
  numbers += "]";
  auto errors = LoadText(R"({ "objects": [ { "name": "A", "position": )" + numbers + " } ] }");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "scenes/hostile.json: object \"A\": \"position\": expected [x, y, z], got " +
                           numbers.substr(0, 100) + "\xE2\x80\xA6 (3000001 bytes)");
  // Four copies of this name go into the scene, about 4 MiB together, which stays below the 8 MiB
  // a file may have, so the refusals come from the names and not from the size.
  const std::string longName(1 << 20, 'n');
  // The X after the target's name keeps it from matching the object's own name, which would make
  // the reference valid. It is also why that message says 1048577 bytes where the others say
  // 1048576.
  errors = LoadText(R"({ "objects": [ { "name": ")" + longName + R"(", "components": [ { "type": ")" + longName +
                    R"(" }, { "type": "EveryFieldKind", ")" + longName + R"(": 1, "target": ")" + longName +
                    R"(X" } ] } ] })");
  const std::string cut = std::string(100, 'n') + "\xE2\x80\xA6";
  // Three faults give three messages from one load; their order is left open.
  EXPECT_THAT(errors, testing::UnorderedElementsAre(
                          "scenes/hostile.json: object \"" + cut + "\" (1048576 bytes): unknown component \"" + cut +
                              "\" (1048576 bytes)",
                          HasSubstr("unknown field \"" + cut + "\" (1048576 bytes)"),
                          HasSubstr("no object \"" + cut + "\" (1048577 bytes) in the scene")));
  // A message may quote several long names, so the bound leaves room for more than one cut value.
  // The failure text is itself cut to 300 bytes, so a broken build does not print megabytes.
  for (const std::string& e : errors) EXPECT_LT(e.size(), 1000u) << e.substr(0, 300);
}

// A file that is not UTF-8 text is refused where it stops being text, and the
// message shows the bytes by their code, never raw to the terminal.
TEST_F(HostileScene, BytesThatAreNotTextAreShownByTheirCode) {
  // In the first case e9 opens a three-byte UTF-8 sequence but a quote follows; in the third, c3
  // needs a continuation byte and gets 28, an opening parenthesis. In the second, the literal is
  // split after \x7f because E is a hex digit and would otherwise be read as part of the escape.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{ \"objects\": [ { \"name\": \"Caf\xe9\" } ] }", "last read: '\"Caf\\xe9"},
      {"\x7f" "ELF\x02\x01\xff", "last read: '\\x7f'"},
      {"{ \"objects\": [ { \"name\": \"\xc3\x28\" } ] }", "last read: '\"\\xc3('"},
  };
  for (const auto& [bytes, shown] : cases) {
    auto errors = LoadText(bytes);
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(bytes);
    EXPECT_THAT(errors[0], HasSubstr(shown));
    // Printable run over the finished message must change nothing; a raw byte still in it would be
    // replaced by its code and the two would differ.
    EXPECT_EQ(engine::Printable(errors[0]), errors[0]) << "raw bytes in " << testing::PrintToString(errors[0]);
  }
}

// A number field with a range takes what lies within it, both ends included.
TEST_F(HostileScene, ANumberOutsideItsFieldsRangeIsRefused) {
  // RATE is not JSON and must be replaced before loading. The search is case-sensitive, so the key
  // "rate" in front of it is not hit.
  const std::string scene = R"({ "objects": [ { "name": "Sky", "components": [
    { "type": "ParticleEffect", "kind": "fireworks", "rate": RATE } ] } ] })";
  // Works on a copy, so the pattern stays whole for the next value. replace returns a reference to
  // the local text, but the lambda's deduced return type is a plain std::string, so the caller
  // gets a copy.
  auto withRate = [&](const std::string& rate) {
    std::string text = scene;
    return text.replace(text.find("RATE"), 4, rate);
  };
  for (const char* fine : {"0", "2.5", "50"}) EXPECT_THAT(LoadText(withRate(fine)), testing::IsEmpty()) << fine;
  // 50.01 and -1 lie just outside the two ends that were accepted above. The match stops at "got "
  // and leaves open how the number is printed.
  for (const char* wrong : {"1e7", "50.01", "-1"})
    EXPECT_THAT(LoadText(withRate(wrong)),
                testing::ElementsAre(StartsWith(
                    "scenes/hostile.json: object \"Sky\", ParticleEffect, field \"rate\": expected a number from 0 to "
                    "50, got ")))
        << wrong;
  // A value of the wrong kind is told apart from one out of range: the message names the kind and
  // gives no range.
  EXPECT_THAT(LoadText(withRate("\"fast\"")),
              testing::ElementsAre(HasSubstr("field \"rate\": expected a number, got a string")));
}

// Cut after `keep` bytes: in a key, after a colon, in a number, in an escape,
// in a multi-byte character, before the last brace, and nothing at all.
TEST_F(HostileScene, AFileCutShortIsInvalidJsonAtTheByteWhereItEnds) {
  // Each mark is cut at half its length: "-21474" has 6 characters, so the file ends after "-21",
  // and the quoted key objects has 9, so it ends after the opening quote and "obj".
  const std::vector<std::string> marks = {"\"objects\"", "\"tag\":", "-21474", "\\\"quo", "caf\\u00", "\"Hello\" } ] } ] }"};
  // The empty file and a file that holds just the opening brace.
  std::vector<size_t> cuts = {0, 1};
  for (const std::string& mark : marks) {
    size_t at = kGoodScene.find(mark);
    // If kGoodScene is edited and a mark disappears, the test stops here; adding to npos would
    // wrap round to a small, meaningless cut.
    ASSERT_NE(at, std::string::npos) << mark;
    cuts.push_back(at + mark.size() / 2);
  }
  cuts.push_back(kGoodScene.size() - 1);
  for (size_t keep : cuts) {
    auto errors = LoadText(kGoodScene.substr(0, keep));
    ASSERT_EQ(errors.size(), 1u) << "cut at " << keep;
    // Bytes are counted from 1 and the fault lies just after the last byte kept, hence keep + 1:
    // the empty file fails at byte 1.
    EXPECT_THAT(errors[0], StartsWith("scenes/hostile.json: invalid JSON at byte " + std::to_string(keep + 1) + ": "))
        << "cut at " << keep;
    EXPECT_THAT(errors[0], testing::AnyOf(HasSubstr("unexpected end of input"), HasSubstr("missing closing quote"),
                                          HasSubstr("empty input")))
        << errors[0];
  }
}

TEST_F(HostileScene, ANumberBeyondADoubleIsInvalidJson) {
  for (std::string number : {"1e400", "-1e400"}) {
    std::string scene = R"({ "objects": [ { "name": "A", "position": [)" + number + ", 0, 0] } ] }";
    // find counts from 0, so adding the number's length gives the position, counted from 1, of its
    // last character. For 1e400 that is 43 + 5 = byte 48.
    EXPECT_THAT(LoadText(scene), testing::ElementsAre("scenes/hostile.json: invalid JSON at byte " +
                                                      std::to_string(scene.find(number) + number.size()) +
                                                      ": number overflow parsing '" + number + "'"));
  }
}

TEST_F(HostileScene, ValuesNestedTooDeepAreRefused) {
  // The brackets balance, so the text is valid JSON and the depth is its only fault.
  std::string deep = Repeat("[", 200) + Repeat("]", 200);
  EXPECT_THAT(LoadText(R"({ "objects": [ { "name": "A", "components": [ { "type": "EveryFieldKind", "levels": )" + deep +
                       " } ] } ] }"),
              testing::ElementsAre("scenes/hostile.json: nested more than 96 levels deep"));
}

// `levels` objects, each the only child of the one before; `leaf` is the last.
std::string ChainOfChildren(int levels, const std::string& leaf) {
  // With no levels the result is the leaf alone. Otherwise each level opens an object and its list
  // of children, and the second loop closes as many as the first one opened.
  std::string chain;
  for (int i = 0; i < levels; ++i) chain += R"({ "name": "L)" + std::to_string(i) + R"(", "children": [ )";
  chain += leaf;
  for (int i = 0; i < levels; ++i) chain += " ] }";
  return chain;
}

// Two limits are told apart here: 96 levels of JSON within one file, and 48 levels of objects
// across all the files that templates bring in.
TEST_F(HostileScene, ObjectsNestedTooDeepAreRefused) {
  // In one file, every level of children is two levels of JSON.
  EXPECT_THAT(LoadText(R"({ "objects": [ )" + ChainOfChildren(46, R"({ "name": "Leaf" })") + " ] }"),
              testing::IsEmpty());
  // The outer object and its list are 2 levels, 47 objects with their lists are 94 and the leaf is
  // 1, which makes 97; the 46 above came to 95. The objects are only 48 deep, so it is the JSON
  // limit that refuses this.
  EXPECT_THAT(LoadText(R"({ "objects": [ )" + ChainOfChildren(47, R"({ "name": "Leaf" })") + " ] }"),
              testing::ElementsAre("scenes/hostile.json: nested more than 96 levels deep"));
  // Templates start their own JSON; the objects still count every level.
  Write("outer.json", ChainOfChildren(30, R"({ "name": "Leaf", "template": "inner.json" })"));
  // Each of the two files is 61 levels of JSON and 31 objects deep, below both limits by itself.
  // Joined through the leaf of the outer one they pass 48 objects, and the message gives the chain
  // of files from the innermost outwards.
  Write("inner.json", ChainOfChildren(30, R"({ "name": "Leaf" })"));
  EXPECT_THAT(LoadText(R"({ "objects": [ { "name": "Top", "template": "outer.json" } ] })"),
              testing::ElementsAre("scenes/inner.json (from scenes/outer.json (from scenes/hostile.json)): objects "
                                   "nested more than 48 levels deep"));
}

TEST_F(HostileScene, AFileBiggerThanASceneMayBeIsNotRead) {
  const size_t limit = 8u << 20;
  std::string scene = R"({ "objects": [] })";
  // JSON allows spaces after the last brace, so the padding changes the size and nothing else: 17
  // bytes of scene and 8388591 spaces make exactly 8388608.
  EXPECT_THAT(LoadText(scene + std::string(limit - scene.size(), ' ')), testing::IsEmpty()) << "at the limit";
  EXPECT_THAT(LoadText(scene + std::string(limit - scene.size() + 1, ' ')),
              testing::ElementsAre("scenes/hostile.json: is 8388609 bytes, more than a scene may be"));
}

TEST_F(HostileScene, TemplatesCannotMakeASceneBiggerThanItsFileMayBe) {
  // A parameter asked for a hundred thousand times in one string.
  Write("echo.json", R"({ "name": "Echo", "components": [ { "type": "Text", "text": ")" + Repeat("${X}", 100000) +
                         R"(" } ] })");
  // The template is about 400 kB on disk, but 100000 uses of a 100-byte value expand to 10000000
  // bytes, so the limit has to be applied to the expanded text as well as to the files.
  EXPECT_THAT(LoadText(R"({ "objects": [ { "name": "A", "template": "echo.json", "params": { "X": ")" +
                       std::string(100, 'x') + R"(" } } ] })"),
              testing::ElementsAre("scenes/hostile.json: object \"A\": templates make this scene bigger than a scene "
                                   "may be (more than 8388608 bytes once expanded)"));
  // A big template asked for many times: the first uses fit, the ninth does not, and it is told once.
  Write("big.json", R"({ "name": "Big", "components": [ { "type": "Text", "text": ")" + std::string(1 << 20, 'b') +
                        R"(" } ] })");
  std::string uses;
  for (int i = 0; i < 12; ++i) uses += std::string(i ? ", " : "") + R"({ "name": "B)" + std::to_string(i) + R"(", "template": "big.json" })";
  // The refusal falls on B7, the eighth use: 8 times 1048576 is already 8388608, and every copy
  // brings its surrounding JSON besides. The four uses after it add no further messages.
  EXPECT_THAT(LoadText(R"({ "objects": [ )" + uses + " ] }"),
              testing::ElementsAre("scenes/hostile.json: object \"B7\": templates make this scene bigger than a scene "
                                   "may be (more than 8388608 bytes once expanded)"));
  // The same template loads when used once, even after the refusal above, so the size is counted
  // afresh for each load.
  EXPECT_THAT(LoadText(R"({ "objects": [ { "name": "One", "template": "big.json" } ] })"), testing::IsEmpty());
}

TEST_F(HostileScene, AFlatListBeyondTheObjectLimitIsRefusedOnce) {
  // Long lists parse in time linear in their length, so this stays quick.
  std::string scene = R"({ "objects": [ )";
  // The loop includes 50000 itself and so writes 50001 objects, one more than allowed. At little
  // more than a megabyte the file stays clear of the size limit.
  for (int i = 0; i <= 50000; ++i) scene += (i ? R"(, { "name": "O)" : R"({ "name": "O)") + std::to_string(i) + "\" }";
  EXPECT_THAT(LoadText(scene + " ] }"), testing::ElementsAre("scenes/hostile.json: more than 50000 objects"));
}

struct WrongValue {
  // Serves as the JSON key, as the name expected in the message and as part of the test's name, so
  // it has to be a field registered in Describe.
  const char* field;
  const char* value;  // JSON
  const char* error;  // after "scenes/hostile.json: object \"Kinds\", EveryFieldKind, field \"FIELD\": "
};

// Joins the fixture with the parameter, so each row runs as a test of its own with a new folder
// and world.
class WrongValues : public HostileScene, public ::testing::WithParamInterface<WrongValue> {};

TEST_P(WrongValues, AreRefusedNamingTheFieldAndWhatItExpects) {
  const WrongValue& c = GetParam();
  // The value is pasted in as raw JSON, so a string in the table brings its own quotes. "Plain"
  // has no components and is there for the row where "caption" finds its object but no Text on it.
  auto errors = LoadText(R"({ "objects": [ { "name": "Kinds", "components": [ { "type": "EveryFieldKind", ")" +
                         std::string(c.field) + "\": " + c.value + R"( } ] }, { "name": "Plain" } ] })");
  // ElementsAre with a single entry also demands that one wrong value gives one message and sets
  // off no others.
  EXPECT_THAT(errors, testing::ElementsAre("scenes/hostile.json: object \"Kinds\", EveryFieldKind, field \"" +
                                           std::string(c.field) + "\": " + c.error));
}

// Per kind of field: the other JSON kinds, and values of the right kind that
// do not fit.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, WrongValues,
    ::testing::Values(
        WrongValue{"flag", "1", "expected a boolean, got an integer"},
        WrongValue{"flag", "\"true\"", "expected a boolean, got a string"},
        WrongValue{"flag", "null", "expected a boolean, got null"},
        WrongValue{"count", "\"3\"", "expected an integer, got a string"},
        WrongValue{"count", "2.5", "expected an integer, got a number"},
        WrongValue{"count", "2147483648", "expected a 32-bit integer, got 2147483648"},
        WrongValue{"count", "-2147483649", "expected a 32-bit integer, got -2147483649"},
        WrongValue{"count", "[1]", "expected an integer, got a list"},
        WrongValue{"count", "18446744073709551615", "expected a 32-bit integer, got 18446744073709551615"},
        WrongValue{"count", "9223372036854775808", "expected a 32-bit integer, got 9223372036854775808"},
        WrongValue{"speed", "\"fast\"", "expected a number, got a string"},
        WrongValue{"speed", "{}", "expected a number, got an object"},
        WrongValue{"speed", "-1e39", "expected a number from -3.40282e+38 to 3.40282e+38, got -1e+39"},
        WrongValue{"distance", "true", "expected a number, got a boolean"},
        WrongValue{"label", "5", "expected a string, got an integer"},
        WrongValue{"label", "[\"a\"]", "expected a string, got a list"},
        WrongValue{"size", "[1]", "expected [x, y], got [1]"},
        WrongValue{"size", "[1, \"2\"]", "expected [x, y], got [1,\"2\"]"},
        WrongValue{"size", "{\"x\": 1, \"y\": 2}", "expected [x, y], got {\"x\":1,\"y\":2}"},
        WrongValue{"offset", "[1, 2, 3, 4]", "expected [x, y, z], got [1,2,3,4]"},
        WrongValue{"offset", "\"1 2 3\"", "expected [x, y, z], got \"1 2 3\""},
        WrongValue{"offset", "[0, 1e39, 0]", "expected [x, y, z], got [0,1e+39,0]"},
        WrongValue{"tint", "\"orange\"", "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"orange\""},
        WrongValue{"tint", "\"#ff80\"", "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"#ff80\""},
        WrongValue{"tint", "\"#gg8000\"", "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"#gg8000\""},
        WrongValue{"tint", "16744448", "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got 16744448"},
        WrongValue{"weather", "\"snow\"", "expected one of sun, rain, got \"snow\""},
        WrongValue{"weather", "7", "expected one of sun, rain, got 7"},
        WrongValue{"weather", "1.0", "expected one of sun, rain, got 1.0"},
        WrongValue{"target", "5", "expected an object name or path, got an integer"},
        WrongValue{"target", "[\"Plain\"]", "expected an object name or path, got a list"},
        WrongValue{"target", "\"\"", "empty object reference"},
        WrongValue{"caption", "\"Plain\"", "object \"Plain\" has no Text"},
        WrongValue{"caption", "{}", "expected an object name or path, got an object"},
        WrongValue{"onDone", "\"Pick\"", "expected a method binding {\"target\", \"method\"}, got a string"},
        WrongValue{"onDone", "{\"target\": 5, \"method\": \"Pick\"}",
                   "a binding needs \"target\" (an object) and \"method\" (a method name)"},
        WrongValue{"onDone", "{\"target\": \"Kinds\", \"method\": \"Pick\", \"arg\": 2.5}",
                   "method \"Pick\" of EveryFieldKind takes an int argument, got a number"},
        WrongValue{"onDone", "{\"target\": \"Kinds\", \"method\": \"Pick\", \"arg\": 4294967296}",
                   "method \"Pick\" of EveryFieldKind takes an int argument, got an integer"},
        WrongValue{"onDone", "{\"target\": \"Kinds\", \"method\": \"Pick\", \"arg\": 18446744073709551615}",
                   "method \"Pick\" of EveryFieldKind takes an int argument, got an integer"},
        WrongValue{"weather", "18446744073709551616", "expected one of sun, rain, got 1.8446744073709552e+19"},
        WrongValue{"onDone", "{\"target\": \"Kinds\", \"method\": \"Scale\", \"arg\": \"2\"}",
                   "method \"Scale\" of EveryFieldKind takes a float argument, got a string"},
        WrongValue{"onDone", "{\"target\": \"Kinds\", \"method\": \"Scale\", \"arg\": 1e39}",
                   "method \"Scale\" of EveryFieldKind takes a float argument from -3.40282e+38 to 3.40282e+38, got "
                   "1e+39"},
        WrongValue{"levels", "3", "expected a list, got an integer"},
        WrongValue{"levels", "{\"0\": 1}", "expected a list, got an object"}),
    [](const auto& info) { return std::to_string(info.index) + "_" + info.param.field; });

struct WrongPlacement {
  // A key of the object itself, not of a component, which is why the expected messages name the
  // object and no component.
  const char* key;
  const char* value;
  const char* error;  // after "scenes/hostile.json: object \"Kinds\": "
};

class WrongPlacements : public HostileScene, public ::testing::WithParamInterface<WrongPlacement> {};

TEST_P(WrongPlacements, AreRefusedNamingTheObject) {
  const WrongPlacement& c = GetParam();
  auto errors = LoadText(R"({ "objects": [ { "name": "Kinds", ")" + std::string(c.key) + "\": " + c.value + " } ] }");
  EXPECT_THAT(errors, testing::ElementsAre(std::string("scenes/hostile.json: object \"Kinds\": ") + c.error));
}

// The index in front keeps the test names unique, since keys such as "rect" and "template" fill
// several rows. In the template rows, an absolute path is refused for its form, while
// "missing.json" has an acceptable form and fails when the file is looked for.
INSTANTIATE_TEST_SUITE_P(
    EveryKey, WrongPlacements,
    ::testing::Values(WrongPlacement{"tag", "5", "\"tag\": expected a string, got an integer"},
                      WrongPlacement{"active", "\"yes\"", "\"active\": expected a boolean, got a string"},
                      WrongPlacement{"parent", "[\"A\"]", "\"parent\": expected an object name or path, got a list"},
                      WrongPlacement{"position", "[1e300, 0, 0]", "\"position\": expected [x, y, z], got [1e+300,0,0]"},
                      WrongPlacement{"rotation", "[0, 90]", "\"rotation\": expected Euler angles [x, y, z] in degrees, got [0,90]"},
                      WrongPlacement{"rect", "[0, 0]", "\"rect\": expected {\"anchor\", \"pos\", \"size\"}, got a list"},
                      WrongPlacement{"rect", "{\"anchor\": \"middle\"}",
                                     "\"rect\": anchor must be one of center, top, bottom, left, right, top-left, "
                                     "top-right, bottom-left, bottom-right, stretch; got \"middle\""},
                      WrongPlacement{"rect", "{\"size\": [1, 2, 3]}", "\"rect\": size must be [x, y], got [1,2,3]"},
                      WrongPlacement{"components", "{\"type\": \"Text\"}", "\"components\": expected a list, got an object"},
                      WrongPlacement{"components", "[\"Text\"]",
                                     "every component needs a \"type\": a component or script class name"},
                      WrongPlacement{"children", "\"Child\"", "\"children\": expected a list of objects, got a string"},
                      WrongPlacement{"template", "5", "\"template\": expected a path inside the scene folder, got 5"},
                      WrongPlacement{"template", "\"/etc/hostname\"",
                                     "\"template\": expected a path inside the scene folder, got \"/etc/hostname\""},
                      WrongPlacement{"template", "\"missing.json\"", "template scenes/missing.json: no such file"}),
    [](const auto& info) { return std::to_string(info.index) + "_" + info.param.key; });

TEST_F(HostileScene, ASceneOfTheWrongShapeIsRefused) {
  // The cases go from the outside in: the root value, the list, an entry of the list, the entry's
  // name. A missing "objects" and one of the wrong kind share a message, and an object without a
  // usable name can be reported by file alone.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[]", "scenes/hostile.json: expected a scene object {\"name\": ..., \"objects\": [...]}, got a list"},
      {"\"scene\"", "scenes/hostile.json: expected a scene object {\"name\": ..., \"objects\": [...]}, got a string"},
      {"{}", "scenes/hostile.json: expected \"objects\": a list of objects"},
      {"{ \"objects\": {} }", "scenes/hostile.json: expected \"objects\": a list of objects"},
      {"{ \"objects\": [ 5 ] }", "scenes/hostile.json: expected an object {\"name\": ...}, got an integer"},
      {"{ \"objects\": [ { \"name\": 5 } ] }",
       "scenes/hostile.json: every object needs a \"name\": a non-empty string without '/'"},
  };
  for (auto& [text, error] : cases) EXPECT_THAT(LoadText(text), testing::ElementsAre(error)) << text;
}

}  // namespace
