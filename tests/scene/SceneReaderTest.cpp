// The first stage on its own: reading a file no bigger than a scene may be,
// and parsing JSON no deeper than a scene may nest.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/scene/SceneReader.h"
#include "support/ScratchDir.h"

namespace {

using engine::SceneReader;

// Nested(2, "[", "1", "]") gives "[[1]]". An empty close leaves all the containers open.
std::string Nested(int containers, const std::string& open, const std::string& inner, const std::string& close) {
  std::string text;
  for (int i = 0; i < containers; ++i) text += open;
  text += inner;
  for (int i = 0; i < containers; ++i) text += close;
  return text;
}

// Lists and objects count alike towards the depth. The value inside does not count unless it is a
// container itself, even an empty one.
TEST(SceneReader, AValueMayLieInsideNinetySixContainersAndNoMore) {
  const int most = SceneReader::kMaxJsonDepth;
  EXPECT_TRUE(SceneReader::ParseJson(Nested(most, "[", "1", "]")));
  EXPECT_TRUE(SceneReader::ParseJson(Nested(most, "{\"k\":", "1", "}")));
  // The last text opens 100000 lists and closes none. It must fail for its depth and not for its
  // missing brackets, so the limit has to act while the text is being read and not after a full
  // parse.
  for (const std::string& deeper : {Nested(most + 1, "[", "1", "]"), Nested(most + 1, "{\"k\":", "1", "}"),
                                    Nested(most + 1, "[", "[]", "]"), Nested(100000, "[", "", "")}) {
    auto parsed = SceneReader::ParseJson(deeper);
    ASSERT_FALSE(parsed);
    // The message spells out 96, so a change of kMaxJsonDepth has to be carried over to this text.
    EXPECT_EQ(parsed.error(), "nested more than 96 levels deep");
  }
}

TEST(SceneReader, ParsesAsTheJsonLibraryDoesAndSaysWhereItStopped) {
  auto parsed = SceneReader::ParseJson(R"({ "a": 1, "b": [true, null, "x"], "a": 2.5 })");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, nlohmann::json::parse(R"({ "a": 2.5, "b": [true, null, "x"] })")) << "a repeated key keeps its last value";
  auto broken = SceneReader::ParseJson(R"({ "a": [1, 2 })");
  ASSERT_FALSE(broken);
  // Bytes count from one: the "}" that stands where "]" was expected is the 14th character.
  EXPECT_EQ(broken.error(), "invalid JSON at byte 14: parse error at line 1, column 14: syntax error while parsing "
                            "array - unexpected '}'; expected ']'");
}

TEST(SceneReader, ReadsAFileNoBiggerThanASceneMayBe) {
  testsupport::ScratchDir dir("truckgame-reader");
  // A run of x is not JSON, which shows that ReadFile leaves the content unparsed. The largest
  // size allowed is 8388608 bytes, and one byte more is refused with the actual size in the
  // message.
  std::string most(SceneReader::kMaxFileBytes, 'x');
  auto read = SceneReader::ReadFile(dir.File("most.json", most), "no such scene file");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, most);
  auto bigger = SceneReader::ReadFile(dir.File("bigger.json", most + "x"), "no such scene file");
  ASSERT_FALSE(bigger);
  EXPECT_EQ(bigger.error(), "is 8388609 bytes, more than a scene may be");
  // The second argument is the caller's own wording for a missing file and comes back unchanged as
  // the error.
  EXPECT_EQ(SceneReader::ReadFile(dir.path() / "none.json", "no such file").error(), "no such file");
  std::filesystem::create_directory(dir.path() / "folder.json");
  // A directory exists but is not a regular file, and gets the same answer as a missing one.
  EXPECT_EQ(SceneReader::ReadFile(dir.path() / "folder.json", "no such scene file").error(), "no such scene file");
  // An empty file is read successfully as empty text.
  EXPECT_EQ(*SceneReader::ReadFile(dir.File("empty.json", ""), "no such scene file"), "");
  // A pipe is not a scene: refused at once, without waiting for a writer.
  ASSERT_EQ(mkfifo((dir.path() / "pipe.json").c_str(), 0600), 0);
  EXPECT_EQ(SceneReader::ReadFile(dir.path() / "pipe.json", "no such scene file").error(), "no such scene file");
}

// A ".." part is refused even where the path would end inside the folder, as "templates/../x.json"
// does. A "." part is accepted, but an empty path is not.
TEST(SceneReader, ARelativePathIsSafeOnlyWhereItStaysInItsFolder) {
  for (const char* safe : {"menu.json", "templates/x.json", "./a/b.json", "a/./b"})
    EXPECT_TRUE(engine::IsSafeRelativePath(safe)) << safe;
  for (const char* unsafe : {"", "/etc/passwd", "../x.json", "a/../../b", "a/..", "templates/../x.json"})
    EXPECT_FALSE(engine::IsSafeRelativePath(unsafe)) << unsafe;
}

}  // namespace
