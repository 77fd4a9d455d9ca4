/*
 * Turns truck entries into scene text, loads it into a test world, reads a truck's sideways speed
 * and heading, and implements three trigger scripts. The scripts act on colliders tagged Player;
 * two of them freeze the body first and finish the work in a sequence after a wait. Scene text is
 * joined as plain strings, so callers must supply the commas between entries.
 */
#include "VehicleFixtures.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneLoader.h"

namespace vehicle_tests {

engine::Scene& LoadWithShippedTemplates(TestWorld& t, const std::string& json) {
  engine::SceneLoad loaded = engine::LoadSceneText(*t.world, TRUCK_SCENE_DIR, "test.json", json);
  if (!loaded) {
    for (auto& e : loaded.error()) ADD_FAILURE() << e;
    // ADD_FAILURE only records each load error and lets the code run on, so the throw is what ends
    // the call: there is no scene to return a reference to.
    throw std::runtime_error("scene did not load");
  }
  t.world->InstallScene(std::move(*loaded));
  return t.world->activeScene();
}

std::string OpenGround(const std::string& truckEntry, const std::string& more) {
  return R"({ "name": "ground", "objects": [ )" + truckEntry + more + " ] }";
}

std::string TruckEntry(const std::string& file, const std::string& name, const std::string& extra) {
  // The raw string leaves the template path's quote open and the text after `file` closes it, so
  // `extra` must begin with a comma, such as `, "active": false`.
  return R"({ "name": ")" + name + R"(", "template": "templates/vehicles/)" + file + "\"" + extra + " }";
}

float SidewaysSpeedAt(TestWorld& t, const std::string& object, engine::Vec3 local) {
  engine::GameObject& o = t.Object(object);
  auto* body = o.GetComponent<engine::Rigidbody>();
  engine::Vec3 point = o.transform().TransformPoint(local);
  // The dot product keeps the sign: positive means the point moves towards the object's right,
  // negative towards its left.
  return engine::Dot(body->PointVelocity(point), o.transform().right());
}

float Heading(TestWorld& t, const std::string& object) {
  return t.Object(object).transform().rotation().YawDegrees();
}

// --- ShowOnArrival -------------------------------------------------------------------

void ShowOnArrival::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player") && target) target->SetActive(true);
}
void ShowOnArrival::Describe(engine::Schema<ShowOnArrival>& s) { s.Field("target", &ShowOnArrival::target); }
TRUCK_REGISTER(ShowOnArrival)

// --- SwapPoint -------------------------------------------------------------------------

void SwapPoint::OnTriggerEnter(engine::Collider& other) {
  // This trigger stays enabled after the swap begins, so `used_` is what keeps a second entry from
  // starting another sequence.
  if (used_ || !other.gameObject().CompareTag("Player")) return;
  used_ = true;
  engine::GameObject& truck = other.gameObject();
  truck.GetComponent<engine::Rigidbody>()->SetKinematic(true);
  StartSequence(Swap(&truck));
}

engine::Sequence SwapPoint::Swap(engine::Ref<engine::GameObject> truck) {
  co_await engine::WaitSeconds(delay);
  truck->SetActive(false);
  replacement->SetActive(true);
  replacement->transform().SetPosition(transform().position());
  replacement->transform().SetRotation(engine::Quat::Yaw(heading));
}

void SwapPoint::Describe(engine::Schema<SwapPoint>& s) {
  s.Field("replacement", &SwapPoint::replacement).Field("delay", &SwapPoint::delay).Field("heading", &SwapPoint::heading);
}
TRUCK_REGISTER(SwapPoint)

// --- HoldPoint ---------------------------------------------------------------------------

void HoldPoint::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  auto* body = other.gameObject().GetComponent<engine::Rigidbody>();
  // A body that is already kinematic is neither counted nor released later by this point.
  if (!body || body->isKinematic()) return;
  ++holds;
  body->SetKinematic(true);
  // As the game's pickup point does: it is not entered a second time.
  if (auto* own = gameObject().GetComponent<engine::BoxCollider>()) own->SetEnabled(false);
  StartSequence(Hold(body));
}

engine::Sequence HoldPoint::Hold(engine::Ref<engine::Rigidbody> body) {
  co_await engine::WaitSeconds(hold);
  body->SetKinematic(false);
}

void HoldPoint::Describe(engine::Schema<HoldPoint>& s) {
  s.Field("hold", &HoldPoint::hold).Field("holds", &HoldPoint::holds);
}
TRUCK_REGISTER(HoldPoint)

}  // namespace vehicle_tests
