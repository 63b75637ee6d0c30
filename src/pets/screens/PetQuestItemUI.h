#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct PetQuestData;
struct PetQuestStaticData;

// One quest of the dispatch board in the dispatch screen's list: icon, name,
// stars, the decoration of its state, and the waiting duration or a live
// countdown. A cell moves from out to finished by itself once its countdown
// runs out; every other change comes through SetData after a new board.
//
// The quest is a shared record of the board, so a cell keeps it when the
// service replaces the board. Main thread only.
class PetQuestItemUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PetQuestItemUI";

  enum class eQuestStep { Normal = 0, Dispatching = 1, Rewarding = 2 };

  engine::Ref<engine::Image> QuestIcon;
  engine::Ref<engine::Text> QuestNameText;
  std::vector<engine::Ref<engine::GameObject>> StarList;
  engine::Ref<engine::GameObject> NormalObject;
  engine::Ref<engine::GameObject> DispatchObject;
  engine::Ref<engine::GameObject> RewardingObject;
  engine::Ref<engine::Text> TimeText;
  engine::Ref<engine::Image> TimeBar;
  engine::Ref<engine::GameObject> Select;
  std::function<void(PetQuestItemUI*)> onClick;

  eQuestStep _QuestStep = eQuestStep::Normal;
  std::shared_ptr<::PetQuestData> PetQuestData;
  bool _NeedUpdate = false;
  // The end of the countdown; the earliest date-time while none runs.
  DateTime _EndTime = DateTime::MinValue();

  // The minutes a quest takes as the screens show them: the row's, halved
  // (the remainder dropped) while the account has a level-1 subscription.
  static int32_t ShownCostMins(const PetQuestStaticData& inRow);
  // A running countdown: the hours within the day without a leading zero,
  // then two-digit minutes and seconds ("1:05:07").
  static std::string CountdownText(DateTime::Ticks inRemaining);
  // The count-down of a running quest: its text, and the bar's share of the
  // table's duration (also where the shown one is halved). True when the time
  // runs out within this frame.
  static bool ShowCountdown(engine::Text* inText, engine::Image* inBar, const PetQuestStaticData* inRow,
                            DateTime::Ticks inRemaining);

  void SetData(std::shared_ptr<::PetQuestData> inPetQuestData);
  void RefeshState();
  void OnClick();

 protected:
  void Update() override;
};
BOOST_DESCRIBE_ENUM(PetQuestItemUI::eQuestStep, Normal, Dispatching, Rewarding)
BOOST_DESCRIBE_STRUCT(PetQuestItemUI, (engine::Behaviour),
                      (QuestIcon, QuestNameText, StarList, NormalObject, DispatchObject, RewardingObject, TimeText,
                       TimeBar, Select))
