// libFuzzer target for the patch list: the server's reply mapped as the
// account root maps it, then walked by the patch check from the running
// version along NextVersion, each archive "downloaded" at once (an empty
// zip) and unpacked into a data folder of its own. The first input byte
// picks the running version: the list's first entry, or the sample
// content's.
//
// Whatever the list, the check ends (it never walks in circles), fetches
// only plain file names, each version at most a few times, and when it ends
// without quitting no download is left marked unfinished and the recorded
// version is one the list holds.

#include "app/AppServices.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/PathGuard.h"
#include "startup/AccountManager.h"
#include "startup/patch/GamePatchControl.h"
#include "startup/patch/HttpDownload.h"

#include <unistd.h>

#include <boost/json.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An empty zip archive: the end-of-central-directory record alone.
const std::string kEmptyZip("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);

class TaskHost : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PatchFuzzHost";
};

// Writes the archive at once and reports it whole.
class InstantDownload : public HttpDownload {
 public:
  explicit InstantDownload(std::vector<std::string>& fetched) : fetched_(fetched) {}
  void DownloadFile(const std::string&, const std::string& inSavePath, const std::string& inSaveFileName,
                    bool) override {
    fetched_.push_back(inSaveFileName);
    std::ofstream(fs::path(inSavePath) / inSaveFileName, std::ios::binary) << kEmptyZip;
    state_->total = static_cast<std::int64_t>(kEmptyZip.size());
    state_->received = static_cast<std::int64_t>(kEmptyZip.size());
    state_->progress = 1.0f;
    state_->done = true;
    state_->finished = true;
  }

 private:
  std::vector<std::string>& fetched_;
};

fs::path g_Root;
std::unique_ptr<engine::Runtime> g_Runtime;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // In memory where the machine has a memory file system: every input
  // unpacks into a data folder of its own.
  std::error_code ec;
  const fs::path scratch = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  g_Root = scratch / ("patch-chain-fuzz-" + std::to_string(::getpid()));
  g_Runtime = std::make_unique<engine::Runtime>();
  // The scene's objects clear the services' static handles as they go, so the
  // runtime has to go before those statics do at exit.
  std::atexit([] { g_Runtime.reset(); });
  fs::create_directories(g_Root / "content");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  boost::system::error_code ec;
  const boost::json::value parsed = boost::json::parse(text, ec);
  if (ec) return 0;
  JsonResult<GamePatchList> mapped = JsonSerializer::s_JsonSerializer.Deserialize<GamePatchList>(parsed);
  if (!mapped) return 0;
  const GamePatchList list = std::move(mapped).value();
  const std::string builtIn = (data[0] & 1) && !list.List.empty() ? list.List.front().Version : std::string("1.0.3");

  std::error_code fsError;
  fs::remove_all(g_Root / "data", fsError);
  fs::create_directories(g_Root / "data");
  engine::Application::Reset();
  engine::Application::Configure(g_Root / "content", g_Root / "data");
  AppServices::Reset();
  GamePatchControl::GamePatchURL = "http://127.0.0.1:9/GamePatch/android/";

  std::vector<std::string> fetched;
  bool ended = false;
  {
    engine::Runtime& runtime = *g_Runtime;
    TaskHost* host = engine::GameObject::Create("patch host")->AddComponent<TaskHost>();
    std::string running = builtIn;
    GamePatchControl::Environment env;
    env.Host = [host]() -> engine::Behaviour* { return host; };
    env.IsAssetBundleMode = [] { return true; };
    env.PatchList = [&list]() -> const GamePatchList* { return &list; };
    env.Version = [&running] { return running; };
    env.ResetVersion = [&running, &builtIn] {
      const std::string patch = GamePatchControl::PatchVersion();
      running = patch.empty() ? builtIn : patch;
    };
    env.NewHttpDownload = [&fetched] { return std::make_shared<InstantDownload>(fetched); };
    env.GetLength = [](const std::string&) { return static_cast<std::int64_t>(kEmptyZip.size()); };
    auto control = std::make_shared<GamePatchControl>(env);
    control->CheckPatch([&ended] { ended = true; });

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!ended && !control->QuitRequested()) {
      if (std::chrono::steady_clock::now() > deadline) std::abort();  // the check hangs
      runtime.Step(1.0f / 30.0f);
      std::this_thread::yield();
    }
    control->Close();
    // The host and whatever task it still runs go with this input.
    engine::Destroy(host->gameObject());
    runtime.Step(1.0f / 30.0f);
  }

  for (const std::string& name : fetched)
    if (!PathGuard::IsPlainFileName(name)) std::abort();
  // The full patch, then one difference patch per version of the chain, each
  // tried again at most twice when it does not unpack.
  if (fetched.size() > 3 * (list.List.size() + 1)) std::abort();
  if (ended) {
    if (!GamePatchControl::LastDownloadVersion().empty()) std::abort();
    const std::string installed = GamePatchControl::PatchVersion();
    if (!installed.empty() && !list.GetVersionData(installed)) std::abort();
  }
  GamePatchControl::GamePatchURL.clear();
  AppServices::Reset();
  engine::Application::Reset();
  return 0;
}
