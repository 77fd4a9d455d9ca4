#pragma once
// Behaviour: the base of every game script.
//
// A script overrides the life-cycle steps it needs (Component.h), runs timed
// sequences (Sequence.h) and schedules calls of its own methods, and reaches the
// game's services through the world. Its fields and button methods are declared
// once with a Describe(Schema<T>&) function (platform/core/Schema.h), which
// scenes and play scripts use to set and read them.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Sequence.h"

namespace engine {

class ProgressStore;
class SceneManager;
class Time;
struct Services;

class Behaviour : public Component {
 public:
  static constexpr bool kIsScript = true;

  ~Behaviour() override;

  // Starts a timed sequence and runs its first step at once. It ends with its
  // last step, or when this object is deactivated or destroyed. A sequence
  // started while the object is inactive is not run.
  void StartSequence(Sequence sequence);
  // Ends every running sequence of this behaviour.
  void StopAllSequences();
  // Calls `method` of this behaviour after `seconds` of scaled time.
  template <class T>
  void Schedule(void (T::*method)(), double seconds) {
    T* self = static_cast<T*>(this);
    ScheduleCall([self, method] { (self->*method)(); }, seconds);
  }

 protected:
  Time& time() const;
  ProgressStore& store() const;
  SceneManager& scenes() const;
  Services& services() const;
  // Writes a line to the debug log.
  void Log(std::string line) const;

 private:
  void ScheduleCall(std::function<void()> call, double seconds);
};

}  // namespace engine
