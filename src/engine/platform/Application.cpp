/*
 * Holds the application's settings, opened addresses and quit request in one process-wide state
 * that the static functions read and write. Setters take effect at once for the next reader, and
 * nothing here acts on the frame rate or the quit flag; other code has to poll them.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
struct AppState {
  std::filesystem::path content = "content";
  std::filesystem::path data = "data";
  RuntimePlatform platform = RuntimePlatform::Android;
  int targetFrameRate = -1;
  bool quit = false;
  int exitCode = 0;
  std::vector<std::string> openedURLs;
};
AppState& S() {
  static AppState state;
  return state;
}
}  // namespace

void Application::Configure(const std::filesystem::path& content, const std::filesystem::path& data) {
  S().content = content;
  S().data = data;
}
// Refers into the shared state, so a kept reference shows the new folder after Configure or Reset.
const std::filesystem::path& Application::dataPath() { return S().content; }
const std::filesystem::path& Application::persistentDataPath() { return S().data; }
std::filesystem::path Application::streamingAssetsPath() { return S().content / "StreamingAssets"; }
RuntimePlatform Application::platform() { return S().platform; }
void Application::SetPlatform(RuntimePlatform platform) { S().platform = platform; }
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
void Application::OpenURL(const std::string& url) {
  Log::Info("[Application] open URL " + url);
  S().openedURLs.push_back(url);
}
const std::vector<std::string>& Application::openedURLs() { return S().openedURLs; }
// Returns normally to the caller. When called twice, the later exit code wins.
void Application::Quit(int exitCode) {
  S().quit = true;
  S().exitCode = exitCode;
}
bool Application::quitRequested() { return S().quit; }
int Application::exitCode() { return S().exitCode; }
// Also forgets the configured folders, which go back to the relative "content" and "data".
void Application::Reset() { S() = AppState{}; }

}  // namespace engine
