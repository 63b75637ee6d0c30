// The headless game client: boots the runtime on a content folder, loads the
// first scene and runs frames, printing a short trace of what happens.

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/app/GameControl.h"
#include "foundation/ui/UIFramework.h"
#include "net/NetworkSetting.h"
#include "startup/patch/GamePatchControl.h"
#include "tables/StaticDataServices.h"

#include <boost/describe.hpp>
#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ProjectSettings {
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int targetFrameRate = 30;
};
BOOST_DESCRIBE_STRUCT(ProjectSettings, (), (fixedDeltaTime, maximumDeltaTime, targetFrameRate))

struct KeyPress {
  engine::KeyCode key;
  int frame;
};

struct Options {
  fs::path content;
  fs::path data;
  int frames = 0;  // 0: until the game quits
  std::optional<int> fps;
  std::vector<KeyPress> presses;
  std::string server;  // game-server address; empty: the content's settings
};

constexpr const char* kUsage =
    "usage: game --content DIR --data DIR [--frames N] [--fps N] [--press KEY@FRAME]...\n"
    "  --content DIR     the game content (resources, scenes, settings)\n"
    "  --data DIR        the writable data folder (preferences, downloads); created if missing\n"
    "  --frames N        stop after N frames (default: run until the game quits)\n"
    "  --fps N           frames per second, paced to real time; 0 runs unpaced (default: the content's)\n"
    "  --press KEY@FRAME press and release a key (Escape, F1, A, Alpha1, ...) at a frame\n"
    "  --server HOST:PORT the game server to talk to (default: the content's network settings)\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "game: %s\n%s", message.c_str(), kUsage);
  return 2;
}

bool ParseInt(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Returns an exit code when the command line is not usable.
std::optional<int> Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    const bool takesValue = arg == "--content" || arg == "--data" || arg == "--frames" || arg == "--fps" ||
                            arg == "--press" || arg == "--server";
    if (!takesValue) return Fail("unknown option '" + arg + "'");
    if (i + 1 >= argc) return Fail("option '" + arg + "' needs a value");
    const std::string value = argv[++i];
    if (arg == "--content") {
      options.content = value;
    } else if (arg == "--data") {
      options.data = value;
    } else if (arg == "--frames") {
      if (!ParseInt(value, options.frames) || options.frames < 0) return Fail("--frames needs a whole number >= 0");
    } else if (arg == "--fps") {
      int fps = 0;
      if (!ParseInt(value, fps) || fps < 0) return Fail("--fps needs a whole number >= 0");
      options.fps = fps;
    } else if (arg == "--press") {
      const auto at = value.find('@');
      int frame = 0;
      auto key = engine::KeyCodeFromName(value.substr(0, at));
      if (at == std::string::npos || !key || !ParseInt(value.substr(at + 1), frame) || frame < 1)
        return Fail("--press needs KEY@FRAME, such as Escape@30");
      options.presses.push_back({*key, frame});
    } else if (arg == "--server") {
      if (value.empty() || value.find_first_of(" \t/") != std::string::npos)
        return Fail("--server needs HOST:PORT, such as 127.0.0.1:8088");
      options.server = value;
    }
  }
  if (options.content.empty()) return Fail("--content is required");
  if (options.data.empty()) return Fail("--data is required");
  std::error_code ec;
  if (!fs::is_directory(options.content, ec)) return Fail("content folder '" + options.content.string() + "' not found");
  fs::create_directories(options.data, ec);
  if (!fs::is_directory(options.data, ec))
    return Fail("data folder '" + options.data.string() + "' cannot be created");
  return std::nullopt;
}

// The login scene's first access creates the application object, which runs
// the start-up; until that scene exists, the first scene loaded stands in.
void CreateApplicationObjectAfterFirstScene() {
  static int hook = 0;
  hook = engine::SceneManager::AddSceneLoaded([](engine::Scene&) {
    engine::SceneManager::RemoveSceneLoaded(hook);
    GameControl::Instance();
  });
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (auto code = Parse(argc, argv, options)) return *code;

  int frame = 0;
  const int traceId = engine::Log::Subscribe([&frame](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Info)
      std::printf("%6d  %.*s\n", frame, static_cast<int>(text.size()), text.data());
    else
      std::printf("%6d  %s: %.*s\n", frame, std::string(engine::LogLevelName(level)).c_str(),
                  static_cast<int>(text.size()), text.data());
    std::fflush(stdout);
  });

  engine::Application::Configure(options.content, options.data);
  engine::Resources::SetRoot(options.content);
  engine::PlayerPrefs::Open(options.data);
  if (!options.server.empty()) NetworkSetting::Instance().IP = options.server;
  // The subsystems fill the application object's hooks before it first wakes.
  StaticDataServices::Install();
  AccountManager::InstallAppServices();
  GamePatchControl::Install();

  const ProjectSettings settings = engine::Resources::LoadSettings<ProjectSettings>("ProjectSettings").value_or(ProjectSettings{});
  engine::RuntimeConfig config;
  config.fixedDeltaTime = settings.fixedDeltaTime;
  config.maximumDeltaTime = settings.maximumDeltaTime;
  config.realTime = engine::RealTimeSource::SteadyClock;
  int exitCode = 0;
  {
    engine::Runtime runtime(config);
    const int fps = options.fps.value_or(settings.targetFrameRate > 0 ? settings.targetFrameRate : 30);
    engine::Application::SetTargetFrameRate(fps);
    CreateApplicationObjectAfterFirstScene();

    // Scene and screen templates name the UI types, so they must be known
    // before the first scene is read.
    UIFramework::Install();
    const auto scenes = engine::SceneManager::SceneList();
    if (scenes.empty()) {
      engine::Log::Error("[Game] the content has no scene list (Scenes/SceneList)");
      exitCode = 1;
    } else {
      auto first = engine::SceneManager::LoadSceneAsync(scenes.front());
      const float dt = fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 30.0f;
      const auto start = std::chrono::steady_clock::now();
      while (options.frames == 0 || frame < options.frames) {
        ++frame;
        for (const KeyPress& press : options.presses)
          if (press.frame == frame) runtime.input().TapKey(press.key);
        runtime.Step(dt);
        if (engine::Application::quitRequested()) break;
        if (fps > 0) std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * (1.0 / fps)));
      }
      runtime.SendApplicationQuit();
      if (first->failed) exitCode = 1;
      if (engine::Application::quitRequested()) exitCode = engine::Application::exitCode();
      engine::Log::Infof("[Game] stopped after {} frames, {:.2f} s of game time", frame, engine::Time::timeAsDouble());
    }
  }
  engine::PlayerPrefs::Close();
  engine::Log::Unsubscribe(traceId);
  return exitCode;
}
