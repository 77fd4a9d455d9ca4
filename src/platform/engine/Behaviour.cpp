/*
 * Forwards a script's sequences, delayed calls and service look-ups to the world that holds its
 * object. The behaviour itself stores none of them; it is passed along as the owner, so they can
 * be ended together.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/World.h"

namespace engine {

// The world ends a behaviour's sequences and calls before it frees it.
Behaviour::~Behaviour() = default;

void Behaviour::StartSequence(Sequence sequence) {
  // Refusing is not an error for the caller: the sequence is dropped with a log line and isn't
  // kept for later activation.
  if (!alive() || !gameObject().activeInHierarchy()) {
    Log("Sequence of " + std::string(typeName()) + " not started: object \"" + gameObject().name() + "\" is inactive");
    return;
  }
  world().sequences().Start(*this, std::move(sequence));
}

void Behaviour::StopAllSequences() { world().sequences().StopSequences(*this); }

void Behaviour::ScheduleCall(std::function<void()> call, double seconds) {
  world().sequences().Schedule(*this, std::move(call), seconds);
}

Time& Behaviour::time() const { return world().time(); }
ProgressStore& Behaviour::store() const { return world().store(); }
SceneManager& Behaviour::scenes() const { return world().scenes(); }
Services& Behaviour::services() const { return world().services(); }
void Behaviour::Log(std::string line) const { world().log().Write(std::move(line)); }

}  // namespace engine
