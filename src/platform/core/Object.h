#pragma once
// Base of everything a scene holds (objects and their components).
//
// An Object carries a shared lifetime record. Handles (Ref<T>) keep the record,
// not the object, so they can tell a live object from a destroyed one without
// touching freed memory. Destruction marks the record at once; the memory itself
// is released later by the world, at a point where no callback still runs on it.

#include <memory>

namespace engine {

namespace detail {
struct Lifetime {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object() : lifetime_(std::make_shared<detail::Lifetime>()) {}
  virtual ~Object() { lifetime_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False once the object has been destroyed (even if its memory is still held).
  bool alive() const { return lifetime_->alive; }
  const std::shared_ptr<detail::Lifetime>& lifetime() const { return lifetime_; }

 protected:
  void MarkDestroyed() { lifetime_->alive = false; }

 private:
  std::shared_ptr<detail::Lifetime> lifetime_;
};

}  // namespace engine
