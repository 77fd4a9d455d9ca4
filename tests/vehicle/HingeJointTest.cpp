// The hinge between two bodies: it holds its anchor together while the bodies
// move and turn, keeps its limits, and leaves and rejoins the world with its
// bodies.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// A tractor with a trailer under it, hinged 1 m behind the tractor's centre,
// and a loose pair of sibling bodies hinged the same way.
const char* kHitch = R"({ "name": "hitch", "objects": [
  { "name": "Tractor", "position": [0, 0, 0],
    "components": [ { "type": "Rigidbody", "mass": 6000, "linearDamping": 0, "angularDamping": 0 },
                    { "type": "BoxCollider", "size": [2.4, 3, 5] } ],
    "children": [
      { "name": "Trailer", "position": [0, 0, -6],
        "components": [ { "type": "Rigidbody", "mass": 8000, "linearDamping": 0, "angularDamping": 0 },
                        { "type": "BoxCollider", "size": [2.4, 3, 9] },
                        { "type": "HingeJoint", "connectedBody": "..", "anchor": [0, 0, 5],
                          "useLimits": true, "lowerAngle": -30, "upperAngle": 30 } ] } ] },
  { "name": "Head", "position": [20, 0, 0],
    "components": [ { "type": "Rigidbody", "mass": 1000, "linearDamping": 0, "angularDamping": 0 },
                    { "type": "BoxCollider", "size": [2, 1, 2] } ] },
  { "name": "Tail", "position": [20, 0, -3],
    "components": [ { "type": "Rigidbody", "mass": 1000, "linearDamping": 0, "angularDamping": 0 },
                    { "type": "BoxCollider", "size": [2, 1, 2] },
                    { "type": "HingeJoint", "connectedBody": "Head", "anchor": [0, 0, 1.5] } ] } ] })";

engine::Vec3 AnchorOnTrailer(TestWorld& t) { return t.Object("Trailer").transform().TransformPoint({0, 0, 5}); }
engine::Vec3 HitchOnTractor(TestWorld& t) { return t.Object("Tractor").transform().TransformPoint({0, 0, -1}); }

TEST(HingeJoint, HoldsTheHitchTogetherWhileTheTractorDrivesAndTurns) {
  TestWorld t;
  t.Load(kHitch);
  t.Frames(1);
  auto& tractor = t.Get<engine::Rigidbody>("Tractor");
  // Off and on again: the tractor's body now joins the world after its trailer's.
  tractor.SetEnabled(false);
  tractor.SetEnabled(true);
  ASSERT_TRUE(t.Get<engine::HingeJoint>("Trailer").connected());
  for (int i = 0; i < 180; ++i) {
    tractor.SetVelocity(tractor.transform().forward() * 8.0f);
    tractor.SetAngularVelocity(i < 90 ? 20.0f : 0.0f);
    t.Frames(1);
  }
  // The trailer came along (as a child of the tractor it must not be carried
  // twice: its placement is its own body's, not its parent's move on top).
  EXPECT_LT((AnchorOnTrailer(t) - HitchOnTractor(t)).Length(), 0.05f);
  EXPECT_GT(t.Object("Trailer").transform().position().z, 5.0f);
  float tractorYaw = t.Object("Tractor").transform().rotation().YawDegrees();
  float trailerYaw = t.Object("Trailer").transform().rotation().YawDegrees();
  EXPECT_NEAR(t.Get<engine::HingeJoint>("Trailer").angle(), trailerYaw - tractorYaw, 0.5f);
  EXPECT_GT(std::abs(trailerYaw - tractorYaw), 1.0f);  // it swings about the hitch, not welded on
}

TEST(HingeJoint, KeepsItsLimits) {
  TestWorld t;
  t.Load(kHitch);
  t.Frames(1);
  t.Get<engine::Rigidbody>("Tractor").SetKinematic(true);
  auto& trailer = t.Get<engine::Rigidbody>("Trailer");
  for (int i = 0; i < 60; ++i) {
    trailer.SetAngularVelocity(120);
    t.Frames(1);
  }
  EXPECT_NEAR(t.Get<engine::HingeJoint>("Trailer").angle(), 30.0f, 1.5f);
  for (int i = 0; i < 60; ++i) {
    trailer.SetAngularVelocity(-120);
    t.Frames(1);
  }
  EXPECT_NEAR(t.Get<engine::HingeJoint>("Trailer").angle(), -30.0f, 1.5f);
}

TEST(HingeJoint, LeavesWithABodyAndJoinsAgainWhenItIsBack) {
  TestWorld t;
  t.Load(kHitch);
  t.Frames(1);
  auto& hinge = t.Get<engine::HingeJoint>("Tail");
  ASSERT_TRUE(hinge.connected());
  t.Object("Head").SetActive(false);
  EXPECT_FALSE(hinge.connected());
  EXPECT_EQ(hinge.angle(), 0.0f);
  // Free now: the tail drives off alone.
  t.Get<engine::Rigidbody>("Tail").SetVelocity({5, 0, 0});
  t.Frames(30);
  EXPECT_GT(t.Object("Tail").transform().position().x, 22.0f);
  // Back: the hinge joins where the bodies stand and holds from there.
  t.Object("Head").SetActive(true);
  EXPECT_TRUE(hinge.connected());
  engine::Vec3 gap = t.Object("Tail").transform().TransformPoint({0, 0, 1.5f}) -
                     t.Object("Head").transform().position();
  t.Get<engine::Rigidbody>("Head").SetVelocity({0, 0, 6});
  t.Frames(60);
  engine::Vec3 gapAfter = t.Object("Tail").transform().TransformPoint({0, 0, 1.5f}) -
                          t.Object("Head").transform().position();
  EXPECT_NEAR(gapAfter.Length(), gap.Length(), 0.1f);
  // A disabled hinge lets go too.
  hinge.SetEnabled(false);
  EXPECT_FALSE(hinge.connected());
}

TEST(HingeJoint, TheCentreOfMassAndInertiaFollowTheSolidBoxes) {
  TestWorld t;
  t.Load(kHitch);
  t.Frames(1);
  auto& head = t.Get<engine::Rigidbody>("Head");
  engine::Vec3 c = head.worldCenterOfMass();
  EXPECT_NEAR(c.x, 20.0f, 1e-3);
  EXPECT_NEAR(c.z, 0.0f, 1e-3);
  // A 2 m x 2 m box of 1000 kg: m (a^2 + b^2) / 12.
  EXPECT_NEAR(head.inertia(), 1000.0f * 8.0f / 12.0f, 1.0f);
}

}  // namespace
