/*
 * Gathers static helpers for game code: labels and colours, object trees, pointer geometry, files
 * below the data folder, downloads and screenshots. What depends on the running game, such as the
 * web client, network state, video player, screen reader and font, is reached through replaceable
 * hooks kept in function-local statics, so setters should run before the helpers that use them.
 * Work that spans frames is written as coroutines; the plain wrappers hand these to ServiceHost,
 * and results come back through callbacks. File helpers report failure by their return value and
 * carry on past single entries that fail.
 */
#include "foundation/core/EngineHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/HookRegistry.h"
#include "foundation/core/ServiceHost.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <future>

namespace fs = std::filesystem;

namespace {

// An empty hook is a normal state and the users check for it: reachability falls back to a local
// network, the screen to a new texture of the screen's size, a download to an error response, and
// a video is skipped.
struct Hooks {
  std::shared_ptr<EngineHelper::WebClient> web;
  std::function<EngineHelper::NetworkReachability()> reachability;
  std::function<void(const std::string&, engine::Color, EngineHelper::FullScreenMovieControlMode)> video;
  std::function<std::shared_ptr<engine::Texture2D>()> screen;
};

// The description repeats the field names by hand, so a field added to Hooks has to be added here
// too before code that walks the described members can see it.
BOOST_DESCRIBE_STRUCT(Hooks, (), (web, reachability, video, screen))

Hooks& H() {
  // Built on the first call, so a setter that runs during another file's static initialization
  // still finds a constructed object.
  static Hooks hooks;
  return hooks;
}
GAME_HOOKS_IN_FILE("EngineHelper.Hooks", H);

// Held apart from Hooks, so ResetForTests leaves the font source in place.
std::function<std::shared_ptr<engine::Font>()>& FontSource() {
  static std::function<std::shared_ptr<engine::Font>()> source;
  return source;
}
GAME_HOOKS_IN_FILE("EngineHelper.FontSource", FontSource);

// Fills in a font where the label has none and leaves a chosen font alone. The caller has already
// ruled out a null label.
void GiveFont(engine::Text* text) {
  if (!text->font && FontSource()) text->font = FontSource()();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamps first, so channels outside 0 to 1 still give two hex digits. In the default rounding mode
// halves go to the even number: 0.5 gives 127.5 and so 128.
int ColorByte(float channel) {
  return static_cast<int>(std::nearbyint(engine::Mathf::Clamp01(channel) * 255.0f));
}

// The name is later appended to a folder path as text, so separators, the colon of a drive prefix,
// the dot names and an embedded null are refused. "a.png" passes, "../a.png" does not.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Compares path text without touching the disk, so both paths must be resolved beforehand. From
// /data, /data/x gives "x" and passes; /data itself gives "." and /other gives "../other", and
// both are refused.
bool IsStrictlyBelow(const fs::path& root, const fs::path& path) {
  const fs::path relative = path.lexically_relative(root);
  return !relative.empty() && relative != "." && *relative.begin() != "..";
}

// Removes what it can and returns false if something failed, instead of stopping at the first
// error. Ignored files are matched by full path text, so the set must spell them as the starting
// directory followed by the names below it. With removeFolders off, the emptied folders stay.
bool DeleteTree(const fs::path& dir, const std::set<std::string>* ignore, bool removeFolders) {
  bool ok = true;
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  // The listing is completed before anything is removed, because whether a directory iterator
  // notices changes made during the walk is unspecified.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  if (ec) return false;
  for (const fs::directory_entry& entry : entries) {
    const fs::file_status status = entry.symlink_status(ec);
    if (ec) {
      ok = false;
      continue;
    }
    if (fs::is_directory(status)) {
      // The recursive call stands on the left of && so that it still runs after an earlier
      // failure.
      ok = DeleteTree(entry.path(), ignore, removeFolders) && ok;
      continue;
    }
    // Files and links alike: a link goes as a link, whatever it points at.
    if (ignore && ignore->contains(entry.path().string())) continue;
    // A read-only file can refuse removal on some platforms, so write permission is added first.
    // Links are left out because the change would reach the file they point at. An error here is
    // not checked; the removal below decides the result.
    if (!fs::is_symlink(status)) fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ec);
    if (!fs::remove(entry.path(), ec) || ec) ok = false;
  }
  // Removal succeeds only on an empty folder, so a file that could not be deleted also makes its
  // parent folders report failure.
  if (removeFolders && (!fs::remove(dir, ec) || ec)) ok = false;
  return ok;
}

// Merges into an existing destination but does not overwrite: a file already there counts as a
// failure while the rest is still copied. Links and special files are passed over without
// affecting the result.
bool CopyTree(const fs::path& source, const fs::path& dest, bool copySubDirs) {
  std::error_code ec;
  fs::create_directories(dest, ec);
  if (!fs::is_directory(dest, ec)) return false;
  bool ok = true;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_status status = it->symlink_status(ec);
    if (fs::is_directory(status)) {
      if (copySubDirs) ok = CopyTree(it->path(), dest / it->path().filename(), true) && ok;
    } else if (fs::is_regular_file(status)) {
      std::error_code copyError;
      if (!fs::copy_file(it->path(), dest / it->path().filename(), fs::copy_options::none, copyError)) ok = false;
    }
  }
  return ok && !ec;
}

// Fourteen digits that sort by time as text: 5 March 2018, 07:04:09 gives 20180305070409.
// Fractions of a second are dropped.
std::string LocalTimeStamp() {
  using namespace std::chrono;
  const auto local = engine::WallClock::LocalNow();
  const auto day = floor<days>(local);
  const year_month_day date{day};
  const hh_mm_ss<milliseconds> time{local - day};
  return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                     time.minutes().count(), time.seconds().count());
}

}  // namespace

void EngineHelper::SetWebClient(std::shared_ptr<WebClient> client) { H().web = std::move(client); }
void EngineHelper::SetNetworkReachability(std::function<NetworkReachability()> reachability) {
  H().reachability = std::move(reachability);
}
void EngineHelper::SetVideoPlayer(
    std::function<void(const std::string&, engine::Color, FullScreenMovieControlMode)> player) {
  H().video = std::move(player);
}
void EngineHelper::SetScreenReader(std::function<std::shared_ptr<engine::Texture2D>()> reader) {
  H().screen = std::move(reader);
}
void EngineHelper::SetFontSource(std::function<std::shared_ptr<engine::Font>()> source) {
  FontSource() = std::move(source);
}

// Empties the four hooks at once, which brings back their fallbacks.
void EngineHelper::ResetForTests() { H() = Hooks{}; }

void EngineHelper::SetActivity(engine::GameObject* go, bool isActivity) {
  // Compares the object's own flag, not whether its parents are active, and skips the call when
  // nothing would change.
  if (go && go->activeSelf() != isActivity) go->SetActive(isActivity);
}

// Switches the whole object that carries the component, not just the component.
void EngineHelper::SetActivity(engine::Component* component, bool isActivity) {
  if (component) SetActivity(component->gameObject(), isActivity);
}

void EngineHelper::SetTextValue(engine::Text* text, std::string_view inValue) {
  if (!text) return;
  text->text = std::string(inValue);
  GiveFont(text);
}

void EngineHelper::SetTextColor(engine::Text* text, engine::Color inColor) {
  if (!text) return;
  text->color = inColor;
  GiveFont(text);
}

// Alpha is not written. Red 1, green 0.5, blue 0 gives the tag colour FF8000. The text goes in as
// it is, so tags inside it stay tags.
std::string EngineHelper::AddColorTag(std::string_view inString, engine::Color inColor) {
  return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", ColorByte(inColor.r), ColorByte(inColor.g),
                     ColorByte(inColor.b), inString);
}

// Reads six hex digits without a leading #; "FF8000" becomes 1, 128/255, 0 with full alpha. The
// two kinds of bad input differ: a wrong length yields transparent black, while a wrong digit
// yields no value.
std::optional<engine::Color> EngineHelper::ColorFormat(std::string_view inValue) {
  if (inValue.size() != 6) return engine::Color(0, 0, 0, 0);
  float channels[3];
  for (int i = 0; i < 3; ++i) {
    const int high = HexDigit(inValue[static_cast<std::size_t>(2 * i)]);
    const int low = HexDigit(inValue[static_cast<std::size_t>(2 * i + 1)]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return engine::Color(channels[0], channels[1], channels[2], 1.0f);
}

// Counts up digit by digit from the lowest place. For 25 the label shows 0 to 5, then 5, 15, 25,
// pausing after each step, so the time taken depends on the sum of the digits and not on the
// total. A total below 1 leaves the label untouched.
engine::Task EngineHelper::NumberAnimation(engine::Text* inText, int inTotal, float inInterval, std::string inPrefix) {
  if (inTotal < 1) co_return;
  // The label may go away while the count runs; the count goes on unseen.
  const engine::Ref<engine::Text> text(inText);
  long long shown = 0;
  long long rest = inTotal;
  // Wider than int because place is multiplied once more after the last digit: a ten-digit total
  // takes it to 10,000,000,000.
  long long place = 1;
  while (rest >= 1) {
    const long long digit = rest % 10;
    rest /= 10;
    for (long long k = 0; k <= digit; ++k) {
      SetTextValue(text.get(), inPrefix + std::to_string(shown + k * place));
      co_yield engine::WaitForSeconds{inInterval};
    }
    shown += digit * place;
    place *= 10;
  }
}

void EngineHelper::DestroyAllChild(engine::GameObject* inParent) {
  if (!inParent) return;
  engine::Transform* parent = inParent->transform();
  // Walks from the last child down, so the indices still to visit stay right even if a destroyed
  // child leaves the list at once.
  for (int i = parent->childCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->gameObject());
}

void EngineHelper::SetAllLayer(engine::GameObject* go, int inLayer) {
  if (!go) return;
  go->set_layer(inLayer);
  engine::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) SetAllLayer(t->GetChild(i)->gameObject(), inLayer);
}

void EngineHelper::AddEventTrigger(engine::EventTrigger* inTrigger,
                                   std::function<void(engine::PointerEventData&)> inAction,
                                   engine::EventTriggerType inType, bool IsAdd) {
  if (!inTrigger) return;
  engine::EventTrigger::Entry entry;
  entry.eventID = inType;
  entry.callback.AddListener([action = std::move(inAction)](engine::PointerEventData& data) {
    if (action) action(data);
  });
  // Replacing drops the entries of all event types on this trigger, not just those of inType.
  if (!IsAdd) inTrigger->triggers.clear();
  inTrigger->triggers.push_back(std::move(entry));
}

// Turns off and re-enables the other toggles found under the same parent, at any depth the search
// reaches. The given toggle is left as it is, and one without a parent has no group to reset.
void EngineHelper::ResetAllToggle(engine::Toggle* inToggle) {
  if (!inToggle || !inToggle->transform()->parent()) return;
  for (engine::Toggle* toggle : inToggle->transform()->parent()->gameObject()->GetComponentsInChildren<engine::Toggle>()) {
    if (toggle == inToggle) continue;
    toggle->SetIsOn(false);
    toggle->interactable = true;
  }
}

float EngineHelper::GetVector2Distance(engine::Vector3 inOrigin, engine::Vector3 inTarget) {
  return engine::Vector2::Distance({inOrigin.x, inOrigin.y}, {inTarget.x, inTarget.y});
}

// Signed angle in degrees from the positive x axis, above -180 and up to 180. From (0,0) to (0,-1)
// the cosine is 0, which gives 90, and the lower target turns it into -90.
float EngineHelper::GetVector2Angle(engine::Vector2 inOrigin, engine::Vector2 inTarget) {
  // No step has no direction: it counts as along the x axis, as a drag
  // handler that sees a still pointer expects.
  const engine::Vector2 direction = (inTarget - inOrigin).normalized();
  if (direction == engine::Vector2{}) return 0;
  // Rounding can push the dot product slightly past 1 or -1, where acos would return NaN.
  const float cosine = engine::Mathf::Clamp(engine::Vector2::Dot({1, 0}, direction), -1.0f, 1.0f);
  const float angle = std::acos(cosine) * engine::Mathf::Rad2Deg;
  return inOrigin.y > inTarget.y ? -angle : angle;
}

// Measures against real time, so it also ends while the game's time scale is zero. It resumes at
// the end of a frame, so the wait can overrun by up to about a frame.
engine::Task EngineHelper::WaitForSecondsIgnoreTimeScale(float time) {
  if (time <= 0) co_return;
  const double target = engine::Time::realtimeAsDouble() + time;
  while (engine::Time::realtimeAsDouble() < target) co_yield engine::WaitForEndOfFrame{};
}

bool EngineHelper::IsWiFi() {
  const NetworkReachability reach =
      H().reachability ? H().reachability() : NetworkReachability::ReachableViaLocalAreaNetwork;
  return reach == NetworkReachability::ReachableViaLocalAreaNetwork;
}

// A null entry in the component list marks a missing script. The search goes down through the
// children and stops at the first hit.
bool EngineHelper::ScriptMissing(const engine::GameObject* go) {
  if (!go) return false;
  for (const auto& component : go->components())
    if (!component) return true;
  const engine::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (ScriptMissing(t->GetChild(i)->gameObject())) return true;
  return false;
}

std::shared_ptr<engine::Texture2D> EngineHelper::Base64ToTexture(std::string_view inBase64,
                                                                 const engine::ImageLimits& limits) {
  if (inBase64.empty()) return nullptr;
  // The bit-set codec is the project's strict standard Base64; bad text
  // leaves it empty.
  BaseBitData decoded;
  decoded.SetBitString(inBase64);
  if (decoded.Bytes.empty()) return nullptr;
  auto texture = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::RGBA32, false);
  if (!texture->LoadImage(decoded.Bytes, limits)) return nullptr;
  texture->Apply();
  return texture;
}

// Returns true when the path does not exist, since there is nothing left to delete. With a
// non-empty ignore set the folders stay, even those that end up empty; otherwise the target goes
// as well.
bool EngineHelper::DeleteDirectory(const fs::path& target_dir, const std::set<std::string>* ignore_file) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(target_dir, ec);
  if (ec || !fs::exists(status)) return true;
  // Resolving links and ".." in both paths makes the check apply to where the target really lies:
  // a path that climbs out of the data folder is refused, and so is the data folder itself. The
  // status taken earlier does not follow links, so a target that is itself a link is refused too.
  const fs::path root = fs::weakly_canonical(engine::Application::persistentDataPath(), ec);
  const fs::path target = fs::weakly_canonical(target_dir, ec);
  if (ec || !fs::is_directory(status) || !IsStrictlyBelow(root, target)) {
    engine::Log::Errorf("[EngineHelper] DeleteDirectory refused {}: not a folder below the data folder",
                        target_dir.string());
    return false;
  }
  return DeleteTree(target_dir, ignore_file, !ignore_file || ignore_file->empty());
}

bool EngineHelper::DirectoryCopy(const fs::path& sourceDirName, const fs::path& destDirName, bool copySubDirs) {
  std::error_code ec;
  // A missing source counts as success with nothing copied, and the destination is not created.
  if (!fs::is_directory(sourceDirName, ec)) return true;
  return CopyTree(sourceDirName, destDirName, copySubDirs);
}

void EngineHelper::LoadWWWTexture(std::string inURL, engine::Vector2 inSize,
                                  std::function<void(std::shared_ptr<engine::Texture2D>)> inCallback) {
  // The callback is not called for an empty address, unlike a failed download, which still
  // delivers a texture.
  if (inURL.empty()) return;
  ServiceHost::StartTask(CoLoadWWWTexture(std::move(inURL), inSize, std::move(inCallback)));
}

engine::Task EngineHelper::CoLoadWWWTexture(std::string inURL, engine::Vector2 inSize,
                                            std::function<void(std::shared_ptr<engine::Texture2D>)> inCallback) {
  auto texture = std::make_shared<engine::Texture2D>(static_cast<int>(std::floor(inSize.x)),
                                                     static_cast<int>(std::floor(inSize.y)));
  struct State {
    bool done = false;
    WebResponse response;
  };
  // Shared with the response callback, which may run after this coroutine is gone and must still
  // have somewhere to write.
  auto state = std::make_shared<State>();
  if (H().web) {
    H().web->Get(inURL, [state](WebResponse response) {
      state->response = std::move(response);
      state->done = true;
    });
  } else {
    state->response.error = "no web client";
    state->done = true;
  }
  // A client may answer before Get returns, and the missing-client branch is done at once; both go
  // on without giving up a frame.
  if (!state->done) {
    engine::WaitUntil loaded{[state] { return state->done; }};
    co_yield std::move(loaded);
  }
  const auto& body = state->response.body;
  // A failed download or an unreadable picture leaves the texture blank, at
  // its size; callers show it either way.
  if (state->response.ok)
    texture->LoadImage(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), kRemotePictureLimits);
  if (inCallback) inCallback(texture);
}

// Without a player nothing is shown, but the coroutine still waits for the end of the frame. It
// does not wait for the video to finish.
engine::Task EngineHelper::PlayVideo(std::string inVideoPath, engine::Color bgColor, FullScreenMovieControlMode mode) {
  if (inVideoPath.empty()) co_return;
  if (H().video) H().video(inVideoPath, bgColor, mode);
  co_yield engine::WaitForEndOfFrame{};
}

void EngineHelper::CaptureScreenshot(std::string inFileName, std::function<void(std::string)> inCallback) {
  ServiceHost::StartTask(CoCaptureScreenshot(std::move(inFileName), std::move(inCallback)));
}

// Takes the picture at the end of a frame, encodes it on another thread while yielding frame by
// frame, then writes the file. The callback gets the full path, or an empty string on failure.
// Destroying the coroutine during encoding blocks until the encoder returns, because a future from
// std::async waits in its destructor.
engine::Task EngineHelper::CoCaptureScreenshot(std::string inFileName, std::function<void(std::string)> inCallback) {
  co_yield engine::WaitForEndOfFrame{};
  std::shared_ptr<engine::Texture2D> screen =
      H().screen ? H().screen()
                 : std::make_shared<engine::Texture2D>(engine::Screen::width(), engine::Screen::height(),
                                                       engine::TextureFormat::RGB24);
  if (screen) screen->Apply();

  const std::string name = inFileName.empty() ? "Screenshot_" + LocalTimeStamp() + ".png" : inFileName;
  const std::string folder = engine::Application::persistentDataPath().generic_string() + "/Screenshot/";
  if (!IsPlainFileName(name) || !screen) {
    engine::Log::Errorf("[EngineHelper] screenshot not taken: \"{}\" is not a plain file name", name);
    if (inCallback) inCallback({});
    co_return;
  }
  std::error_code ec;
  // The error is not looked at here: if the folder cannot be made, opening the file fails and
  // written ends up false.
  fs::create_directories(folder, ec);

  // The encoder works on its own copy of the picture.
  auto encoding = std::async(std::launch::async, [picture = *screen] { return picture.EncodeToJPG(50); });
  while (encoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_yield engine::NextFrame{};
  const std::vector<std::uint8_t> bytes = encoding.get();

  const std::string path = folder + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the stream is tested afterwards to catch errors that appear
  // only then, such as a full disk.
  out.close();
  const bool written = !bytes.empty() && out.good();
  if (!written) engine::Log::Errorf("[EngineHelper] screenshot {} cannot be written", path);
  co_yield engine::WaitForEndOfFrame{};
  if (inCallback) inCallback(written ? path : std::string());
}

// Holds up the calling thread until the client answers. No value means a refused scheme, no client
// or a failed request; a successful reply with an empty body is an empty string.
std::optional<std::string> EngineHelper::HttpGetRequest(const std::string& inURL) {
  const std::string lower = [&] {
    std::string s = inURL.substr(0, 8);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }();
  if (!lower.starts_with("http://") && !lower.starts_with("https://")) return std::nullopt;
  if (!H().web) return std::nullopt;
  WebResponse response = H().web->GetBlocking(inURL);
  if (!response.ok) return std::nullopt;
  // The body is a member, which is not moved automatically on return, so without the move it would
  // be copied.
  return std::move(response.body);
}
