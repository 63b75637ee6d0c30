#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class AccountManager;

// The saved tutorial progress of one login: the account copy's TeachingData
// bits, decoded afresh by every query. A save sets the bit at once and
// tells the server; a save the server did not take is sent again before the
// next one, so a lost reply does not leave the tutorial unsaved on the server.
//
// Owned by the account root it is made with. Main thread only; every
// callback runs exactly once.
class TeachingManager {
 public:
  static constexpr std::string_view SaveTeachingRoute = "TeachingHandler.SaveTeaching";
  static constexpr std::string_view GmSetOneTeachingRoute = "TeachingHandler.GmSetOneTeaching";
  static constexpr std::string_view GmSetTeachingRoute = "TeachingHandler.GmSetTeaching";
  static constexpr std::string_view TeachIDKey = "TeachID";

  explicit TeachingManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // False without an account copy.
  bool IsComplated(int32_t inID) const;
  // Marks the tutorial finished at once and sends it; the callback runs
  // with the reply, taken or not.
  void SaveTeaching(int32_t inID, std::function<void()> inCallback);
  // The unbroken run of finished tutorials from 1; 0 when 1 to 99 are all
  // finished, as when 1 is not.
  int32_t NowProgressID() const;
  bool IsAllTeachingEnd() const;

  // The GM console's rewrites: clear one tutorial, or finish 0 to the id
  // and nothing else. The bits change only once the server has answered
  // with a body (an empty answer is no answer).
  void GmSetOneTeaching(int32_t inID, std::function<void()> inCallback);
  void GmSetTeaching(int32_t inID, std::function<void()> inCallback);

  // Saves the server has not taken yet, in the order they were made.
  const std::vector<int32_t>& UnsavedIDs() const { return m_Unsaved; }

 private:
  // inDone(taken: no error and an answer, answered: an answer with a body).
  void Send(std::string_view inRoute, int32_t inID, std::function<void(bool, bool)> inDone);
  void Resend();

  std::vector<int32_t> m_Unsaved;
};
