#pragma once

#include "battle/characters/WarriorsStyleControl.h"

#include <cstdint>
#include <string>
#include <vector>

// B for heroes whose Character row names a collect skill: holding B plays
// that skill and gathers power in timed steps shown as points; releasing B,
// or reaching the last step, casts the hot-key skill of the step reached.
// A stays the normal chain.
class CollectSkillStylePolicy : public NormalStylePolicy {
 public:
  // Collect times of the steps and the effects shown on reaching them;
  // shared by every instance and replaced from the hero row by each new one.
  static inline std::vector<float> SkillTimes{0.7f, 1.4f, 2.1f, 2.8f, 8.0f};
  static inline std::vector<std::string> CollectEffects{"FX_B002_Shield", "", "", "FX_B000_Lock"};

  explicit CollectSkillStylePolicy(::WarriorsStyleControl* inOwner);

  // Collect time so far; below 0: not collecting.
  float _CollectionTime = -1;
  int32_t _NowSkillStep = 0;
  // Auto fight releases B once the points show this many.
  int32_t AIRandomStep = 2;

  bool IsCollectStarted() const { return _CollectionTime >= 0; }
  // The hot-key index a release casts: the step, or the last button past
  // the list; -1 without buttons.
  int NowSkillIndex() const;
  // How long the points of the step reached show.
  float WaitTime() const;
  void StartCollect();
  void StopCollect();

  void OnBButtonDown() override;
  void OnBButtonUp() override;
  void OnUseSkill(const UseSkillInfo& inUseSkillInfo) override;
  void Update() override;
  void OnClose() override { StopCollect(); }
  void OnAIAttackUpdate() override;
  void OnAIStartMove() override { OnBButtonUp(); }

 private:
  const std::string& CollectSkillID() const;
  void NextStep();
};
