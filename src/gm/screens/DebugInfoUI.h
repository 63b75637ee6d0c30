#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

// The frame-rate and memory overlay on the main canvas, made from its
// template on first use and drawn above everything else. It measures once
// a second of unscaled time and rebuilds its text only then.
//
// Main thread only.
class DebugInfoUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "DebugInfoUI";
  static constexpr std::string_view Name = "UI/DebugInfoUI";
  static constexpr int64_t SIZE_KB = 1024;
  static constexpr int64_t SIZE_MB = 1048576;
  // The preference the settings screen's memory toggle stores.
  static constexpr std::string_view MemoryKey = "Memory";

  // Null while there is no main canvas.
  static DebugInfoUI* Instance();
  static void Show();
  static void Hide();
  // The overlay exists and is active.
  static bool IsShown();

  // The frame rate as "0.00"; with the memory setting on, the allocated
  // and the device memory and the screen size follow.
  std::string GetProfilerString() const;
  void _CalculateFPS();
  void _InitFPS();
  void ProfilerStats() { _CalculateFPS(); }

  engine::Ref<engine::Text> Info;
  int64_t m_UsedMemSize = 0;
  int64_t m_MaxUsedMemSize = 0;
  float m_UpdateInterval = 1;
  float m_LastInterval = 0;
  int m_Frames = 0;
  float m_FPS = 0;
  float m_LastFPS = 0;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<DebugInfoUI> _instance;
};
BOOST_DESCRIBE_STRUCT(DebugInfoUI, (engine::Behaviour), (Info))

// The resource-loading log overlay on the dialog canvas: what is being
// loaded in the first column, what has finished in the second. The loader
// rewrites it every frame while the loading-log setting is on.
//
// Main thread only.
class PrintLogUIControl : public engine::Behaviour, public FileSystem::LoadingLogView {
 public:
  static constexpr std::string_view kTypeName = "PrintLogUIControl";
  static constexpr std::string_view Name = "UI/PrintLog";

  // Null while there is no canvas to hang it on.
  static PrintLogUIControl* Instance();
  static void Show();
  static void Hide();
  static bool IsShown();

  void Clear() override;
  void AddLog1(std::string_view inLog) override;
  void AddLog2(std::string_view inLog) override;

  engine::Ref<engine::Text> LogText1;
  engine::Ref<engine::Text> LogText2;
  std::string LogBuilder1;
  std::string LogBuilder2;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<PrintLogUIControl> _Instance;
};
BOOST_DESCRIBE_STRUCT(PrintLogUIControl, (engine::Behaviour), (LogText1, LogText2))

// The in-game console: the engine log's last lines while the panel is
// enabled. Warnings and long texts are left out so the few lines that fit
// stay readable.
//
// Main thread only.
class ConsoleWindow : public UIPanel<ConsoleWindow> {
 public:
  static constexpr std::string_view kTypeName = "ConsoleWindow";
  static constexpr std::string_view Name = "UI/ConsoleWindow";
  static constexpr size_t MaxLines = 70;
  static constexpr size_t MaxLineLength = 100;

  static void ShowPanel();
  void OnLog(engine::LogLevel inLevel, std::string_view inText);

  std::deque<std::string> Logs;
  engine::Ref<engine::Text> ConsoleText;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int m_Subscription = 0;
};
BOOST_DESCRIBE_STRUCT(ConsoleWindow, (UIPanel<ConsoleWindow>), (ConsoleText))

// A panel that collects the messages shown through it, one per line.
class DebugMassageScrollView : public UIPanel<DebugMassageScrollView> {
 public:
  static constexpr std::string_view kTypeName = "DebugMassageScrollView";
  static constexpr std::string_view Name = "UI/DebugMassageScrollView";

  static void Show(const std::string& inMessage);
};
BOOST_DESCRIBE_STRUCT(DebugMassageScrollView, (UIPanel<DebugMassageScrollView>), ())

// One-line log writers for developers' probes.
class DLogger {
 public:
  static void Debug(std::string_view logMsg);
};

class DebugHelper : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "DebugHelper";

 protected:
  void OnDisable() override;
};
BOOST_DESCRIBE_STRUCT(DebugHelper, (engine::Behaviour), ())

// The developer overlays' component types, for their templates.
struct DebugScreens {
  static void RegisterTypes();
};
