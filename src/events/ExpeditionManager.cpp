/*
 * Fetches the expedition's record, replaces it whole with each answer that maps, and reads hero HP
 * fractions from it or from the abyss manager's data. A request first needs an account manager
 * with an HTTP layer, and its answer handler is wrapped in WhileAlive because it uses this object.
 * QueryData turns a reply that does not map into an error, while the restart and end requests pass
 * on only the request's own error.
 */
#include "events/ExpeditionManager.h"

#include "events/AbyssManager.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "startup/AccountManager.h"

#include <string>
#include <utility>

namespace {

constexpr std::string_view kService = "ExpeditionManager";
constexpr std::string_view kQueryData = "ExpeditionHandler.QueryData";

// Static, so the error pointer handed to a callback stays valid after the call.
const WWWError& NoRequestLayer() {
  static const WWWError failure(WWWError::WWW_ERROR, "no request layer");
  return failure;
}

}  // namespace

ExpeditionManager::ExpeditionManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void ExpeditionManager::QueryData(DataCallback inCallback) {
  if (!AccountManager || !AccountManager->HttpManager) {
    if (inCallback) inCallback(&NoRequestLayer(), nullptr);
    return;
  }
  AccountManager->HttpManager->Request(
      std::string(kQueryData), {},
      AccountManager->WhileAlive([this, inCallback = std::move(inCallback)](const WWWError* inError,
                                                                           const boost::json::object* inReply) {
        // An empty reply without an error reaches the callback as two nulls, so a caller has to
        // test the data and not just the error.
        if (inError || !inReply) {
          if (inCallback) inCallback(inError, nullptr);
          return;
        }
        std::optional<Expedition::ExpeditionData> reply =
            MapReply<Expedition::ExpeditionData>(*inReply, kService, kQueryData);
        if (!reply) {
          // Lives only until the callback returns; a caller that needs the error later has to copy
          // it.
          const WWWError bad(WWWError::WWW_ERROR, "Data error");
          if (inCallback) inCallback(&bad, nullptr);
          return;
        }
        ExpeditionData = std::move(*reply);
        // Points into the optional held by this object, so changes made through it are changes to
        // the record, and the next answer overwrites what it points to.
        if (inCallback) inCallback(nullptr, &*ExpeditionData);
      }));
}

float ExpeditionManager::GetRoleHPRateByScene(int inSceneType, std::string_view inRoleID) const {
  if (inSceneType == AbyssSceneType) {
    const ::AbyssManager* abyss = AccountManager ? AccountManager->AbyssManager.get() : nullptr;
    if (!abyss || !abyss->MyPlayerData) return 0.0f;
    return Expedition::ExpeditionInfo::GetRoleHPRate(abyss->MyPlayerData->PlayerHpMap, inRoleID);
  }
  // An expedition stage without a record falls through to the 0 below, the same result as an
  // unknown stage type.
  if (inSceneType == ExpeditionSceneType && ExpeditionData) return ExpeditionData->Info.GetPlayRoleHPRate(inRoleID);
  return 0.0f;
}

void ExpeditionManager::GMSetLevel(int inLevel, ErrorCallback inCallback) {
  if (!AccountManager || !AccountManager->HttpManager) {
    if (inCallback) inCallback(&NoRequestLayer());
    return;
  }
  AccountManager->HttpManager->Request(
      "ExpeditionHandler.GMSetLevel", {{Expedition::ExpeditionInfo::LevelKey, inLevel}},
      AccountManager->WhileAlive(
          [this, inLevel, inCallback = std::move(inCallback)](const WWWError* inError, const boost::json::object*) {
            // The reply's body is ignored: the requested level is written once the server reports
            // no error, and nothing is created when no record is held.
            if (!inError && ExpeditionData) ExpeditionData->Info.Level = inLevel;
            if (inCallback) inCallback(inError);
          }));
}

void ExpeditionManager::GMReStartLevel(ErrorCallback inCallback) {
  SendReplacing("ExpeditionHandler.GMReStartLevel", std::move(inCallback));
}

void ExpeditionManager::GMEndGame(ErrorCallback inCallback) {
  SendReplacing("ExpeditionHandler.GMEndLevel", std::move(inCallback));
}

// Serves the GM requests that answer with a whole record. A reply that is empty or does not map
// leaves the old record, and the callback still hears of no error.
void ExpeditionManager::SendReplacing(std::string_view inRoute, ErrorCallback inCallback) {
  if (!AccountManager || !AccountManager->HttpManager) {
    if (inCallback) inCallback(&NoRequestLayer());
    return;
  }
  AccountManager->HttpManager->Request(
      std::string(inRoute), {},
      AccountManager->WhileAlive([this, route = std::string(inRoute), inCallback = std::move(inCallback)](
                                     const WWWError* inError, const boost::json::object* inReply) {
        if (!inError && inReply) {
          if (auto reply = MapReply<Expedition::ExpeditionData>(*inReply, kService, route))
            ExpeditionData = std::move(*reply);
        }
        if (inCallback) inCallback(inError);
      }));
}
