#pragma once
// A fresh folder under the system's temp folder for one benchmark run, removed
// with everything in it afterwards: the tests' scratch folder.

#include "../tests/support/ScratchDir.h"

namespace bench {

class TempDir : public testsupport::ScratchDir {
 public:
  TempDir() : ScratchDir("truckgame-bench") {}
};

}  // namespace bench
