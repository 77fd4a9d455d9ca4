#pragma once
// Play-script commands and conditions run on a test world, read from a line
// as a script would have them:
//
//   testing_support::WorldRun run(t);
//   EXPECT_TRUE(run.Command("press gas")->held);
//   EXPECT_TRUE(run.Holds("ad none"));

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Condition.h"
#include "script/ScriptCommand.h"
#include "script/ScriptRun.h"
#include "script/ScriptTokens.h"
#include "support/TestWorld.h"

namespace testing_support {

class WorldRun final : public script::ScriptRun {
 public:
  explicit WorldRun(TestWorld& t) : t_(t) {}

  engine::World& world() override { return *t_.world; }
  bool Start() override { return true; }
  bool startFailed() const override { return false; }
  const std::vector<std::string>& startErrors() const override { return noErrors_; }
  void StepFrame() override {
    t_.Frames(1);
    ++frames;
  }
  void Print(const std::string& line) override { printed.push_back(line); }
  void SetNetworkReachable(bool reachable) override { t_.network->Set(reachable); }
  const std::vector<std::string>& pagesOpened() const override { return t_.urls->opened(); }

  // Reads `line` as a command: the action, or why the script would stop
  // before it runs.
  static engine::Expected<script::Action> Read(const std::string& line) {
    auto tokens = script::TokenizeLine(line);
    if (!tokens) return engine::Unexpected(tokens.error());
    if (tokens->empty()) return engine::Unexpected("an empty line");
    return script::ParseCommand(*tokens);
  }
  // Reads and runs `line`; a line that cannot be read is an Unexpected too.
  script::Outcome Command(const std::string& line) {
    auto action = Read(line);
    if (!action) return engine::Unexpected(action.error());
    return (*action)(*this);
  }
  // Judges the condition `text` now.
  script::Verdict Judge(const std::string& text) {
    auto tokens = script::TokenizeLine(text);
    if (!tokens) return engine::Unexpected(tokens.error());
    auto condition = script::ParseCondition(*tokens, 0, tokens->size());
    if (!condition) return engine::Unexpected(condition.error());
    return condition->Evaluate(*this);
  }
  // Whether it holds; a condition that cannot be read or judged fails the test.
  bool Holds(const std::string& text) {
    script::Verdict v = Judge(text);
    if (!v) ADD_FAILURE() << text << ": " << v.error();
    return v && v->holds;
  }

  int frames = 0;
  std::vector<std::string> printed;

 private:
  TestWorld& t_;
  std::vector<std::string> noErrors_;
};

}  // namespace testing_support
