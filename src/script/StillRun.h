#pragma once
// A run over a world that no frame moves on: for answering conditions (the
// browser's probe of the running game) and for commands whose own work is all
// that counts (the fuzzers). Starting, printing and the network do nothing;
// the pages opened are those of `pages`, when given.

#include <string>
#include <vector>

#include "script/ScriptRun.h"

namespace script {

class StillRun : public ScriptRun {
 public:
  explicit StillRun(engine::World& world, const std::vector<std::string>* pages = nullptr)
      : world_(world), pages_(pages) {}
  engine::World& world() override { return world_; }
  bool Start() override { return true; }
  bool startFailed() const override { return false; }
  const std::vector<std::string>& startErrors() const override { return none_; }
  void StepFrame() override {}
  void Print(const std::string&) override {}
  void SetNetworkReachable(bool) override {}
  const std::vector<std::string>& pagesOpened() const override { return pages_ ? *pages_ : none_; }

 private:
  engine::World& world_;
  const std::vector<std::string>* pages_;
  std::vector<std::string> none_;
};

}  // namespace script
