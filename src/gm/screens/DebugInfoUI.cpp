/*
 * Runs the developer overlays: a frame-rate readout, a two-column loading log, a log console and a
 * message panel. The first two are created on demand by their Instance(), which copies a template
 * onto a canvas and remembers it in a static reference. Show and Hide go through Instance(), while
 * IsShown only looks at that reference. Their Update puts them back on top of their siblings when
 * something else was added later. The console is fed by a log subscription that it holds from
 * OnEnable to OnDisable.
 */
#include "gm/screens/DebugInfoUI.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Profiler.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"
#include "foundation/ui/CanvasControl.h"

#include <fmt/format.h>

namespace {

// A fresh copy of the overlay's template under the canvas, placed by its
// local values and drawn last; null when the template cannot be had.
template <class T>
T* MakeOverlay(std::string_view inName, CanvasControl* inCanvas) {
  if (!inCanvas || !engine::Runtime::Current()) return nullptr;
  engine::GameObject* asset = engine::Resources::LoadTemplate(inName);
  if (!asset) return nullptr;
  engine::GameObject* overlay = engine::Instantiate(*asset, inCanvas->transform(), false);
  // The loaded template has served its purpose once the copy exists, so it is destroyed here and
  // only the copy stays in the scene.
  engine::Destroy(asset);
  T* component = overlay->GetComponent<T>();
  // A template without the component still yields an overlay, but the references a template would
  // bind, such as Info, are then unset. That is why the code below checks its texts before writing
  // to them.
  if (!component) component = overlay->AddComponent<T>();
  overlay->transform()->SetAsLastSibling();
  return component;
}

// A reference can still resolve while its component or object is being destroyed. Counting that
// state as gone makes Instance() build a replacement instead of handing out a dying overlay.
template <class T>
bool Alive(const engine::Ref<T>& inRef) {
  const T* component = inRef.get();
  return component && !component->IsDestroying() && !component->gameObject()->IsDestroying();
}

void MoveLast(engine::Transform* inTransform) {
  const engine::Transform* parent = inTransform->parent();
  // With five children the last index is 4; an overlay already there is left alone, so the
  // per-frame call reorders nothing in the usual case. A transform without a parent has no order
  // to change.
  if (parent && inTransform->GetSiblingIndex() != parent->childCount() - 1) inTransform->SetAsLastSibling();
}

}  // namespace

// ---- frame rate and memory ----

DebugInfoUI* DebugInfoUI::Instance() {
  if (Alive(_instance)) return _instance.get();
  // Cleared before the attempt, so a failed creation leaves the reference empty and the next call
  // tries again.
  _instance.reset();
  DebugInfoUI* ui = MakeOverlay<DebugInfoUI>(Name, CanvasControl::Instance());
  if (ui) {
    // Starts the first measuring window now. With m_LastInterval left at 0, the first rate would
    // be spread over all the time since start-up.
    ui->_InitFPS();
    _instance = ui;
  }
  return ui;
}

void DebugInfoUI::Show() {
  DebugInfoUI* ui = Instance();
  if (!ui) return;
  ui->gameObject()->SetActive(true);
  MoveLast(ui->transform());
}

void DebugInfoUI::Hide() {
  // Because this goes through Instance(), hiding before any show creates the overlay and leaves it
  // inactive.
  if (DebugInfoUI* ui = Instance()) ui->gameObject()->SetActive(false);
}

bool DebugInfoUI::IsShown() { return Alive(_instance) && _instance->gameObject()->activeInHierarchy(); }

void DebugInfoUI::_InitFPS() {
  m_LastInterval = engine::Time::unscaledTime();
  m_Frames = 0;
}

void DebugInfoUI::_CalculateFPS() {
  ++m_Frames;
  const float now = engine::Time::unscaledTime();
  // Divides by the time really elapsed, not by the nominal interval: 30 frames over 1.02 seconds
  // give about 29.41. A frame landing exactly on the interval doesn't close the window yet.
  if (now > m_LastInterval + m_UpdateInterval) {
    m_LastFPS = m_FPS;
    m_FPS = static_cast<float>(m_Frames) / (now - m_LastInterval);
    m_Frames = 0;
    m_LastInterval = now;
  }
}

std::string DebugInfoUI::GetProfilerString() const {
  std::string text = fmt::format("{:.2f}", m_FPS);
  if (engine::PlayerPrefs::GetInt(MemoryKey) == 1) {
    // The conversion to double comes before the division to keep the fraction: 1572864 bytes read
    // 1.50 MB.
    const double allocated = static_cast<double>(engine::Profiler::GetTotalAllocatedMemoryLong()) / SIZE_MB;
    text += fmt::format("\nTotal Alloc Mem : {:.2f} MB\nSystem Mem : {} MB\nResolution: {} X {}\n\n", allocated,
                        engine::SystemInfo::systemMemorySize(), engine::Screen::width(), engine::Screen::height());
  }
  return text;
}

void DebugInfoUI::Update() {
  const float now = engine::Time::unscaledTime();
  // Taken before _CalculateFPS(), which moves m_LastInterval up to now when it measures. Compared
  // afterwards, the test below would fail on the very frames that have a new rate to show.
  const float last = m_LastInterval;
  const float interval = m_UpdateInterval;
  _CalculateFPS();
  if (now > last + interval)
    if (engine::Text* info = Info.get()) info->text = GetProfilerString();
  MoveLast(transform());
}

void DebugInfoUI::OnDestroy() {
  // An old overlay may be destroyed after its replacement was stored; the comparison keeps it from
  // dropping the newer reference.
  if (_instance.get() == this) _instance.reset();
}

// ---- loading log ----

PrintLogUIControl* PrintLogUIControl::Instance() {
  if (Alive(_Instance)) return _Instance.get();
  _Instance.reset();
  PrintLogUIControl* ui = MakeOverlay<PrintLogUIControl>(Name, CanvasControl::TopCanva());
  if (ui) _Instance = ui;
  return ui;
}

void PrintLogUIControl::Show() {
  if (PrintLogUIControl* ui = Instance()) ui->gameObject()->SetActive(true);
}

void PrintLogUIControl::Hide() {
  if (PrintLogUIControl* ui = Instance()) ui->gameObject()->SetActive(false);
}

bool PrintLogUIControl::IsShown() { return Alive(_Instance) && _Instance->gameObject()->activeInHierarchy(); }

// The builders hold the full columns and are copied whole into the texts by AddLog1 and AddLog2.
// Clearing the texts alone would bring the old lines back with the next one.
void PrintLogUIControl::Clear() {
  LogBuilder1.clear();
  LogBuilder2.clear();
  if (engine::Text* text = LogText1.get()) text->text.clear();
  if (engine::Text* text = LogText2.get()) text->text.clear();
}

void PrintLogUIControl::AddLog1(std::string_view inLog) {
  LogBuilder1.append(inLog).append("\n");
  if (engine::Text* text = LogText1.get()) text->text = LogBuilder1;
}

void PrintLogUIControl::AddLog2(std::string_view inLog) {
  LogBuilder2.append(inLog).append("\n");
  if (engine::Text* text = LogText2.get()) text->text = LogBuilder2;
}

void PrintLogUIControl::Update() { MoveLast(transform()); }

void PrintLogUIControl::OnDestroy() {
  if (_Instance.get() == this) _Instance.reset();
}

// ---- console ----

void ConsoleWindow::ShowPanel() {
  UIPanel<ConsoleWindow>::ShowPanel([](ConsoleWindow*) {});
}

void ConsoleWindow::OnEnable() {
  // The callback holds a reference rather than the bare pointer, so a message arriving after the
  // console is gone is dropped.
  m_Subscription = engine::Log::Subscribe(
      [ref = engine::Ref<ConsoleWindow>(this)](engine::LogLevel inLevel, std::string_view inText) {
        if (ConsoleWindow* console = ref.get()) console->OnLog(inLevel, inText);
      });
}

void ConsoleWindow::OnDisable() {
  if (m_Subscription) engine::Log::Unsubscribe(m_Subscription);
  // Zero means no subscription, so a repeated disable doesn't unsubscribe twice.
  m_Subscription = 0;
}

void ConsoleWindow::OnLog(engine::LogLevel inLevel, std::string_view inText) {
  // The length is counted in bytes, so 34 Chinese characters, 102 bytes in UTF-8, are already too
  // long.
  if (inLevel == engine::LogLevel::Warning || inText.size() > MaxLineLength) return;
  Logs.emplace_back(inText);
  engine::Text* text = ConsoleText.get();
  // Up to 70 lines the text only grows by the new line. From the 71st on, the oldest line is
  // dropped and the text is rebuilt from Logs, since its start has changed.
  if (Logs.size() <= MaxLines) {
    if (text) text->text.append("\n").append(inText);
    return;
  }
  while (Logs.size() > MaxLines) Logs.pop_front();
  if (!text) return;
  text->text.clear();
  for (const std::string& line : Logs) {
    if (!text->text.empty()) text->text += '\n';
    text->text += line;
  }
}

// ---- message view and log writers ----

void DebugMassageScrollView::Show(const std::string& inMessage) {
  // The message is captured by value so that it outlives this call if the panel is delivered
  // later. Messages are appended, so earlier ones stay.
  UIPanel<DebugMassageScrollView>::ShowPanel([inMessage](DebugMassageScrollView* panel) {
    if (!panel) return;
    if (engine::Text* text = panel->gameObject()->GetComponentInChildren<engine::Text>(true))
      text->text.append(inMessage).append("\n");
  });
}

void DLogger::Debug(std::string_view logMsg) { engine::Log::Info(logMsg); }

void DebugHelper::OnDisable() { engine::Log::Info("Disable"); }

void DebugScreens::RegisterTypes() {
  engine::ComponentRegistry::Register<DebugInfoUI>();
  engine::ComponentRegistry::Register<PrintLogUIControl>();
  engine::ComponentRegistry::Register<ConsoleWindow>();
  engine::ComponentRegistry::Register<DebugMassageScrollView>();
  engine::ComponentRegistry::Register<DebugHelper>();
}
