/*
 * Tracks the overlay that woke last, dropping it on destroy only while it is still the stored one.
 */
#include "quests/TeachingUIPanel.h"

#include "engine/core/Object.h"

namespace {
engine::Ref<TeachingUIPanel>& Stored() {
  static engine::Ref<TeachingUIPanel> instance;
  return instance;
}
}  // namespace

TeachingUIPanel* TeachingUIPanel::Instance() { return Stored().get(); }

void TeachingUIPanel::Awake() { Stored() = this; }

void TeachingUIPanel::OnDestroy() {
  if (Stored().get() == this) Stored().reset();
}
