#pragma once
// A piece of a test run in a child process of its own (fork), for what happens
// as a process ends: its exit handlers, or a kill while it lingers. The child
// runs `body`; then it exits normally, or, told to linger, waits until its
// stderr holds a line that `enough` accepts and is killed there, as a phone
// ends a game. The parent gathers the child's stderr, line by line.
//
//   std::vector<std::string> err = testsupport::StderrOfChild([&] { ... });

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// Lingering: the child is killed once `enough(stderr so far)` holds.
using EnoughSaid = std::function<bool(const std::string& stderrSoFar)>;

inline std::vector<std::string> StderrOfChild(const std::function<void()>& body, const EnoughSaid& enough = {}) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    dup2(ends[1], STDERR_FILENO);
    body();
    if (!enough) std::exit(0);
    for (;;) pause();
  }
  close(ends[1]);
  std::string text;
  char buffer[4096];
  // Only for a child that never says what it must: a fault, not a pace.
  constexpr int kGiveUpMs = 60000;
  pollfd readable{ends[0], POLLIN, 0};
  while (poll(&readable, 1, kGiveUpMs) > 0) {
    ssize_t n = read(ends[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, size_t(n));
    if (enough && enough(text)) break;
  }
  close(ends[0]);
  if (enough) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace testsupport
