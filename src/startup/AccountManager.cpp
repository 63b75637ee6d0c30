#include "startup/AccountManager.h"

#include "foundation/app/AppServices.h"
#include "foundation/app/GameControl.h"
#include "foundation/core/JsonSerializer.h"
#include "engine/core/Log.h"

#include <array>
#include <cmath>

namespace {
constexpr std::array<std::string_view, 4> kStepNames = {"OpenApp", "PlayCG", "HotPatch", "Logined"};

std::string DeviceUniqueIdentifier() {
  auto& device = AppServices::Current().Device;
  return device.DeviceUniqueIdentifier ? device.DeviceUniqueIdentifier() : std::string("headless-desktop");
}
}  // namespace

AccountManager::AccountManager() : HttpManager(std::make_unique<::HttpManager>()) {
  HttpManager->HttpClient = DefaultHttpClient;
}

const GamePatchInfo* GamePatchList::GetVersionData(std::string_view inVersion) const {
  for (const GamePatchInfo& info : List)
    if (info.Version == inVersion) return &info;
  return nullptr;
}

std::string_view AccountManager::LoginStepName(LoginStep inStep) {
  const auto index = static_cast<std::size_t>(inStep);
  return index < kStepNames.size() ? kStepNames[index] : std::string_view();
}

int AccountManager::GetGetStepIndex(std::string_view inStepName) {
  for (std::size_t i = 0; i < kStepNames.size(); ++i)
    if (kStepNames[i] == inStepName) return static_cast<int>(i);
  return -1;
}

void AccountManager::LoginProcessRecord(LoginStep inStep, std::function<void()> inCallback) {
  boost::json::object body;
  body["DeviceID"] = DeviceUniqueIdentifier();
  body["LoginStep"] = std::string(LoginStepName(inStep));
  HttpManager->Request("AccountHandler.LoginLog", std::move(body),
                       [inCallback](const WWWError*, const boost::json::object*) {
                         if (inCallback) inCallback();
                       });
}

void AccountManager::SendDataAnalysis() {
  if (GameControl::IsNotInit_ForBot() || !GameControl::DataAnalysis) return;
  ::DataAnalysis& record = *GameControl::DataAnalysis;
  const int played = static_cast<int>(std::trunc(GameTime));
  record.AddPlayTime = played - ElapsedTime;
  ElapsedTime = played;
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(record);
  body[std::string(AIDKey)] = AccountData && AccountData->Info ? AccountData->Info->_id : std::string();
  HttpManager->Request("AccountHandler.DataAnalysis", std::move(body), nullptr);
  // Cleared at once: a lost report only loses its counts, it never sends them twice.
  record.QuestUICount.Clear();
}
