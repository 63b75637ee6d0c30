#include "engine/anim/Animator.h"

#include "engine/runtime/Time.h"

namespace engine {

void Animator::Play(std::string_view inState, float inNormalizedTime) {
  state = std::string(inState);
  normalizedTime_ = inNormalizedTime;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int inLayer) const {
  if (inLayer != 0) return {};
  AnimatorStateInfo info;
  info.name = state;
  info.length = length;
  info.normalizedTime = length > 0.0f ? normalizedTime_ : 1.0f;
  return info;
}

void Animator::Update() {
  if (length > 0.0f) normalizedTime_ += Time::deltaTime() * speed / length;
}

}  // namespace engine
