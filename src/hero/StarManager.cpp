/*
 * Sends the star chart's three requests and applies their replies to the account's chart. Each
 * request passes through one wrapper that shows the overlay, hides it on the reply and then runs
 * the handler if the account root still lives. Handlers look up the account copy again when the
 * reply comes, since it may have gone in the meantime. A query swaps the whole chart, an unlock
 * changes points and nodes in place, and a grant only reports whether it was accepted.
 */
#include "hero/StarManager.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/JsonSerializer.h"
#include "hero/model/StarData.h"
#include "hero/model/StarInfo.h"
#include "hero/model/StarStaticData.h"
#include "net/ConnectionUI.h"
#include "startup/AccountManager.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// The reply's star points: a number, or a number in text form; 0 when the
// key is missing or holds anything else.
int NowDKPOf(const boost::json::object& inReply) {
  auto it = inReply.find(StarManager::NowDKPKey);
  if (it == inReply.end()) return 0;
  const boost::json::value& value = it->value();
  // Whole numbers are pinned to the int range before the cast instead of losing their high bits:
  // 3000000000 becomes 2147483647.
  if (value.is_int64())
    return static_cast<int>(
        std::clamp<int64_t>(value.get_int64(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  if (value.is_uint64())
    return static_cast<int>(std::min<uint64_t>(value.get_uint64(), std::numeric_limits<int>::max()));
  // The fraction is cut off, so 12.9 gives 12. Infinity and NaN must not reach the cast, whose
  // result would be undefined; they fall through to the log line and 0.
  if (value.is_double() && std::isfinite(value.get_double()))
    return static_cast<int>(std::clamp(std::trunc(value.get_double()), double{std::numeric_limits<int>::min()},
                                       double{std::numeric_limits<int>::max()}));
  int32_t number = 0;
  if (const boost::json::string* text = value.if_string(); text && DataTable::TryParseInt32(*text, number))
    return number;
  engine::Log::Errorf("[StarManager] StarHandler.StarUpgrade: \"{}\" is not a number: {}", StarManager::NowDKPKey,
                      boost::json::serialize(value));
  return 0;
}

// The overlay goes when the reply arrives, whatever happens to the account
// root; the handler runs only while the root lives.
RequestCallback UnderOverlay(const AccountManager& inRoot, RequestCallback inHandler) {
  // This runs while the request's arguments are being built, so the overlay is up before the
  // request is made. Hide sits outside the WhileAlive guard and before the handler, so an overlay
  // shown by a follow-up request comes after it.
  ConnectionUI::Show();
  return
      [answer = inRoot.WhileAlive(std::move(inHandler))](const WWWError* inError, const boost::json::object* inReply) {
        ConnectionUI::Hide();
        answer(inError, inReply);
      };
}

}  // namespace

StarManager::StarManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

// The pointer leads into the account copy and is only good while that copy lives, so fetch it
// again after a wait.
StarInfo* StarManager::StarInfo() const {
  return AccountManager->AccountData ? &AccountManager->AccountData->StarInfo : nullptr;
}

void StarManager::QueryStarInfo(std::function<void(bool)> inCallback) {
  static constexpr std::string_view kRoute = "StarHandler.QueryStarInfo";
  boost::json::object body;
  body[AccountManager::IDKey] = AccountManager->AccountData ? AccountManager->AccountData->ID() : std::string();
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      UnderOverlay(*AccountManager, [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        bool ok = false;
        // The answer is read into a separate chart and moved over only when it maps, so a
        // malformed one leaves the old chart whole. The callback then gets false.
        if (!inError && inReply && AccountManager->AccountData) {
          JsonResult<::StarInfo> chart = JsonSerializer::s_JsonSerializer.Deserialize<::StarInfo>(*inReply);
          if (chart) {
            AccountManager->AccountData->StarInfo = std::move(chart).value();
            ok = true;
          } else {
            engine::Log::Errorf("[StarManager] {}: the answer does not map: {}", kRoute, chart.error().ToString());
          }
        }
        if (inCallback) inCallback(ok);
      }));
}

void StarManager::StarUpgrade(const StarData& inStarData, std::function<void(const std::string&)> inCallback) {
  boost::json::object body;
  body[AccountManager::IDKey] = AccountManager->AccountData ? AccountManager->AccountData->ID() : std::string();
  body[StarIDKey] = inStarData.StarID;
  body[RoleTypeKey] = inStarData.RoleID;
  AccountManager->HttpManager->Request(
      "StarHandler.StarUpgrade", std::move(body),
      UnderOverlay(*AccountManager,
                   [this, node = inStarData, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                     ::StarInfo* chart = StarInfo();
                     if (inError || !inReply || !chart) {
                       if (inCallback) inCallback(std::string(UpgradeErrorKey));
                       return;
                     }
                     // The total is taken from the reply, never computed from the node's price: 40
                     // points and a NowDKP of 30 give 30, and a reply without the key gives 0.
                     chart->DKP = NowDKPOf(*inReply);
                     // The node is saved before the page is tested, because IsCanOpenLastStar has
                     // to see it open. With nodes 1 and 2 open, saving 3 completes the page and
                     // the closing node 4 follows. A node without a table row skips that step.
                     chart->SaveData(node.RoleID, &node);
                     // The closing node costs nothing: it opens with the last of its page.
                     const StarData* row = StarStaticData::GetStarData(node.RoleID, node.StarID);
                     if (row && chart->IsCanOpenLastStar(row))
                       chart->SaveData(node.RoleID, chart->GetLastStarData(row));
                     if (inCallback) inCallback(std::string());
                   }));
}

void StarManager::GM_SetStarDKP(int inAddDKP, std::function<void(bool)> inCallback) {
  boost::json::object body;
  body[AccountManager::IDKey] = AccountManager->AccountData ? AccountManager->AccountData->ID() : std::string();
  body[::StarInfo::DKPKey] = inAddDKP;
  AccountManager->HttpManager->Request(
      "StarHandler.GM_SetStarDKP", std::move(body),
      UnderOverlay(*AccountManager, [inCallback](const WWWError* inError, const boost::json::object* inReply) {
        // True means only that a reply came without an error; the local points stay as they are
        // until a later query or unlock brings a new total.
        if (inCallback) inCallback(!inError && inReply);
      }));
}
