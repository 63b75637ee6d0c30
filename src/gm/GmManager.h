#pragma once

#include <functional>
#include <string>
#include <vector>

class AccountManager;
struct AccountData;
class AccountInfo;
struct ItemData;
struct LoginBulletinData;
struct QuestData;
class RoleData;

// The GM console's requests that no feature manager sends itself. Each is one
// request; the reply is applied to the account copy where the command has a
// local effect, then the caller hears the result once. The server alone
// decides whether the account may use them.
//
// Owned by the account root it is made with. Main thread only.
class GmManager {
 public:
  using Done = std::function<void(bool)>;

  explicit GmManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  ::AccountData* AccountData() const;

  // True only when the server granted at least one pet.
  void GmGetAllPet(Done inCallback);
  // Reports true once the follow-up login answered, whatever it answered.
  void GmOpenAllRole(Done inCallback);
  void GmGetAllPetAndSetFullFeel(Done inCallback);
  void GmSetTouchHead(Done inCallback);
  void GmSetRoleData(const RoleData& inRole, std::function<void()> inCallback);
  void GmSetItemData(const ItemData& inItem, std::function<void()> inCallback);
  // The callback gets the granted items, or null on failure.
  void GmTestDrop(const std::string& inDropIDs, std::function<void(const std::vector<ItemData>*)> inCallback);
  void GmTestSystemMsg(const std::string& inMessage);
  void GmResetShop(Done inCallback);
  void GMResetCustomStore(Done inCallback);
  void GmPassUnlimitedTower(int inLayer, std::function<void()> inCallback);
  void GMAddPetFeel(const std::string& inPetID, int inFeel, Done inCallback);
  void GMSetPetQuestComplate(Done inCallback);
  // Leaves one quest of the id: the new one, last.
  void GMCreateQuest(int inQuestID, std::function<void(const QuestData*)> inCallback);
  void GMGetAccount(std::function<void(const AccountInfo*)> inCallback);
  void GMGetBulletin(std::function<void(const LoginBulletinData*)> inCallback);
  void GMResetCarnival(Done inCallback);

 private:
  std::string AID() const;
};
