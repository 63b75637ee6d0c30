#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;
struct ComplatePetQuestResult;
struct ItemData;
struct PetFateData;
struct PetQuest;
struct PetQuestData;
struct PetQuestStaticData;

// The timed pet dispatch quests of one login: the last board the server
// sent, the six dispatch routes ("PetQuestHandler.QueryQuest",
// "DispatchQuest", "CancelDispatchQuest", "ComplateQuest",
// "ComplateQuest_Fast", "ResetQuest"), the board's display order, the
// lobby's reminder and the success estimate of a choice of pets.
//
// Every callback runs exactly once while the account root lives, also on
// failure; a failed request changes neither the board, the inventory nor
// the diamonds.
//
// Owned by the account root it is made with. Main thread only.
class PetQuestManager {
 public:
  using BoardCallback = std::function<void(std::shared_ptr<::PetQuest>)>;

  static constexpr std::string_view QuestIDKey = "QuestID";
  // Keys of PetQuest.WeightAddition.
  static constexpr std::string_view WeightAdditionLevel_3 = "3";
  static constexpr std::string_view WeightAdditionLevel_4 = "4";
  static constexpr std::string_view WeightAdditionLevel_5 = "5";
  // Most pets one quest takes.
  static constexpr int32_t DispatchPetCountMax = 4;
  static constexpr std::string_view ActivityPetQuestGroup = "99";
  // The dispatch routes' error ids.
  static constexpr std::string_view DataError = "Data Error";
  static constexpr std::string_view Complate_TimeError = "Not Time's UP Error";
  static constexpr std::string_view DispatchError_Max = "DispatchError_Max";
  static constexpr std::string_view DispatchError_QuestProcessing = "DispatchError_QuestProcessing";
  static constexpr std::string_view DispatchError_PetNotEnough = "DispatchError_PetNotEnough";
  static constexpr std::string_view DispatchError_PetDispatching = "DispatchError_PetDispatching";
  static constexpr std::string_view DispatchError_PetMagicNotEnough = "DispatchError_PetMagicNotEnough";

  explicit PetQuestManager(::AccountManager* inAccountManager);
  virtual ~PetQuestManager() = default;

  ::AccountManager* AccountManager = nullptr;
  ::AccountData* AccountData() const;

  // The cached board; null until the first answer that carries one.
  const std::shared_ptr<::PetQuest>& PetQuest() const { return _PetQuest; }
  // Stores and sorts the board; null clears the cache, so the next query
  // asks the server again.
  void PetQuest(std::shared_ptr<::PetQuest> inPetQuest);

  // The board: the cached one at once, without a request, else the
  // server's. Null on failure.
  void QueryQuest(BoardCallback inCallback);
  // Sends the pets (unique ids, in choice order) on the quest. The callback
  // gets nothing, after success and failure alike: the board tells.
  void DispatchQuest(const std::string& inQuestID, const std::vector<std::string>& inPetIDs,
                     std::function<void()> inCallback);
  // Calls the pets back. The callback gets the quest on the new board, or
  // null (also when the board no longer holds it).
  void CancelDispatchQuest(const std::string& inQuestID, std::function<void(std::shared_ptr<PetQuestData>)> inCallback);
  // Collects a finished quest, or finishes one at once for diamonds. The
  // callback gets the result, or null.
  void ComplateQuest(const std::string& inQuestID, std::function<void(const ComplatePetQuestResult*)> inCallback);
  void ComplateQuest_Fast(const std::string& inQuestID, std::function<void(const ComplatePetQuestResult*)> inCallback);
  // A new board for PetQuestResetGold diamonds. The callback gets it, or null.
  void ResetQuest(BoardCallback inCallback);

  // A collection's answer into the account: board, rewards, pets, quest
  // progress and the diamonds it took.
  void ProcessComplatePetQuestResult(ComplatePetQuestResult& inResult);
  // Quests with pets out first, latest return first; then the waiting ones
  // by their row's SortValue and then Level, larger first (quests without a
  // row last).
  void SortQuest();

  // A dispatch needs the player: a quest is finished, or one waits while
  // some owned pet is not out.
  virtual bool DispatchRemindCheck() const;

  // The success estimate of the pets for the quest, a fraction that may
  // pass 1; 0 without a quest row.
  static float QuestSuccessRateByPet(const PetQuestStaticData* inPetQuestStaticData, const PetFateData& inPetFateData,
                                     const std::vector<const ItemData*>& inDispatchPets);

 private:
  void Complate(std::string_view inRoute, const std::string& inQuestID,
                std::function<void(const ComplatePetQuestResult*)> inCallback);

  std::shared_ptr<::PetQuest> _PetQuest;
};
