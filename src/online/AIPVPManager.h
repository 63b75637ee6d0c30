#pragma once

#include "net/WWWError.h"
#include "online/model/AIPVPRecords.h"

#include <boost/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class AccountManager;

// The asynchronous AI battles of one login: the "AIPVPHandler" requests and
// the latest replies. The server decides every duel; the client keeps its
// script (LastAIFightData) for the replay.
//
// Every request with a callback calls it exactly once: (null, the record
// now held) on success, (the error, null) on a failure or an empty reply,
// which leaves the records as they were. The record passed lives as long as
// the manager holds it.
//
// Owned by the account root it is made with; answers after the root has gone
// are dropped. Main thread only.
class AIPVPManager {
 public:
  template <class T>
  using Callback = std::function<void(const WWWError* inError, const T* inRecord)>;

  // The server's error id of a missing opponent; nothing compares with it.
  static constexpr std::string_view NoEnemyError = "NoEnemyError";
  // The error id of a reset asked too soon.
  static constexpr std::string_view ResetNoFastError = "Cant Reset in Time";
  // Heroes placed in an order.
  static constexpr int PVPFightCount = 3;
  static constexpr std::string_view MailRewardID = "13";
  // The entry ticket, one per challenge; the one-against-one mode spends the
  // same item.
  static constexpr std::string_view EnterItemID = "70";

  explicit AIPVPManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  std::optional<AIPVP::AIFightData> LastAIFightData;
  std::optional<AIPVP::AIPVPOrder> AIPVPOrder;
  std::optional<AIPVP::AIPVPRecordContainer> AIPVPRecordContainer;
  std::optional<AIPVP::AIPVPEnemyInfo> AIPVPEnemyInfo;

  void QueryEnemys(Callback<AIPVP::AIPVPEnemyInfo> inCallback);
  void ResetEnemys(Callback<AIPVP::AIPVPEnemyInfo> inCallback);
  void GetOrder(Callback<AIPVP::AIPVPOrder> inCallback);
  void SetOrder(const AIPVP::AIPVPOrder& inOrder);
  void QueryAIPVPRecord(Callback<AIPVP::AIPVPRecordContainer> inCallback);
  // The break reward due: its items go to the inventory and the ladder
  // numbers to AIPVPEnemyInfo; when they start a new step (no reward taken)
  // the opponents are fetched again before the callback.
  void GetExtraReward(Callback<AIPVP::AIPVPExtraRewardData> inCallback);
  // A challenge of the opponent (its account id) with the attacking order.
  // On success the script is kept, its rewards go to the inventory and one
  // entry ticket leaves the held count. On a failure the opponents are
  // fetched again before the callback gets the fight's error.
  void AIPVPFight(const std::string& inEnemyID, const AIPVP::AIPVPOrder& inOrder,
                  Callback<AIPVP::AIFightData> inCallback);
  // Sent as given; only the server can allow it. The reply is ignored.
  void GM_SetNowFightValue(int inFightValue, Callback<void> inCallback = nullptr);

 private:
  template <class T>
  void QueryInto(std::string_view inRoute, boost::json::object inData, std::optional<T>& ioHeld,
                 Callback<T> inCallback);
  void Send(std::string_view inRoute, boost::json::object inData, RequestCallback inHandler);
};
