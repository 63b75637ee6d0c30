/*
 * Filters one clip's events out of a flat list and merges new ones in, keeping stored order and
 * the first version of an event.
 */
#include "foundation/resources/AnimationEventsSaveData.h"

#include <algorithm>

std::vector<AnimationSaveData> AnimationEventsSaveData::GetAnimationEvents(std::string_view inAnimation) const {
  std::vector<AnimationSaveData> result;
  for (const AnimationSaveData& entry : AnimationEvents)
    if (entry.animationName == inAnimation) result.push_back(entry);
  return result;
}

void AnimationEventsSaveData::Merge(const std::string& inAnimationName,
                                    const std::vector<engine::AnimationEvent>& inEvents) {
  for (const engine::AnimationEvent& event : inEvents) {
    // Checked against the growing list, so an event that repeats within inEvents is also added
    // just once.
    const bool stored = std::any_of(AnimationEvents.begin(), AnimationEvents.end(), [&](const AnimationSaveData& e) {
      return e.animationName == inAnimationName && e.IsSame(event);
    });
    if (!stored) AnimationEvents.emplace_back(inAnimationName, event);
  }
}
