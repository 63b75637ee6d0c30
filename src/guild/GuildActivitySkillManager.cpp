/*
 * Fetches and raises guild skill levels over HTTP and stores the resulting record in the account
 * data, so the manager itself holds no levels. Both requests take the same path: without an
 * account or a transport they answer null at once; otherwise the reply is mapped, replaces the
 * whole stored record, and the callback gets a pointer into the account. A failed or unmappable
 * reply answers null and leaves the stored record as it was.
 */
#include "guild/GuildActivitySkillManager.h"

#include "engine/core/Log.h"
#include "guild/model/GuildActivityQuestSkillStaticData.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "startup/AccountManager.h"

#include <optional>
#include <string>
#include <utility>

namespace {
constexpr std::string_view kService = "GuildActivitySkillManager";
}

GuildActivitySkillManager::GuildActivitySkillManager(::AccountManager* inAccountManager)
    : AccountManager(inAccountManager) {}

void GuildActivitySkillManager::QueryData(bool inForce, RecordCallback inCallback) {
  ::AccountData* account = AccountManager ? AccountManager->AccountData.get() : nullptr;
  // Comes before the transport check, so a held record is served even when there is no
  // HttpManager.
  if (!inForce && account && account->GuildActivityQuestSkillData) {
    if (inCallback) inCallback(&*account->GuildActivityQuestSkillData);
    return;
  }
  if (!account || !AccountManager->HttpManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  constexpr std::string_view route = "GuildActivitySkillHandler.QueryData";
  // The handler reaches AccountManager through this, so it must stay wrapped in WhileAlive; a bare
  // lambda could run after the manager is gone.
  AccountManager->HttpManager->Request(
      std::string(route), {},
      AccountManager->WhileAlive([this, route, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        if (inError) engine::Log::Warningf("[{}] {} failed: {} {}", kService, route, inError->ID, inError->Message);
        std::optional<GuildActivityQuestSkillData> data =
            MapReply<GuildActivityQuestSkillData>(inError, inReply, kService, route);
        ::AccountData* account = AccountManager->AccountData.get();
        // The account is looked up again when the reply arrives instead of being captured, because
        // AccountData may have been replaced or dropped in the meantime.
        if (!data || !account) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        account->GuildActivityQuestSkillData = std::move(data);
        if (inCallback) inCallback(&*account->GuildActivityQuestSkillData);
      }));
}

void GuildActivitySkillManager::AddSkill(std::string_view inSkillID, RecordCallback inCallback) {
  if (!AccountManager || !AccountManager->HttpManager || !AccountManager->AccountData) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  constexpr std::string_view route = "GuildActivitySkillHandler.AddSkill";
  boost::json::object body;
  body[SkillIDKey] = inSkillID;
  // The id is captured as a string of its own: inSkillID is only a view, and its text may be gone
  // when the reply comes.
  AccountManager->HttpManager->Request(
      std::string(route), std::move(body),
      AccountManager->WhileAlive([this, route, id = std::string(inSkillID), inCallback](
                                     const WWWError* inError, const boost::json::object* inReply) {
        if (inError) engine::Log::Warningf("[{}] {} failed: {} {}", kService, route, inError->ID, inError->Message);
        std::optional<GuildActivityQuestSkillData> data =
            MapReply<GuildActivityQuestSkillData>(inError, inReply, kService, route);
        ::AccountData* account = AccountManager->AccountData.get();
        if (!data || !account) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        account->GuildActivityQuestSkillData = std::move(data);
        // Read from the record just stored, so this is the level after the raise. It is null when
        // the reply does not list the skill, and the cost is then looked up for level 0.
        const int32_t* level = account->GuildActivityQuestSkillData->SkillLv.Find(id);
        ItemManager* items = AccountManager->ItemManager.get();
        if (items) {
          // Charges the row of the level reached: going from 1 to 2 takes the cost of level 2. The
          // stack is found by its table id but charged by its own _id; without a stack, nothing is
          // taken.
          if (ItemData* points = items->GetItemByID(ItemStaticData::GuildContributionPoint))
            items->CostItem(points->_id, GuildActivityQuestSkillLevelStaticData::CostOf(level ? *level : 0));
        }
        // Called after the points are taken, so a redraw from here shows the new level and the
        // reduced count together.
        if (inCallback) inCallback(&*account->GuildActivityQuestSkillData);
      }));
}
