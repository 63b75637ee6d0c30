#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, Editor };

// The application's folders and platform, and the quit request. The desktop
// stand-in reports what the command line or a test set; it reports Android by
// default, since that is the platform the game's flows are written for.
class Application {
 public:
  // `content` is the folder the app ships with (resources, the shipped bundle
  // folder); `data` is the writable per-install folder.
  static void Configure(const std::filesystem::path& content, const std::filesystem::path& data);
  static const std::filesystem::path& dataPath();
  static const std::filesystem::path& persistentDataPath();
  // The shipped bundle folder inside the content.
  static std::filesystem::path streamingAssetsPath();

  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);
  static bool isEditor() { return platform() == RuntimePlatform::Editor; }
  static bool isMobilePlatform() {
    return platform() == RuntimePlatform::Android || platform() == RuntimePlatform::IPhonePlayer;
  }

  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Opens a web address in the system's browser. The desktop stand-in opens
  // nothing and keeps the addresses, oldest first.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedURLs();

  // Asks the main loop to stop after the current frame.
  static void Quit(int exitCode = 0);
  static bool quitRequested();
  static int exitCode();
  static void Reset();
};

}  // namespace engine
