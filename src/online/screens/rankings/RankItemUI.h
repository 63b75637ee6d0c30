#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/model/RankData.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

// One leaderboard row, shared by every board of the game. Filling it skips
// the texts and images its template lacks. Main thread only.
class RankItemUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RankItemUI";

  engine::Ref<engine::Text> Rank;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Value;
  engine::Ref<engine::Text> SecondValue;
  // The own-row mark.
  engine::Ref<engine::Image> IsPlayer;
  engine::Ref<engine::Image> HeadPic;
  engine::Ref<engine::Image> HeadFrame;
  engine::Ref<engine::Image> GuildIcon;
  engine::Ref<engine::Image> GuildFrame;
  engine::Ref<engine::Image> GuildBg;
  engine::Ref<engine::Image> ValueBar;
  engine::Ref<engine::Image> Crown;
  engine::Ref<engine::Image> TypeSprite;
  // The crowns of places 1, 2, ...; the board type pictures. Set by code.
  std::vector<std::shared_ptr<engine::Sprite>> CrownSprites;
  std::vector<std::shared_ptr<engine::Sprite>> TypeSprites;
  // A click opens the player's card.
  bool IsShowPlayerCard = false;

  const ::RankData& RankData() const { return _RankData; }
  // Fills the row: the own mark hidden, the texts, the head picture and
  // frame, and the crown of the place when there is one for it.
  void SetRankData(const ::RankData& inData);
  // The cell's row filled with the board's entry at the index, the own mark
  // shown on the own entry; none when the cell has no row or the index lies
  // outside the board.
  static RankItemUI* ShowEntry(engine::Transform* inCell, const RankDataList& inBoard, int inIndex);
  // Head picture and frame shown, the guild images hidden.
  void SetPlayerIcon();
  // The other way round, the emblem drawn from the entry's Icon.
  void SetGuildIcon();
  static void DisplayGuildIcon(std::string_view inEmblem, engine::GameObject* inRoot);
  static void DisplayGuildIcon(std::string_view inEmblem, engine::Image* inIcon, engine::Image* inFrame,
                               engine::Image* inBg);
  // The player's card when the row offers it; nothing otherwise.
  void OnClick();

 private:
  ::RankData _RankData;
};
BOOST_DESCRIBE_STRUCT(RankItemUI, (engine::Behaviour),
                      (Rank, Name, Value, SecondValue, IsPlayer, HeadPic, HeadFrame, GuildIcon, GuildFrame, GuildBg,
                       ValueBar, Crown, TypeSprite, IsShowPlayerCard))
