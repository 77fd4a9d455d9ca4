// Where things are, in the world's frame (metres and degrees):
//   position NAME near X Y Z [within D]   the object is within D metres of
//                                         (X, Y, Z); D 0.5 unless given
//   rotation NAME near X Y Z [within D]   the object is turned within D degrees
//                                         of the Euler angles (X, Y, Z); D 1
//                                         unless given
// A component's NAME stands for its object.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Transform.h"
#include "script/NamedTest.h"
#include "script/Readers.h"
#include "script/Registry.h"

namespace script {

namespace {

// Far beyond any level, and within a float's range.
constexpr double kFarthest = 1e6;
constexpr double kDefaultMetres = 0.5;
constexpr double kDefaultDegrees = 1;

std::string Triple(engine::Vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}

struct Near {
  engine::Vec3 point;
  float within;
};

// "near X Y Z [within D]" in args[1..].
engine::Expected<Near> ReadNear(const Tokens& args, double defaultWithin, std::string_view unit) {
  if (!args[1].Is("near")) return engine::Unexpected("expected near, got " + Echo(args[1].text));
  float xyz[3];
  for (int i = 0; i < 3; ++i) {
    auto n = ReadNumberIn(args[size_t(2 + i)], -kFarthest, kFarthest, "a coordinate from -1e6 to 1e6");
    if (!n) return engine::Unexpected(n.error());
    xyz[i] = float(*n);
  }
  double within = defaultWithin;
  if (args.size() == 7) {
    if (!args[5].Is("within")) return engine::Unexpected("expected within, got " + Echo(args[5].text));
    auto d = ReadNumberIn(args[6], 0, kFarthest, std::string(unit) + " from 0 to 1e6");
    if (!d) return engine::Unexpected(d.error());
    within = *d;
  } else if (args.size() != 5) {
    return engine::Unexpected("expected near X Y Z [within D]");
  }
  return Near{{xyz[0], xyz[1], xyz[2]}, float(within)};
}

engine::Expected<Condition::Test> ParsePosition(const Tokens& args) {
  auto near = ReadNear(args, kDefaultMetres, "metres");
  if (!near) return engine::Unexpected(near.error());
  return OnName(args[0], [near = *near](const std::string& name, engine::FieldTarget target) -> Verdict {
    engine::Vec3 at = target.object->transform().position();
    float off = (at - near.point).Length();
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.2f m", off);
    return Judge(off <= near.within, name + " is at " + Triple(at) + ", " + distance + " from " + Triple(near.point));
  });
}

// The angle between two rotations, in degrees: the turn from one to the other.
float DegreesBetween(engine::Quat a, engine::Quat b) {
  float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(1.0f, dot)) * engine::kRadToDeg;
}

engine::Expected<Condition::Test> ParseRotation(const Tokens& args) {
  auto near = ReadNear(args, kDefaultDegrees, "degrees");
  if (!near) return engine::Unexpected(near.error());
  return OnName(args[0], [near = *near](const std::string& name, engine::FieldTarget target) -> Verdict {
    engine::Quat turned = target.object->transform().rotation();
    float off = DegreesBetween(turned, engine::Quat::Euler(near.point));
    char degrees[32];
    std::snprintf(degrees, sizeof degrees, "%.1f degrees", off);
    return Judge(off <= near.within, name + " is turned " + Triple(turned.EulerDegrees()) + ", " + degrees +
                                         " from " + Triple(near.point));
  });
}

const bool kPlacementConditionsRegistered = [] {
  RegisterCondition({"position", "position NAME near X Y Z [within D]", 5, 7, ParsePosition});
  RegisterCondition({"rotation", "rotation NAME near X Y Z [within D]", 5, 7, ParseRotation});
  return true;
}();

}  // namespace

}  // namespace script
