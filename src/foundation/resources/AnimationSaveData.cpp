/*
 * Copies a clip event field by field into its stored form and back, with the clip's name added on
 * the way in and dropped on the way out.
 */
#include "foundation/resources/AnimationSaveData.h"

#include <utility>

AnimationSaveData::AnimationSaveData(std::string inAnimation, const engine::AnimationEvent& inEvent)
    : animationName(std::move(inAnimation)),
      functionName(inEvent.functionName),
      intParameter(inEvent.intParameter),
      floatParameter(inEvent.floatParameter),
      stringParameter(inEvent.stringParameter),
      time(inEvent.time),
      objectReferenceParameter(inEvent.objectReferenceParameter) {}

engine::AnimationEvent AnimationSaveData::CreateEvent() const {
  engine::AnimationEvent event;
  event.functionName = functionName;
  event.time = time;
  event.floatParameter = floatParameter;
  event.intParameter = intParameter;
  event.stringParameter = stringParameter;
  event.objectReferenceParameter = objectReferenceParameter;
  return event;
}

bool AnimationSaveData::IsSame(const engine::AnimationEvent& inEvent) const {
  // Plain float equality without a tolerance: 0.5 and 0.50001 are different events, while
  // differing arguments don't matter.
  return functionName == inEvent.functionName && time == inEvent.time;
}
