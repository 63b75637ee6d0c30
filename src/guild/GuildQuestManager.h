#pragma once

#include "guild/model/GuildAccountInfo.h"
#include "guild/model/GuildQuestRecords.h"
#include "net/WWWError.h"

#include <boost/json/object.hpp>

#include <functional>
#include <string_view>

class AccountManager;

// The "GuildQuestHandler" requests of one login: the member's daily
// donation quests and the hand-ins. Every reply that carries the member's
// quest state replaces the account copy's (AccountData.GuildAccountInfo);
// a failure changes nothing and passes the error on. The server's error
// ids get no message of their own.
//
// Owned by the account root it is made with; replies that arrive after the
// root is gone are dropped. Main thread only.
class GuildQuestManager {
 public:
  static constexpr std::string_view Error_QuestCompleted = "Completed";
  static constexpr std::string_view Error_ItemError = "ItemError";

  using InfoCallback = std::function<void(const WWWError* inError, const ::GuildAccountInfo* inInfo)>;
  using ResultCallback = std::function<void(const WWWError* inError, const Guild::GuildQuestResult* inResult)>;

  explicit GuildQuestManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  void QueryQuest(InfoCallback inCallback);
  // On success the grant joins the inventory, the taken units leave it, the
  // state is stored and one donation is counted for the quests, in that
  // order, before the callback.
  void QuestRequest(const Guild::GuildQuestRequest& inRequest, ResultCallback inCallback);
  // GM console request (spelled as the server spells it): only the server
  // grants it.
  void GM_ResetQuesr(InfoCallback inCallback);

 private:
  void SendInfoRequest(std::string_view inRoute, InfoCallback inCallback);
  void Send(std::string_view inRoute, boost::json::object inBody,
            std::function<void(const WWWError*, const boost::json::object*)> inHandler);
};
