/*
 * Holds the server addresses in one lazily loaded object and lets a JSON redirection overwrite
 * them. Instance fills the object from the settings asset or the defaults, ApplyRedirectionFile
 * passes the file's text to ApplyRedirection, and the URL methods build their result from the
 * current values on each call.
 */
#include "net/NetworkSetting.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/UrlGuard.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace {

std::unique_ptr<NetworkSetting>& Loaded() {
  static std::unique_ptr<NetworkSetting> settings;
  return settings;
}

}  // namespace

NetworkSetting& NetworkSetting::Instance() {
  std::unique_ptr<NetworkSetting>& settings = Loaded();
  if (!settings) {
    settings = std::make_unique<NetworkSetting>(
        engine::Resources::LoadSettings<NetworkSetting>("NetworkSetting").value_or(NetworkSetting{}));
  }
  return *settings;
}

// References handed out by Instance dangle after this.
void NetworkSetting::ResetForTests() { Loaded().reset(); }

std::string NetworkSetting::PatchURL() const { return PatchIP + "/" + PatchAndroidPath; }

std::string NetworkSetting::WebHost() const { return UrlGuard::IsWebAddress(IP) ? IP : "http://" + IP; }

std::filesystem::path NetworkSetting::RedirectionFilePath() {
  return engine::Application::streamingAssetsPath() / "assetbundle" / "ip.txt";
}

bool NetworkSetting::ApplyRedirection(std::string_view inText) {
  if (inText.empty()) return false;
  // Parsed completely before the settings are touched, so bad text cannot leave them half changed.
  JsonResult<ReadNetworkInfo> info = JsonSerializer::s_JsonSerializer.DeserializeFromString<ReadNetworkInfo>(inText);
  if (!info) {
    engine::Log::Warningf("[NetworkSetting] ip.txt is not a network redirection: {}", info.error().ToString());
    return false;
  }
  // Assigned in place, so references already held see the new addresses. The ports keep their
  // values.
  NetworkSetting& settings = Instance();
  settings.IP = info->IP;
  settings.CallPath = info->CallPath;
  settings.PatchIP = info->PatchIP;
  settings.PatchAndroidPath = info->PatchAndroidPath;
  settings.PatchIOSPath = info->PatchIOSPath;
  engine::Log::Infof("[NetworkSetting] ip.txt redirects the game server to {}", settings.IP);
  return true;
}

bool NetworkSetting::ApplyRedirectionFile(const std::filesystem::path& inFile) {
  std::ifstream file(inFile, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  if (!file && !file.eof()) return false;
  // An empty file arrives as empty text and is refused there.
  return ApplyRedirection(text.str());
}
