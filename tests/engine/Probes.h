/*
 * Probe callbacks all end in Note, which appends to one journal shared by every probe, so entries
 * stand in call order across objects. Tests clear the journal, run the world, then count the
 * entries they expect.
 */
#pragma once
// Small test scripts that write what happens to them into a shared journal.

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/physics/Collision.h"
#include "platform/core/Schema.h"

namespace probes {

// Being inline, the function has one journal for the whole program. It outlives each world, so
// entries from an earlier test stay until cleared.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Records every life-cycle step as "<object>.<step>".
class LifecycleProbe : public engine::Behaviour {
  TRUCK_COMPONENT(LifecycleProbe)
 public:
  // Scenes can set this false to keep per-frame entries out of the journal.
  bool recordUpdates = true;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (recordUpdates) Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnTriggerEnter(engine::Collider& c) override { Note("TriggerEnter:" + c.gameObject().name()); }
  void OnTriggerStay(engine::Collider& c) override { Note("TriggerStay:" + c.gameObject().name()); }
  void OnTriggerExit(engine::Collider& c) override { Note("TriggerExit:" + c.gameObject().name()); }
  // The part after the colon names the other object: a cone hit by the truck writes
  // "Cone.CollisionEnter:Truck".
  void OnCollisionEnter(engine::Collision& c) override { Note("CollisionEnter:" + c.gameObject->name()); }
  void OnCollisionStay(engine::Collision& c) override { Note("CollisionStay:" + c.gameObject->name()); }
  void OnCollisionExit(engine::Collision& c) override { Note("CollisionExit:" + c.gameObject->name()); }
  void Note(const std::string& step) { Journal().push_back(gameObject().name() + "." + step); }

  static void Describe(engine::Schema<LifecycleProbe>& s) { s.Field("recordUpdates", &LifecycleProbe::recordUpdates); }
};

}  // namespace probes
