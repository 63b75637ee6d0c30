/*
 * Keeps the remembered test accounts in one process-wide list and finds or adds entries by account
 * id, server address and server id. GetAccountInfoMap and InsertAccount work on the list that
 * AllAccountContainer hands out, while the container's methods work on their own Infos. Entries
 * are shared pointers, so a lookup returns the listed object itself and a change to it shows in
 * the list. The searches skip null entries.
 */
#include "gm/EditorAccountInfo.h"

#include "app/GameControl.h"
#include "net/NetworkSetting.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <algorithm>

namespace Account {

namespace {

std::string CurrentName() {
  if (GameControl::IsNotInit_ForBot()) return {};
  const ::AccountManager* root = GameControl::Instance()->AccountManager.get();
  if (!root || !root->AccountData || !root->AccountData->Info) return {};
  return root->AccountData->Info->Name;
}

}  // namespace

EditorAccountInfoContainer& EditorAccountInfo::AllAccountContainer() {
  static EditorAccountInfoContainer container;
  return container;
}

std::vector<std::shared_ptr<EditorAccountInfo>> EditorAccountInfo::GetAccountInfoMap(std::string_view inServerURL) {
  std::vector<std::shared_ptr<EditorAccountInfo>> found;
  for (const auto& info : AllAccountContainer().Infos)
    if (info && info->ServerURL == inServerURL) found.push_back(info);
  return found;
}

int EditorAccountInfo::GetNowIndex(std::string_view savedID,
                                   const std::vector<std::shared_ptr<EditorAccountInfo>>& inAccounts) {
  for (size_t i = 0; i < inAccounts.size(); ++i)
    if (inAccounts[i] && inAccounts[i]->XID == savedID) return static_cast<int>(i);
  // A miss gives the same 0 as a match on the first entry, and so does an empty list, so check the
  // size before indexing with it.
  return 0;
}

void EditorAccountInfo::InsertAccount(std::string_view inXID, std::string_view inDBID, std::string_view inServerURL) {
  std::vector<std::shared_ptr<EditorAccountInfo>>& infos = AllAccountContainer().Infos;
  // A known id leaves its entry untouched, even when the server id or address passed in differs.
  // An empty inXID matches a blank entry here and returns too.
  if (std::any_of(infos.begin(), infos.end(), [&](const auto& info) { return info && info->XID == inXID; })) return;
  auto blank = std::find_if(infos.begin(), infos.end(), [](const auto& info) { return info && info->XID.empty(); });
  // A blank entry is already listed: filling it is enough, so the list
  // never holds the same entry twice.
  std::shared_ptr<EditorAccountInfo> entry = blank != infos.end() ? *blank : std::make_shared<EditorAccountInfo>();
  // Name is not set: a filled blank keeps the one it had, and a new entry starts with an empty
  // one.
  entry->DBID = inDBID;
  entry->ServerURL = inServerURL;
  entry->XID = inXID;
  if (blank == infos.end()) infos.push_back(std::move(entry));
}

std::string EditorAccountInfo::ToString() const { return ServerURL + "_" + DBID + "_" + Name + "_" + XID; }

void EditorAccountInfoContainer::AddAccount(std::shared_ptr<EditorAccountInfo> inEditorAccountInfo) {
  if (!inEditorAccountInfo) return;
  const bool listed = std::any_of(Infos.begin(), Infos.end(), [&](const auto& info) {
    return info && info->DBID == inEditorAccountInfo->DBID && info->ServerURL == inEditorAccountInfo->ServerURL &&
           info->XID == inEditorAccountInfo->XID;
  });
  if (!listed) Infos.push_back(std::move(inEditorAccountInfo));
}

std::shared_ptr<EditorAccountInfo> EditorAccountInfoContainer::AddAccount() {
  if (std::shared_ptr<EditorAccountInfo> now = GetNowAccount()) {
    // Only the name is refreshed; the server id and address stay as they were listed.
    now->Name = CurrentName();
    return now;
  }
  auto entry = std::make_shared<EditorAccountInfo>();
  entry->DBID = GameControl::SavedDBID();
  entry->XID = GameControl::SavedID();
  entry->ServerURL = NetworkSetting::Instance().IP;
  entry->Name = CurrentName();
  Infos.push_back(entry);
  return entry;
}

std::shared_ptr<EditorAccountInfo> EditorAccountInfoContainer::GetNowAccount() const {
  const std::string saved = GameControl::SavedID();
  for (const auto& info : Infos)
    if (info && info->XID == saved) return info;
  return nullptr;
}

bool EditorAccountInfoContainer::AddUnitAccount(std::shared_ptr<EditorAccountInfo> inEditorAccountInfo) {
  if (!inEditorAccountInfo) return false;
  // The account id is left out of the match, so a new account on the same server pair replaces the
  // old entry.
  auto same = std::find_if(Infos.begin(), Infos.end(), [&](const auto& info) {
    return info && info->DBID == inEditorAccountInfo->DBID && info->ServerURL == inEditorAccountInfo->ServerURL;
  });
  if (same == Infos.end()) {
    Infos.push_back(std::move(inEditorAccountInfo));
    return true;
  }
  // This compares pointers, not fields: another object with equal contents still replaces the
  // listed one and returns true.
  if (*same == inEditorAccountInfo) return false;
  *same = std::move(inEditorAccountInfo);
  return true;
}

}  // namespace Account
