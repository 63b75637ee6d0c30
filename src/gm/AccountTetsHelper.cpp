/*
 * Runs an account root outside the game and sends its logins and GM commands through one HTTP
 * client. The constructor first makes sure the process-wide tables and JSON keys are set up, then
 * builds the client and hands it to the account root's HTTP manager, which has to happen before
 * any request. Most methods forward to the account or item manager held there, while the equipment
 * methods first gather what to send from the current inventory. Ageing an account ends in a new
 * sign-in, so the local data is replaced as well.
 */
#include "gm/AccountTetsHelper.h"

#include "engine/assets/Resources.h"
#include "foundation/core/JsonSerializer.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "net/HttpClient.h"
#include "net/HttpManager.h"
#include "net/WWWManager.h"
#include "startup/AccountManager.h"
#include "startup/AccountRequest.h"
#include "startup/model/AccountData.h"
#include "startup/model/LoginInfo.h"
#include "tables/StaticDataControl.h"

#include <iostream>
#include <optional>
#include <utility>
#include <vector>

std::mutex AccountTetsHelper::InitLock;

namespace {

// Two pairs of a test and the step it guards. The key test looks at the map itself, so if the key
// text could not be loaded and the map stayed empty, the next client tries again.
AccountTetsHelper::InitSteps DefaultSteps() {
  return {
      [] { return StaticDataControl::IsLoading; },
      [] { StaticDataControl::InitAllStaticData(false); },
      [] { return !JsonSerializer::s_FieldNameToKeyMap.empty(); },
      [] { AccountTetsHelper::InitJsonKey(); },
  };
}

}  // namespace

// Returns the one set shared by the process, so assigning through it changes what later
// constructors run. The assignment takes no lock: replace the steps before clients are built on
// other threads.
AccountTetsHelper::InitSteps& AccountTetsHelper::Steps() {
  static InitSteps steps = DefaultSteps();
  return steps;
}

void AccountTetsHelper::ResetStepsForTests() { Steps() = DefaultSteps(); }

AccountTetsHelper::AccountTetsHelper(const std::string& inURL) : AccountManager(std::make_unique<::AccountManager>()) {
  {
    // Test and step stay under one lock. Otherwise two constructors could both find the work not
    // begun and both begin it.
    std::lock_guard lock(InitLock);
    InitSteps& steps = Steps();
    if (!steps.IsTableLoadStarted()) steps.StartTableLoad();
    if (!steps.HasJsonKeys()) steps.InitJsonKey();
  }
  if (HttpClientFactory) m_Client = HttpClientFactory(inURL);
  if (!m_Client) m_Client = std::make_shared<HttpClient>(inURL);
  // The manager shares the object that Client() returns, so a harness holding its own client sees
  // the requests made through the manager.
  AccountManager->HttpManager->HttpClient = m_Client;
}

// Defined here because the header only declares the account manager, and unique_ptr needs the full
// type to delete it.
AccountTetsHelper::~AccountTetsHelper() = default;

::AccountData* AccountTetsHelper::AccountData() const { return AccountManager->AccountData.get(); }

void AccountTetsHelper::InitJsonKey() {
  if (std::optional<std::string> text = engine::Resources::LoadText("StaticData/JsonKey"))
    JsonSerializer::ReadMatchString(*text);
}

void AccountTetsHelper::CreateNewAccount(const std::string& inDBID) {
  LoginInfo blank;
  blank.AID.clear();
  blank.DBID = inDBID;
  AccountManager->Login(blank, [this](const WWWError* inError, const AccountInfoList*) {
    // A failed reply's text can carry a session id.
    if (inError) std::cout << WWWManager::Redact(inError->ToString()) << std::endl;
    if (const ::AccountData* data = AccountData(); data && data->Info)
      std::cout << "取得帳號OK:" << data->Info->ID() << std::endl;
  });
}

void AccountTetsHelper::CreateNewAccount(const LoginInfo& inLoginInfo,
                                         std::function<void(const AccountInfoList*)> inCallback) {
  AccountManager->Login(inLoginInfo, [inCallback = std::move(inCallback)](const WWWError* inError,
                                                                          const AccountInfoList* inList) {
    // A failure reaches the caller as a null list; the error itself is not passed on. An empty
    // callback is accepted.
    if (inCallback) inCallback(inError ? nullptr : inList);
  });
}

void AccountTetsHelper::RequeryAccount() {
  // Takes the data out, so the client holds no account while it signs in, yet keeps it alive until
  // the LoginInfo has been made from its Info. Without Info the method stops here with the account
  // cleared.
  std::shared_ptr<::AccountData> old = std::move(AccountManager->AccountData);
  AccountManager->AccountData.reset();
  if (!old || !old->Info) return;
  AccountManager->Login(LoginInfo(*old->Info), nullptr);
}

void AccountTetsHelper::GMAddMoney(int theMoney) { AccountManager->GMAddMoney(theMoney); }

// The callback ignores the error, so a refusal is not reported to the caller.
void AccountTetsHelper::GMAddGold(int theMoney) { AccountManager->GMAddGold(theMoney, [](const WWWError*) {}); }

void AccountTetsHelper::GMSetEnergy(int theValue) { AccountManager->GMSetEnergy(theValue); }

void AccountTetsHelper::GMAddItem(const std::string& inStaticID, int inCount) {
  if (AccountManager->ItemManager) AccountManager->ItemManager->GMAddItem(inStaticID, inCount, nullptr);
}

void AccountTetsHelper::SetAllEquipItemToLevel(int inLevel) {
  ::AccountData* data = AccountData();
  if (!data || !AccountManager->ItemManager) return;
  // The ids first: each reply may change the inventory.
  std::vector<std::string> ids;
  for (const ItemData& item : data->Items)
    if (const ItemStaticData* row = item.ItemStaticData(); row && row->IsEquipType()) ids.push_back(item.StaticID());
  // One request goes out per equipment item, so two items with the same static id send it twice.
  // The account data is not touched from here on, as a reply may have changed it.
  for (const std::string& id : ids) AccountManager->ItemManager->GMSetItemLv(id, inLevel, nullptr);
}

void AccountTetsHelper::SetAllEquipItemToMaxLevel() {
  ::AccountData* data = AccountData();
  if (!data || !AccountManager->ItemManager) return;
  std::vector<std::pair<std::string, int>> levels;
  // Each item's own maximum is worked out in the same pass as its id, before the first request can
  // alter the inventory.
  for (const ItemData& item : data->Items)
    if (const ItemStaticData* row = item.ItemStaticData(); row && row->IsEquipType())
      levels.emplace_back(item.StaticID(), item.GetMaxLevel(data->VersionControlInfo));
  for (const auto& [id, level] : levels) AccountManager->ItemManager->GMSetItemLv(id, level, nullptr);
}

void AccountTetsHelper::GMSetAccountCreateTime(int inHour, std::function<void(bool)> inCallback) {
  boost::json::object body;
  body["AddHour"] = inHour;
  const ::AccountData* data = AccountData();
  // With nobody signed in the id is empty and the request is still sent.
  body[::AccountManager::AIDKey] = data && data->Info ? data->Info->ID() : std::string();
  RequestDone(AccountManager.get(), "GMHandler.GMSetAccountCreateTime", std::move(body),
              [this, inCallback = std::move(inCallback)](const WWWError* inError) {
                // Signing in comes before the callback, so the caller finds the account data as
                // the new login left it.
                RequeryAccount();
                if (inCallback) inCallback(inError == nullptr);
              });
}
