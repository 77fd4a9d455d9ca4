#pragma once
// Runs the built truckgame as the tests' subject: a child process with its
// stdout, stderr and exit status, on this folder's small scenes and a fresh
// data folder of its own.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace headless_tests {

namespace fs = std::filesystem;

inline const fs::path kTestDir = fs::path(TRUCK_TEST_DIR) / "headless";
inline const std::string kScenes = (kTestDir / "scenes").string();

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  std::vector<std::string> lines;  // of out
};

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A folder of its own for each test process, removed with the object.
class ScratchDir {
 public:
  ScratchDir() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("truckgame-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  // Writes `text` to a file of this folder; returns its path.
  fs::path File(const std::string& name, const std::string& text) const {
    WriteFile(path_ / name, text);
    return path_ / name;
  }

 private:
  fs::path path_;
};

inline std::string ShellQuoted(const std::string& arg) {
  std::string out = "'";
  for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs truckgame with `args` exactly as given. Its default data folder is under
// `xdgDataHome`, or a scratch one, so that a run without --data-dir never
// touches the player's.
inline Outcome RunTruckgame(const std::vector<std::string>& args, fs::path xdgDataHome = {}) {
  ScratchDir io;
  if (xdgDataHome.empty()) xdgDataHome = io.path() / "xdg";
  std::string command = "XDG_DATA_HOME=" + ShellQuoted(xdgDataHome.string()) + " " + ShellQuoted(TRUCKGAME_BIN);
  for (const std::string& a : args) command += " " + ShellQuoted(a);
  command += " >" + ShellQuoted((io.path() / "out").string()) + " 2>" + ShellQuoted((io.path() / "err").string());
  int raw = std::system(command.c_str());
  Outcome run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  run.out = ReadFile(io.path() / "out");
  run.err = ReadFile(io.path() / "err");
  run.lines = SplitLines(run.out);
  return run;
}

// Plays `script` headless on the small scenes with `dataDir` as the store's folder.
inline Outcome Play(const fs::path& script, const fs::path& dataDir, std::vector<std::string> extra = {}) {
  std::vector<std::string> args{"--headless", "--scenes", kScenes, "--data-dir", dataDir.string(), "--script",
                                script.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunTruckgame(args);
}

// Plays the text of a script, written to a file named `name` of a scratch folder.
inline Outcome PlayText(const std::string& text, const std::string& name = "play.txt",
                    std::vector<std::string> extra = {}) {
  ScratchDir dir;
  return Play(dir.File(name, text), dir.path() / "data", std::move(extra));
}

// The transcript lines without their "[frame N t=S] " stamps.
inline std::vector<std::string> Events(const Outcome& run) {
  std::vector<std::string> events;
  for (const std::string& line : run.lines) {
    size_t close = line.find("] ");
    events.push_back(close == std::string::npos ? line : line.substr(close + 2));
  }
  return events;
}

}  // namespace headless_tests

namespace headless_tests {

// A play script of the shipped game and the transcript lines (without their
// stamps) it must show, in this order among all of them.
struct ShippedPlay {
  const char* script;
  std::vector<std::string> events;
  friend void PrintTo(const ShippedPlay& p, std::ostream* os) { *os << p.script; }
};

// Plays `script` headless on the shipped scenes with a fresh data folder and
// checks that it ran to its end, quietly, showing `events` in order. The sandbox
// ads never fill: a filled interstitial would hold the game in the background
// until the script closed it, and these plays are about the game.
inline void ExpectShippedPlay(const fs::path& script, const std::vector<std::string>& events) {
  ScratchDir data;
  Outcome run = RunTruckgame({"--headless", "--script", script.string(), "--data-dir", data.path().string(),
                              "--fill-a", "0", "--fill-b", "0"});
  ASSERT_EQ(run.status, 0) << run.err << "\n" << run.out;
  EXPECT_EQ(run.err, "");
  std::vector<std::string> shown = Events(run);
  auto at = shown.begin();
  for (const std::string& expected : events) {
    at = std::find(at, shown.end(), expected);
    ASSERT_NE(at, shown.end()) << "missing, or out of order: " << expected << "\n" << run.out;
  }
  EXPECT_EQ(shown.back(), "end");
}

// "menu_parking.play" -> "menu_parking", for test names.
inline std::string ScriptTestName(const ::testing::TestParamInfo<ShippedPlay>& info) {
  std::string name = info.param.script;
  return name.substr(0, name.find('.'));
}

}  // namespace headless_tests
