#pragma once

#include "foundation/core/HookRegistry.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

class AccountManager;
struct AccountData;
struct AccountInfoList;
struct LoginInfo;
class HttpClient;

// A headless test client for harnesses outside the game: its own account
// root talking to a game server through the synchronous HTTP client, to
// create or sign in accounts and shape them with GM commands. Nothing in
// the game itself makes one. Every operation returns once the client's
// request has been answered; results come through the callbacks.
//
// Several clients may be built at once on several threads: the design
// tables and the short-key map are set up once per process under InitLock.
// One client is used by one thread at a time. The client keeps the HTTP
// client's certificate checks and logs neither sessions nor cookies.
class AccountTetsHelper {
 public:
  // Set by a harness to give a server address its own client; a null
  // answer (or no factory) falls back to a new HttpClient.
  static inline std::function<std::shared_ptr<HttpClient>(const std::string& inURL)> HttpClientFactory;

  // The process-wide set-up steps, replaceable by tests that count them.
  struct InitSteps {
    std::function<bool()> IsTableLoadStarted;
    std::function<void()> StartTableLoad;
    std::function<bool()> HasJsonKeys;
    std::function<void()> InitJsonKey;
  };
  static InitSteps& Steps();
  static void ResetStepsForTests();

  // `inURL` is the game server's host and port, without a scheme.
  explicit AccountTetsHelper(const std::string& inURL);
  ~AccountTetsHelper();

  std::unique_ptr<::AccountManager> AccountManager;
  ::AccountData* AccountData() const;
  const std::shared_ptr<HttpClient>& Client() const { return m_Client; }

  // The short keys of "StaticData/JsonKey" for the JSON mapper.
  static void InitJsonKey();

  // A new account on that server; the outcome goes to the standard output.
  void CreateNewAccount(const std::string& inDBID);
  void CreateNewAccount(const LoginInfo& inLoginInfo, std::function<void(const AccountInfoList*)> inCallback);
  // Signs the current account in again as a new session.
  void RequeryAccount();

  void GMAddMoney(int theMoney);
  void GMAddGold(int theMoney);
  void GMSetEnergy(int theValue);
  void GMAddItem(const std::string& inStaticID, int inCount);
  void SetAllEquipItemToLevel(int inLevel);
  void SetAllEquipItemToMaxLevel();
  // Ages the account by that many hours; signs in again whatever the answer
  // and then reports whether the server took it.
  void GMSetAccountCreateTime(int inHour, std::function<void(bool)> inCallback);
  void GMAddPoint(int /*inPotential*/, int /*inSoul*/) {}

 private:
  static std::mutex InitLock;
  std::shared_ptr<HttpClient> m_Client;
};
// Set by harnesses only; the game never installs it.
GAME_TEST_SEAM(AccountTetsHelper, HttpClientFactory);
