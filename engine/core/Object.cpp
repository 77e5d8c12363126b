/*
 * Publishes each object in its token and clears it in the base destructor, so references still
 * resolve while derived destructors run.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : lifetime_(std::make_shared<LifetimeToken>()) { lifetime_->object = this; }

Object::~Object() { lifetime_->object = nullptr; }

}  // namespace engine
