#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Task.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/JsonSerializer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

// Small helpers over scene objects, texts, colours, records and files that
// every screen uses. Stateless, but for the platform hooks below, which the
// platform layer (or a test) installs once.
//
// Main thread only; a screenshot is encoded on a background thread that the
// capture task polls.
class EngineHelper {
 public:
  // How the helpers reach the web: the HTTP layer installs its client at
  // start, tests a fake. Without one every download fails.
  struct WebResponse {
    bool ok = false;  // a reply with a success status came
    long status = 0;
    std::string body;
    std::string error;
  };
  class WebClient {
   public:
    virtual ~WebClient() = default;
    // Calls back exactly once on the main thread, at once or in a later frame.
    virtual void Get(const std::string& url, std::function<void(WebResponse)> done) = 0;
    // Blocks until the reply is in; certificates are verified as usual.
    virtual WebResponse GetBlocking(const std::string& url) = 0;
  };
  static void SetWebClient(std::shared_ptr<WebClient> client);

  enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
  // Without a hook the device counts as on a local network (the desktop).
  static void SetNetworkReachability(std::function<NetworkReachability()> reachability);

  enum class FullScreenMovieControlMode { Full, Minimal, CancelOnInput, Hidden };
  // The platform's full-screen video player; without one videos are skipped.
  static void SetVideoPlayer(
      std::function<void(const std::string& path, engine::Color background, FullScreenMovieControlMode mode)> player);

  // Where texts set through this helper get their font when they have none:
  // the resource loader's shared UI font, installed by the UI framework (the
  // loader sits above these helpers). Kept across ResetForTests.
  static void SetFontSource(std::function<std::shared_ptr<engine::Font>()> source);

  // Reads the finished frame into a new texture (RGB24, the screen's size).
  // Without a hook the picture is black, of the screen's size.
  static void SetScreenReader(std::function<std::shared_ptr<engine::Texture2D>()> reader);

  // Pictures from the server or a social service are outside input.
  static constexpr engine::ImageLimits kRemotePictureLimits{4u << 20, 2048, 2048};

  // Shows or hides the object unless it is in that state already; null is ignored.
  static void SetActivity(engine::GameObject* go, bool isActivity);
  static void SetActivity(engine::Component* component, bool isActivity);
  // Both give a text without a font the shared UI font; null is ignored.
  static void SetTextValue(engine::Text* text, std::string_view inValue);
  static void SetTextColor(engine::Text* text, engine::Color inColor);
  // "<color=#RRGGBB>text</color>"; alpha is dropped.
  static std::string AddColorTag(std::string_view inString, engine::Color inColor);
  // Six hexadecimal digits RRGGBB (either case) as an opaque colour; a text
  // of another length gives all zero; a digit that is not hexadecimal gives none.
  static std::optional<engine::Color> ColorFormat(std::string_view inValue);

  // Counts the total up into the text digit by digit, units first, waiting
  // `inInterval` seconds of game time after each value: 352 shows 0, 1, 2,
  // 2, 12, ... 52, 52, 152, 252, 352. A total below 1 shows nothing.
  static engine::Task NumberAnimation(engine::Text* inText, int inTotal, float inInterval, std::string inPrefix);

  // Destroys every direct child, last first.
  static void DestroyAllChild(engine::GameObject* inParent);
  // Destroys the object of every T under the parent (inactive ones too, the
  // parent itself included), last found first.
  template <class T>
  static void DestroyAllChild(engine::GameObject* inParent);
  // The first T under the object (inactive ones too) whose object has that name.
  template <class T>
  static T* GetChildByName(engine::GameObject* go, std::string_view inName);
  // Asks every T under the object to run the operation of that name: types
  // that take messages have `void OnMessage(std::string_view method)`; the
  // others ignore the request.
  template <class T>
  static void SendMessageToChild(engine::GameObject* go, std::string_view inMethodName, bool isIncludeDeactive);
  static void SetAllLayer(engine::GameObject* go, int inLayer);
  // Every other active toggle under the toggle's parent goes off and becomes
  // clickable again; the toggle itself stays as it is.
  static void ResetAllToggle(engine::Toggle* inToggle);
  // A new entry for the event type whose callback hands the event data to
  // the action: appended with `IsAdd`, else the trigger's only entry. A
  // missing trigger is ignored.
  static void AddEventTrigger(engine::EventTrigger* inTrigger, std::function<void(engine::PointerEventData&)> inAction,
                              engine::EventTriggerType inType, bool IsAdd);

  // A new object carrying a new T, named after T's type when `name` is
  // empty; kept across scene loads with `IsDontDestroy`.
  template <class T>
  static T* CreateObject(bool IsDontDestroy, std::string name = {});
  // Adds a copy of the component (every field) to the destination.
  template <class T>
  static T* CopyComponent(const T* original, engine::GameObject* destination);
  // A copy made by writing the record with the JSON mapper and reading it
  // back, so it follows the mapper's rules (vectors to one decimal, dates to
  // the second, fields left out of the description not copied). None for
  // null or a record the mapper cannot read back.
  template <class T>
  static std::optional<T> DeepClone(const T* item);

  static float GetVector2Distance(engine::Vector3 inOrigin, engine::Vector3 inTarget);
  // Degrees from the x axis to the direction origin → target, 0 to 180,
  // negative when the origin lies higher than the target; 0 when the two
  // points are the same.
  static float GetVector2Angle(engine::Vector2 inOrigin, engine::Vector2 inTarget);
  // Waits real time, which pauses and slow motion do not touch.
  static engine::Task WaitForSecondsIgnoreTimeScale(float time);
  static bool IsWiFi();
  // A component slot under the object (inactive ones too) is empty.
  static bool ScriptMissing(const engine::GameObject* go);

  // A texture of the PNG or JPEG picture in the standard Base64 text; null
  // for empty text, text that is not Base64, or a picture beyond the limits.
  static std::shared_ptr<engine::Texture2D> Base64ToTexture(std::string_view inBase64,
                                                            const engine::ImageLimits& limits = kRemotePictureLimits);

  // Deletes the folder's files not in `ignore_file` (read-only ones too),
  // recursively, and, when no set or an empty one is given, the folders. Only
  // folders below the app's data folder are touched, and symbolic links are
  // removed as links, never followed. False when refused or not all went.
  static bool DeleteDirectory(const std::filesystem::path& target_dir,
                              const std::set<std::string>* ignore_file = nullptr);
  // Copies the files (and with `copySubDirs` the sub-folders) into the
  // destination, made when missing. False when a file exists there already
  // or cannot be copied.
  static bool DirectoryCopy(const std::filesystem::path& sourceDirName, const std::filesystem::path& destDirName,
                            bool copySubDirs);

  // Downloads a picture into a new texture of the size (sides rounded down)
  // and calls back with it; when the download or the picture fails the
  // texture stays blank at that size. An empty URL does nothing. The Load form runs on the application
  // object, so it finishes when the caller goes away.
  static void LoadWWWTexture(std::string inURL, engine::Vector2 inSize,
                             std::function<void(std::shared_ptr<engine::Texture2D>)> inCallback);
  static engine::Task CoLoadWWWTexture(std::string inURL, engine::Vector2 inSize,
                                       std::function<void(std::shared_ptr<engine::Texture2D>)> inCallback);

  static engine::Task PlayVideo(std::string inVideoPath, engine::Color bgColor, FullScreenMovieControlMode mode);

  // Saves the next finished frame as JPEG under "<data folder>/Screenshot/"
  // and calls back with the file's full path, or with the empty text when
  // the name is not a plain file name or the file cannot be written. An empty
  // name gives "Screenshot_yyyyMMddHHmmss.png" in device local time.
  static void CaptureScreenshot(std::string inFileName, std::function<void(std::string)> inCallback);
  static engine::Task CoCaptureScreenshot(std::string inFileName, std::function<void(std::string)> inCallback);

  // The body of a blocking GET of an http or https address; none for another
  // address or a failed request.
  static std::optional<std::string> HttpGetRequest(const std::string& inURL);

  // Puts back every hook's default.
  static void ResetForTests();
};

template <class T>
void EngineHelper::DestroyAllChild(engine::GameObject* inParent) {
  if (!inParent) return;
  const auto found = inParent->GetComponentsInChildren<T>(true);
  for (auto it = found.rbegin(); it != found.rend(); ++it) engine::Destroy((*it)->gameObject());
}

template <class T>
T* EngineHelper::GetChildByName(engine::GameObject* go, std::string_view inName) {
  if (!go) return nullptr;
  for (T* component : go->GetComponentsInChildren<T>(true))
    if (component->gameObject()->name() == inName) return component;
  return nullptr;
}

template <class T>
void EngineHelper::SendMessageToChild(engine::GameObject* go, std::string_view inMethodName, bool isIncludeDeactive) {
  if (!go) return;
  if constexpr (requires(T & t) { t.OnMessage(inMethodName); }) {
    for (T* component : go->GetComponentsInChildren<T>(isIncludeDeactive)) component->OnMessage(inMethodName);
  }
}

template <class T>
T* EngineHelper::CreateObject(bool IsDontDestroy, std::string name) {
  if (name.empty()) name = std::string(engine::OpsFor<T>().typeName);
  engine::GameObject* go = engine::GameObject::Create(std::move(name));
  T* component = go->AddComponent<T>();
  if (IsDontDestroy) engine::DontDestroyOnLoad(go);
  return component;
}

template <class T>
T* EngineHelper::CopyComponent(const T* original, engine::GameObject* destination) {
  if (!original || !destination) return nullptr;
  return dynamic_cast<T*>(destination->AddComponentCopy(*original));
}

template <class T>
std::optional<T> EngineHelper::DeepClone(const T* item) {
  if (!item) return std::nullopt;
  const boost::json::object written = JsonSerializer::s_JsonSerializer.SerializeToJson(*item);
  JsonResult<T> copy = JsonSerializer::s_JsonSerializer.Deserialize<T>(written);
  if (!copy) return std::nullopt;
  return std::move(copy).value();
}
