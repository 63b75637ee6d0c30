#pragma once

#include "hosts/DevServer.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace devserver {

class Faults;

// One released client version in the patch list the dev server answers.
struct PatchRelease {
  std::string Version;
  std::string NextVersion;
  std::string PatchFileName;      // the full patch; "" for none
  std::string DiffPatchFileName;  // the difference patch leading to Version
  std::string IPRedirects;
  std::string PatchRedirects;     // the patch host, "127.0.0.1:PORT"
  bool PatchReset = false;
  bool NeedReInstall = false;
};

// "ServerSettingsHandler.GamePatchList": {"List": [...]} with the releases in
// order, whatever the request's platform.
void RegisterPatchRoutes(DevServer& inServer, std::vector<PatchRelease> inReleases);

// Packs every file below the folder into a zip archive under its path
// relative to the folder ('/'-separated), as the client unpacks patches into
// its downloaded patch folder. False, with the reason, when it cannot.
bool BuildPatchArchive(const std::filesystem::path& inSourceDir, const std::filesystem::path& inArchive,
                       std::string* whyNot = nullptr);

// A patch host on a loopback port: the files below a folder over HTTP, with
// HEAD (the content length) and ranged GET ("Range: bytes=N-"), which is all
// the client's resumable download asks of it. Patch files live at
// "<folder>/GamePatch/android/<name>", the client's default patch path.
class PatchHost {
 public:
  explicit PatchHost(std::filesystem::path inFolder);
  ~PatchHost();
  PatchHost(const PatchHost&) = delete;
  PatchHost& operator=(const PatchHost&) = delete;

  // Transfers meet the patch faults drawn for their files (Faults.h); null
  // for a host that behaves. Any time, from any thread.
  void SetFaults(std::shared_ptr<Faults> inFaults);
  // Binds 127.0.0.1 (0: any free port) and serves on a thread of its own; the
  // port, or -1 when binding failed.
  int Start(int inPort = 0);
  void Stop();
  int port() const { return port_; }
  // "127.0.0.1:PORT", the form of a patch redirect.
  std::string address() const;

 private:
  // Answers a request that met a fault; false when the mount point answers.
  bool AnswerWithFault(const httplib::Request& inRequest, httplib::Response& outResponse);

  std::filesystem::path folder_;
  std::mutex faultsMutex_;
  std::shared_ptr<Faults> faults_;
  // Wakes stalled transfers when the host stops.
  std::shared_ptr<std::pair<std::mutex, std::condition_variable>> stop_ =
      std::make_shared<std::pair<std::mutex, std::condition_variable>>();
  std::shared_ptr<bool> stopping_ = std::make_shared<bool>(false);
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
};

// The dev server's patch of the sample content: the shipped bundle folder
// (<content>/StreamingAssets/assetbundle) packed as "patch_<to>.zip" into
// <folder>/GamePatch/android/, and the releases that lead from `from` to `to`
// through it with both entries redirected to the patch host. False, with the
// reason, when the archive cannot be made; a bundle folder with nothing in
// it (a content folder the build has not packed) makes none, and the reason
// says that the content's bundles are not built.
bool BuildContentPatch(const std::filesystem::path& inContentDir, const std::filesystem::path& inFolder,
                       const std::string& from, const std::string& to, const std::string& inPatchHostAddress,
                       std::vector<PatchRelease>& outReleases, std::string* whyNot = nullptr);

}  // namespace devserver
