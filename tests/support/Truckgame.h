#pragma once
// The built truckgame as the tests' subject, the one way every test starts it:
// a child process started without a shell (posix_spawn, the arguments as they
// are), stdin from /dev/null, stdout on a pipe the test reads, stderr into a
// file, and $XDG_DATA_HOME pointing into a scratch folder unless the test
// names one, so that a run without --data-dir never touches the player's
// progress.
//
//   Outcome run = testsupport::RunTruckgame({"--headless", "--script", file});
//
// A test that watches the game as it plays (and kills it at a moment of its
// choosing) holds a TruckgameProcess and reads its output itself.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

extern char** environ;

namespace testsupport {

namespace fs = std::filesystem;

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

class TruckgameProcess {
 public:
  struct Setup {
    fs::path errFile;      // where stderr goes
    fs::path xdgDataHome;  // the player's data folder's base
    int pipeBytes = 0;     // stdout's pipe size; 0: the system's
  };
  // How it ended: its exit status, or 128 + the signal that ended it.
  struct End {
    int status = -1;
    int signal = 0;  // the signal that ended it, 0 when it exited
  };

  TruckgameProcess(const std::vector<std::string>& args, const Setup& setup) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    if (setup.pipeBytes > 0) fcntl(out[0], F_SETPIPE_SZ, setup.pipeBytes);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, setup.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> argv{TRUCKGAME_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (std::string& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    std::vector<std::string> env = Environment(setup.xdgDataHome);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, TRUCKGAME_BIN, &actions, nullptr, argp.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    out_ = out[0];
  }
  ~TruckgameProcess() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (out_ >= 0) close(out_);
  }
  TruckgameProcess(const TruckgameProcess&) = delete;
  TruckgameProcess& operator=(const TruckgameProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // The read end of its stdout.
  int out() const { return out_; }
  void Kill() {
    if (pid_ > 0 && !ended_) kill(pid_, SIGKILL);
  }
  End Wait() {
    if (pid_ <= 0 || ended_) return end_;
    int raw = 0;
    while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
    if (WIFEXITED(raw)) end_ = {WEXITSTATUS(raw), 0};
    if (WIFSIGNALED(raw)) end_ = {128 + WTERMSIG(raw), WTERMSIG(raw)};
    return end_;
  }
  // Everything it writes to stdout until it closes it.
  std::string ReadAll() {
    std::string text;
    char buffer[8192];
    for (ssize_t n; (n = read(out_, buffer, sizeof buffer)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      text.append(buffer, size_t(n));
    }
    return text;
  }

 private:
  // This process's environment, with XDG_DATA_HOME set.
  static std::vector<std::string> Environment(const fs::path& xdgDataHome) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) env.emplace_back(*e);
    if (!xdgDataHome.empty()) env.push_back("XDG_DATA_HOME=" + xdgDataHome.string());
    return env;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  bool ended_ = false;
  End end_;
};

struct Outcome {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
  std::vector<std::string> lines;  // of out
};

// Runs truckgame with `args` to its end. Its default data folder is under
// `xdgDataHome`, or a scratch one.
inline Outcome RunTruckgame(const std::vector<std::string>& args, fs::path xdgDataHome = {}) {
  ScratchDir io("truckgame-run");
  if (xdgDataHome.empty()) xdgDataHome = io.path() / "xdg";
  TruckgameProcess game(args, {io.path() / "err", xdgDataHome, 0});
  Outcome run;
  if (!game.started()) {
    run.err = "truckgame could not be started: " + std::string(TRUCKGAME_BIN);
    return run;
  }
  run.out = game.ReadAll();
  run.status = game.Wait().status;
  run.err = ReadFile(io.path() / "err");
  run.lines = SplitLines(run.out);
  return run;
}

}  // namespace testsupport
