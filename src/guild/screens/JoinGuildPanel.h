#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "guild/model/GuildData.h"
#include "guild/model/GuildReplies.h"
#include "guild/screens/GuildJoinRequestPanel.h"
#include "net/WWWError.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Transform;
}  // namespace engine



// The guild finder of an account without a guild: the guilds the server
// offers page by page, a name search, and the guilds already asked (at most
// GuildManager::MaxJoinRequest open requests). The lists are the guild
// manager's cache; the finder keeps only the rows it shows. When a reply
// says the account is in a guild after all, the guild panel takes over.
class JoinGuildPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "JoinGuildPanel";
  using State = JoinGuildState;
  // Seconds of unscaled time between two reloads.
  static constexpr float _QueryTime = 1.5f;

  State _NowState = State::Guilds;
  engine::Ref<engine::GameObject> GuildButton;
  engine::Ref<engine::GameObject> RequestButton;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::GameObject> SearchButton;
  engine::Ref<engine::InputField> SearchName;
  std::vector<Guild::GuildData> GuildDataList;
  float _LastUpdateTime = 0.0f;
  int32_t Step = 0;

  // The guild manager's cache, or an empty one outside a login.
  Guild::QueryAllGuildResult& QueryAllGuildResult();

  void RefreshButton();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void QueryData();
  void RefreshGuildDatas(const std::vector<Guild::GuildData>& inGuilds);
  void OnReload();
  void OnSerachCancel();
  void OnSearchName();
  void OnRequestList();
  void OnGuildList();
  void OnJoin(GuildDataUIControl* inGuild);
  void OnCancel(GuildDataUIControl* inGuild);
  // The account is in a guild after all: the guild panel re-reads the
  // members and switches to its member views.
  static void HandOverToGuildPanel();
  // The text key of a refused join: the guild's own reason when it is one
  // of the guild error ids, else the network failure.
  static std::string JoinErrorKey(const WWWError& inError);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void ShowCachedList();
};
BOOST_DESCRIBE_STRUCT(JoinGuildPanel, (engine::Behaviour),
                      (GuildButton, RequestButton, LoopScrollRect, TitleText, SearchButton, SearchName))

// The founding form: name, description and emblem, the price in diamonds,
// and the checks made before the server is asked.
class CreateGuildPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CreateGuildPanel";
  // Name lengths in 16-bit units, both ends included.
  static constexpr std::size_t MinNameLength = 2;
  static constexpr std::size_t MaxNameLength = 10;
  // The store's refusal of a second guild of the same name.
  static constexpr std::string_view SameNameError = "A write operation resulted in an error";

  engine::Ref<engine::InputField> Name;
  engine::Ref<engine::InputField> Descrition;
  engine::Ref<engine::Image> Icon_Sign;
  engine::Ref<engine::Image> Icon_Frame;
  engine::Ref<engine::Image> Icon_Color;
  engine::Ref<engine::Text> CreateGuildCost;
  // The emblem the form starts with, as an emblem text; its pictures load
  // into the images that show none yet.
  std::string DefaultIcon;

  void OnInputDescritonChange(const std::string& inText);
  void OnSelectIcon();
  void OnCreateGuild();
  // The emblem text of the pictures shown now.
  std::string IconText() const;
  // The message key of the first name check that fails, or empty.
  static std::string CheckName(const std::string& inName);

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void LoadIcon(const std::string& inSign, const std::string& inFrame, const std::string& inBG, bool inOnlyEmpty);
};
BOOST_DESCRIBE_STRUCT(CreateGuildPanel, (engine::Behaviour),
                      (Name, Descrition, Icon_Sign, Icon_Frame, Icon_Color, CreateGuildCost, DefaultIcon))
