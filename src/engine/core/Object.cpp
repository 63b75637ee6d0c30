/*
 * Numbers objects from 1, copies included, and clears an object's anchor on destruction so handles
 * read null.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { anchor_->object = nullptr; }

}  // namespace engine
