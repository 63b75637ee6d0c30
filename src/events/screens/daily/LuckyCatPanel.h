#pragma once

#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Text.h"
#include "events/model/LuckyCatData.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class LuckyCatAutoScroll;
class LuckyCatEvent;
namespace engine {
class GameObject;
}

// The lucky-cat window, shared by the normal and the new-account draw: the
// next step's cost and top win, the plays left, the recent wins, the
// countdown, and five digit wheels that turn to the amount won.
class LuckyCatPanel : public UIPanel<LuckyCatPanel> {
 public:
  static constexpr std::string_view kTypeName = "LuckyCatPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/LuckyCat/LuckyCat";

  engine::Ref<engine::Text> Day;
  engine::Ref<engine::Text> Hour;
  engine::Ref<engine::Text> Min;
  engine::Ref<engine::Text> Sec;
  engine::Ref<engine::Text> Times;
  engine::Ref<engine::Text> CostGold;
  engine::Ref<engine::Text> NowGold;
  engine::Ref<engine::Text> MaxGold;
  engine::Ref<engine::Text> Message;
  std::vector<engine::Ref<LuckyCatAutoScroll>> LuckyCatNubers;
  engine::Ref<engine::GameObject> DisableButton;

  // The step the next play uses; empty when every step is played.
  std::optional<LuckyCatStepData> _NextStepData = LuckyCatStepData{};
  std::shared_ptr<LuckyCatTable> _NowTable;
  std::shared_ptr<LuckyCatRecord> _NowRecord;
  bool _IsNewAccount = false;
  bool _IsPlaying = false;

  // The new-account draw while the account is inside its window and that
  // draw is on, else the normal one while it is on, else none.
  static bool ChoosesNewAccount();
  static LuckyCatEvent* ChosenManager();

  void SetData(std::shared_ptr<LuckyCatTable> inTable, std::shared_ptr<LuckyCatRecord> inRecord);
  void ProcessMessage(const std::vector<RewardRecordMsg>& inMessages);
  void Play();
  engine::Task ProcessPlay(LuckyCatResult inResult);
  void OnClose() { ClosePanel(); }

 protected:
  void OnEnable() override { _IsPlaying = false; }
  void Update() override;

 private:
  LuckyCatEvent* PlayingManager() const;
};
BOOST_DESCRIBE_STRUCT(LuckyCatPanel, (UIPanel<LuckyCatPanel>),
                      (Day, Hour, Min, Sec, Times, CostGold, NowGold, MaxGold, Message, LuckyCatNubers, DisableButton))
