// The first stage on its own: reading a file no bigger than a scene may be,
// and parsing JSON no deeper than a scene may nest.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/TextFile.h"
#include "platform/scene/SceneReader.h"
#include "support/ScratchDir.h"

namespace {

using engine::SceneReader;

// Nested(2, "[", "1", "]") gives "[[1]]". An empty close leaves the containers open.
std::string Nested(int containers, const std::string& open, const std::string& inner, const std::string& close) {
  std::string text;
  for (int i = 0; i < containers; ++i) text += open;
  text += inner;
  for (int i = 0; i < containers; ++i) text += close;
  return text;
}

TEST(SceneReader, AValueMayLieInsideNinetySixContainersAndNoMore) {
  const int most = SceneReader::kMaxJsonDepth;
  EXPECT_TRUE(SceneReader::ParseJson(Nested(most, "[", "1", "]")));
  EXPECT_TRUE(SceneReader::ParseJson(Nested(most, "{\"k\":", "1", "}")));
  // One level too many is refused for arrays and objects alike, and also when the innermost
  // container is empty. The last text opens 100000 arrays and closes none: it must give the depth
  // message and not a syntax error, so parsing has to stop at the limit and not go on to the end
  // of the text.
  for (const std::string& deeper : {Nested(most + 1, "[", "1", "]"), Nested(most + 1, "{\"k\":", "1", "}"),
                                    Nested(most + 1, "[", "[]", "]"), Nested(100000, "[", "", "")}) {
    auto parsed = SceneReader::ParseJson(deeper);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error(), "nested more than 96 levels deep");
  }
}

TEST(SceneReader, ParsesAsTheJsonLibraryDoesAndSaysWhereItStopped) {
  auto parsed = SceneReader::ParseJson(R"({ "a": 1, "b": [true, null, "x"], "a": 2.5 })");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, nlohmann::json::parse(R"({ "a": 2.5, "b": [true, null, "x"] })")) << "a repeated key keeps its last value";
  // Bytes are counted from 1: the '}' that stands where ']' is expected is the 14th character.
  auto broken = SceneReader::ParseJson(R"({ "a": [1, 2 })");
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error(), "invalid JSON at byte 14: parse error at line 1, column 14: syntax error while parsing "
                            "array - unexpected '}'; expected ']'");
}

TEST(SceneReader, ReadsAFileNoBiggerThanASceneMayBe) {
  testsupport::ScratchDir dir("truckgame-reader");
  // The content is not JSON, which does not matter, since ReadFile only reads and leaves the
  // parsing to ParseJson.
  std::string most(SceneReader::kMaxFileBytes, 'x');
  auto read = SceneReader::ReadFile(dir.File("most.json", most), "no such scene file");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, most);
  auto bigger = SceneReader::ReadFile(dir.File("bigger.json", most + "x"), "no such scene file");
  ASSERT_FALSE(bigger);
  // The limit is 8388608 bytes, 8 * 1024 * 1024, and a file of exactly that size is still read.
  // The message has no path in it, so the caller has to put one in front.
  EXPECT_EQ(bigger.error(), "is 8388609 bytes, more than a scene may be");
  EXPECT_EQ(*SceneReader::ReadFile(dir.File("empty.json", ""), "no such scene file"), "");
}

// Whatever a name stands for, the reader says what it is, at once: a pipe
// without a writer and a device without an end are never waited on or read.
TEST(SceneReader, WhatIsNotAFileIsNamedForWhatItIs) {
  testsupport::ScratchDir dir("truckgame-reader");
  namespace fs = std::filesystem;
  fs::create_directory(dir.path() / "folder.json");
  // Opening a pipe for reading normally blocks until someone opens it for writing, so a reader
  // that simply opened it would hang the test here.
  ASSERT_EQ(mkfifo((dir.path() / "pipe.json").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.path() / "zero.json");
  fs::create_symlink(dir.path() / "none.json", dir.path() / "dangling.json");
  dir.File("plain.json", "{}");
  // Links are followed: zero.json is named for the device behind it, and a link to nothing counts
  // as a missing file. So does a path that runs through a plain file, though the system reports a
  // different error for it. /proc/self/mem can be opened, but nothing is mapped at address 0, so
  // the first read fails.
  const std::vector<std::pair<fs::path, std::string>> cases = {
      {dir.path() / "none.json", "no such scene file"},
      {dir.path() / "dangling.json", "no such scene file"},
      {dir.path() / "plain.json" / "below.json", "no such scene file"},
      {dir.path() / "folder.json", "is a folder, not a file"},
      {dir.path() / "pipe.json", "is a named pipe, not a file"},
      {dir.path() / "zero.json", "is a device, not a file"},
      {"/proc/self/mem", "cannot be read (Input/output error)"},
  };
  for (const auto& [path, reason] : cases) {
    auto read = SceneReader::ReadFile(path, "no such scene file");
    ASSERT_FALSE(read) << path;
    EXPECT_EQ(read.error(), reason) << path;
  }
}

// The kernel's own files say they are empty and are not; what they hold is
// read, and the limit still holds for it.
TEST(SceneReader, AFileIsReadToItsEndWhateverItsSizeSays) {
  auto status = SceneReader::ReadFile("/proc/self/status", "no such scene file");
  ASSERT_TRUE(status) << status.error();
  EXPECT_THAT(*status, testing::HasSubstr("Name:"));
  auto endless = engine::ReadTextFile("/proc/self/status", {16, "a tiny file", "no such file"});
  ASSERT_FALSE(endless);
  // The size given for such a file is no use, so the reader can say only that the limit was
  // passed, where the message for an ordinary file gives the exact size.
  EXPECT_EQ(endless.error(), "is over 16 bytes, more than a tiny file may be");
}

TEST(SceneReader, ARelativePathIsSafeOnlyWhereItStaysInItsFolder) {
  for (const char* safe : {"menu.json", "templates/x.json", "./a/b.json", "a/./b"})
    EXPECT_TRUE(engine::IsSafeRelativePath(safe)) << safe;
  // A ".." is refused wherever it stands, even in "templates/../x.json", which would end up inside
  // the folder again. The empty path is refused too.
  for (const char* unsafe : {"", "/etc/passwd", "../x.json", "a/../../b", "a/..", "templates/../x.json"})
    EXPECT_FALSE(engine::IsSafeRelativePath(unsafe)) << unsafe;
}

}  // namespace
