// What the player hears:
//   playing NAME      the sound source NAME holds (or the one on that object)
//                     is enabled, active in the hierarchy and playing
//   pitch NAME OP X   that source's pitch (its playback rate)
//   volume OP X       the master volume, 0 to 1 (the sound setting)

#include <sstream>

#include "platform/engine/AudioSource.h"
#include "platform/engine/World.h"
#include "script/NamedTest.h"
#include "script/Readers.h"
#include "script/Registry.h"

namespace script {

namespace {

// Pitches and volumes live in floats; a number beyond their range is no slip
// worth comparing with.
constexpr double kLargestLevel = 1e6;

engine::Expected<float> ReadLevel(const Token& token) {
  auto x = ReadNumberIn(token, -kLargestLevel, kLargestLevel, "a number from -1e6 to 1e6");
  if (!x) return engine::Unexpected(x.error());
  return float(*x);
}

std::string Number(float x) {
  std::ostringstream out;
  out << x;
  return out.str();
}

engine::Expected<Condition::Test> ParsePlaying(const Tokens& args) {
  return OnName(args[0], [](const std::string& name, engine::FieldTarget target) -> Verdict {
    auto* source = ComponentOf<engine::AudioSource>(target);
    if (!source) return Judge(false, name + " has no AudioSource");
    if (!source->enabled() || !source->gameObject().activeInHierarchy())
      return Judge(false, name + " is switched off");
    return Judge(source->isPlaying(), name + " (" + source->clip + ") is " + (source->isPlaying() ? "" : "not ") +
                                          "playing");
  });
}

engine::Expected<Condition::Test> ParsePitch(const Tokens& args) {
  auto op = ReadCompareOp(args[1]);
  if (!op) return engine::Unexpected(op.error());
  auto x = ReadLevel(args[2]);
  if (!x) return engine::Unexpected(x.error());
  return OnName(args[0], [op = *op, x = *x](const std::string& name, engine::FieldTarget target) -> Verdict {
    auto* source = ComponentOf<engine::AudioSource>(target);
    if (!source) return Judge(false, name + " has no AudioSource");
    return Judge(Compare(source->pitch, op, x), name + " plays at pitch " + Number(source->pitch));
  });
}

engine::Expected<Condition::Test> ParseVolume(const Tokens& args) {
  auto op = ReadCompareOp(args[0]);
  if (!op) return engine::Unexpected(op.error());
  auto x = ReadLevel(args[1]);
  if (!x) return engine::Unexpected(x.error());
  return Condition::Test([op = *op, x = *x](ScriptRun& run) -> Verdict {
    float volume = run.world().masterVolume();
    return Judge(Compare(volume, op, x), "the master volume is " + Number(volume));
  });
}

const bool kSoundConditionsRegistered = [] {
  RegisterCondition({"playing", "playing NAME", 1, 1, ParsePlaying});
  RegisterCondition({"pitch", "pitch NAME OP X", 3, 3, ParsePitch});
  RegisterCondition({"volume", "volume OP X", 2, 2, ParseVolume});
  return true;
}();

}  // namespace

}  // namespace script
