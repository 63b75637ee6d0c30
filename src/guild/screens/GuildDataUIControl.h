#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "guild/model/GuildData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string_view>

// The view of one guild record: name, description, leader, points, level
// and emblem, and for leaders the editing of description and announcement
// and the guild level-up. Every widget but Name may be absent.
class GuildDataUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildDataUIControl";
  // Seconds of scaled game time between two saves.
  static constexpr float UpdateInterval = 4.0f;

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Descrition;
  engine::Ref<engine::Text> LeaderName;
  engine::Ref<engine::Text> Point;
  engine::Ref<engine::Text> Level;
  engine::Ref<engine::Image> GuildIcon;
  engine::Ref<engine::Image> GuildIcon_Frame;
  engine::Ref<engine::Image> GuildIcon_Color;
  engine::Ref<engine::InputField> DescritionInput;
  engine::Ref<engine::InputField> AnnounceInput;
  engine::Ref<engine::GameObject> ChangeAnnounceButton;
  engine::Ref<engine::GameObject> ChangeIconButton;
  engine::Ref<engine::GameObject> LevelUPButton;
  // Run after a level-up the server accepted; set by the owner view.
  std::function<void()> onLevelUp;
  // The earliest game time at which the save button sends again.
  float LastUpdateTime = 0.0f;

  const std::optional<Guild::GuildData>& GuildData() const { return _GuildData; }
  // Null is the empty record: kept, and nothing else changes.
  void SetGuildData(const Guild::GuildData* inGuild);
  // Saves description and announcement. The shown record changes only by
  // the server's answer: a refused save keeps what was shown.
  void OnUpdateInfo();
  void OnLevelUp();

 protected:
  void Start() override;

 private:
  std::optional<Guild::GuildData> _GuildData;
};
BOOST_DESCRIBE_STRUCT(GuildDataUIControl, (engine::Behaviour),
                      (Name, Descrition, LeaderName, Point, Level, GuildIcon, GuildIcon_Frame, GuildIcon_Color,
                       DescritionInput, AnnounceInput, ChangeAnnounceButton, ChangeIconButton, LevelUPButton))
