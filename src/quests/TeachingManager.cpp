/*
 * Keeps finished tutorials as bits in the account copy and reports changes to the server. A save
 * changes the local bits first, resends what is waiting in m_Unsaved and then posts itself; a
 * failed post puts its id back into that list, which lives in memory only. The GM requests go the
 * other way and touch the bits in the reply. Both share Send, which reduces a reply to two flags.
 */
#include "quests/TeachingManager.h"

#include "engine/core/Log.h"
#include "foundation/core/BaseBitData.h"
#include "net/HttpManager.h"
#include "quests/model/TeachingStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <algorithm>

namespace {

// Returns a decoded copy: a change counts only once GetBitString has been written back to
// Progress.
BaseBitData Bits(const AccountData& inAccount) {
  BaseBitData bits;
  bits.SetBitString(inAccount.TeachingData.Progress);
  return bits;
}

}  // namespace

TeachingManager::TeachingManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

bool TeachingManager::IsComplated(int32_t inID) const {
  const AccountData* account = AccountManager ? AccountManager->AccountData.get() : nullptr;
  return account && Bits(*account).IsContainIndex(inID);
}

void TeachingManager::Send(std::string_view inRoute, int32_t inID, std::function<void(bool, bool)> inDone) {
  boost::json::object body;
  const AccountData* account = AccountManager->AccountData.get();
  body[AccountManager::IDKey] = account ? account->ID() : std::string();
  body[TeachIDKey] = inID;
  // The reply may come after the caller's view has gone, so the callback captures an owned string.
  const std::string route(inRoute);
  AccountManager->HttpManager->Request(
      route, std::move(body),
      AccountManager->WhileAlive([route, inID, inDone](const WWWError* inError, const boost::json::object* inReply) {
        const bool taken = !inError && inReply;
        if (!taken)
          engine::Log::Warningf("[TeachingManager] {} {} failed: {}", route, inID,
                                inError ? inError->ToString() : std::string("no answer"));
        // An empty object is taken but not answered. Saves go by the first flag, the GM requests
        // by the second.
        inDone(taken, taken && !inReply->empty());
      }));
}

void TeachingManager::Resend() {
  std::vector<int32_t> waiting;
  // The list is emptied before sending because a reply can arrive inside Send and push to
  // m_Unsaved, which would break a loop over it.
  waiting.swap(m_Unsaved);
  for (int32_t id : waiting) {
    Send(SaveTeachingRoute, id, [this, id](bool inTaken, bool) {
      if (!inTaken && std::find(m_Unsaved.begin(), m_Unsaved.end(), id) == m_Unsaved.end()) m_Unsaved.push_back(id);
    });
  }
}

void TeachingManager::SaveTeaching(int32_t inID, std::function<void()> inCallback) {
  if (!AccountManager || !AccountManager->AccountData) {
    if (inCallback) inCallback();
    return;
  }
  // Set before the reply: the tutorial must not run again while the save is
  // out.
  AccountData& account = *AccountManager->AccountData;
  BaseBitData bits = Bits(account);
  bits.SetIndex(inID);
  account.TeachingData.Progress = bits.GetBitString();
  // Older saves go out ahead of this one: with 2 waiting, saving 3 posts 2 and then 3.
  Resend();
  engine::Log::Infof("[TeachingManager] {}: tutorial {}", SaveTeachingRoute, inID);
  Send(SaveTeachingRoute, inID, [this, inID, inCallback](bool inTaken, bool) {
    if (inTaken) {
      engine::Log::Infof("[TeachingManager] {} answered: tutorial {}", SaveTeachingRoute, inID);
      // The id can be waiting even now: if 2 was unsaved and is saved again, a failed resend puts
      // it back just before this post succeeds.
      std::erase(m_Unsaved, inID);
    } else if (std::find(m_Unsaved.begin(), m_Unsaved.end(), inID) == m_Unsaved.end()) {
      m_Unsaved.push_back(inID);
    }
    if (inCallback) inCallback();
  });
}

int32_t TeachingManager::NowProgressID() const {
  const AccountData* account = AccountManager ? AccountManager->AccountData.get() : nullptr;
  BaseBitData bits;
  if (account) bits = Bits(*account);
  // Stops at the first gap: bits 1, 2, 3 and 5 give 3, because 4 is missing. Bit 0 is not looked
  // at.
  for (int32_t i = 1; i <= 99; ++i)
    if (!bits.IsContainIndex(i)) return i - 1;
  return 0;
}

// The match is exact: with a final id of 12, a run of 11 or of 13 is not the end.
bool TeachingManager::IsAllTeachingEnd() const { return NowProgressID() == TeachingStaticData::FinalTeachingID(); }

void TeachingManager::GmSetOneTeaching(int32_t inID, std::function<void()> inCallback) {
  if (!AccountManager || !AccountManager->AccountData) {
    if (inCallback) inCallback();
    return;
  }
  Send(GmSetOneTeachingRoute, inID, [this, inID, inCallback](bool, bool inAnswered) {
    // Fetched again, since the account copy may have been dropped while the request was out.
    AccountData* account = AccountManager->AccountData.get();
    if (inAnswered && account) {
      BaseBitData bits = Bits(*account);
      bits.ResetIndex(inID);
      account->TeachingData.Progress = bits.GetBitString();
    }
    if (inCallback) inCallback();
  });
}

void TeachingManager::GmSetTeaching(int32_t inID, std::function<void()> inCallback) {
  if (!AccountManager || !AccountManager->AccountData) {
    if (inCallback) inCallback();
    return;
  }
  Send(GmSetTeachingRoute, inID, [this, inID, inCallback](bool, bool inAnswered) {
    AccountData* account = AccountManager->AccountData.get();
    if (inAnswered && account) {
      // Starts from an empty set, so finished tutorials above inID are lost: id 3 leaves bits 0 to
      // 3 and drops 7 or 20.
      BaseBitData bits;
      for (int32_t i = 0; i <= inID; ++i) bits.SetIndex(i);
      account->TeachingData.Progress = bits.GetBitString();
    }
    if (inCallback) inCallback();
  });
}
