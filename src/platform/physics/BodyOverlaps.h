#pragma once
// Dynamic bodies that a scene places on one another, for `--check-scenes`.
//
// Box2D pushes overlapping bodies apart, so two of them on one spot burst
// apart as the scene starts, and a copied object placed a thousand times over
// makes every pair of the copies a contact (the physics world lets such a
// crowd in a few at a time: Box2DPhysics.h). Either is a mistake in the scene.
//
// Two dynamic bodies are said to overlap when the ground-plane footprints of
// their solid colliders overlap by more than a centimetre where the scene puts
// them, and the scene may have both in play at once: each body's object is
// active in the file (an object that starts inactive is one the game switches
// on in place of another, like the trucks of a garage), and whatever inactive
// objects stand above one of them also stand above the other (two bodies in
// the same level, or one always there and one in a level). A hinge that keeps
// its two bodies from pushing each other lets them overlap.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

struct BodyOverlap {
  const GameObject* body;   // the later of the two in the file
  const GameObject* other;  // one before it that it overlaps
  float depth;              // metres
};

// Each body that overlaps one before it in the file, once, in file order.
std::vector<BodyOverlap> FindOverlappingBodies(const Scene& scene);

// The overlaps of a scene file as its errors ("scenes/x.json: object ..."), the
// first few one a line and a count of the rest.
std::vector<std::string> DescribeOverlappingBodies(const std::vector<BodyOverlap>& overlaps, std::string_view file);

}  // namespace engine
