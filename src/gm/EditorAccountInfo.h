#pragma once

#include <boost/describe.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Account {

class EditorAccountInfoContainer;

// One remembered test account of the editor: which server it lives on and
// its id there.
//
// Main thread only.
class EditorAccountInfo {
 public:
  std::string XID;
  std::string ServerURL;
  std::string DBID;
  std::string Name;

  // The file name kept for the list; nothing in this build reads or writes it.
  static constexpr std::string_view AllAccountFile = "AllAccount.txt";
  static EditorAccountInfoContainer& AllAccountContainer();

  // The entries of that server address, in list order.
  static std::vector<std::shared_ptr<EditorAccountInfo>> GetAccountInfoMap(std::string_view inServerURL);
  // The index of the first entry with that account id; 0 when none.
  static int GetNowIndex(std::string_view savedID, const std::vector<std::shared_ptr<EditorAccountInfo>>& inAccounts);
  // Remembers the account unless its id is known already. An entry left
  // without an id is filled in place rather than listed twice.
  static void InsertAccount(std::string_view inXID, std::string_view inDBID, std::string_view inServerURL);
  static void OnInit() {}
  static void SaveAll() {}
  static void Clear(std::string_view /*inServerURL*/) {}

  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(EditorAccountInfo, (), (XID, ServerURL, DBID, Name))

class EditorAccountInfoContainer {
 public:
  std::vector<std::shared_ptr<EditorAccountInfo>> Infos;

  // Appends unless an entry of the same server id, address and account id
  // is listed.
  void AddAccount(std::shared_ptr<EditorAccountInfo> inEditorAccountInfo);
  // The current account's entry, named after the account; a new one made
  // from the device's saved ids when none is listed.
  std::shared_ptr<EditorAccountInfo> AddAccount();
  // The first entry with the device's saved account id, or null.
  std::shared_ptr<EditorAccountInfo> GetNowAccount() const;
  // One entry per server id and address: the given entry takes the place
  // of the listed one of its pair (or joins the list). True when the list
  // changed; false when the given entry already was the listed one.
  bool AddUnitAccount(std::shared_ptr<EditorAccountInfo> inEditorAccountInfo);
};

}  // namespace Account
