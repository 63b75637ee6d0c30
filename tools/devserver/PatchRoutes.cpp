/*
 * Builds a patch archive from a content folder, serves it over HTTP on the loopback address and
 * tells the client which patches exist. BuildContentPatch zips the asset bundles into the folder
 * and fills the release list; RegisterPatchRoutes turns such a list into the answer of the patch
 * list route. PatchHost serves a folder on its own thread between Start and Stop, and its address,
 * known only after Start, is what the releases carry as their redirect.
 */
#include "PatchRoutes.h"

#include <httplib.h>
#include <zip.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace devserver {

// The answer is built once and copied into the handler, so releases added later do not show. The
// two flags go out as 1 or 0, not as JSON booleans.
void RegisterPatchRoutes(DevServer& inServer, std::vector<PatchRelease> inReleases) {
  boost::json::array list;
  for (const PatchRelease& r : inReleases) {
    list.push_back(boost::json::object{{"Platform", "Android"},
                                       {"Version", r.Version},
                                       {"NextVersion", r.NextVersion},
                                       {"PatchFileName", r.PatchFileName},
                                       {"DiffPatchFileName", r.DiffPatchFileName},
                                       {"IPRedirects", r.IPRedirects},
                                       {"PatchRedirects", r.PatchRedirects},
                                       {"PatchReset", r.PatchReset ? 1 : 0},
                                       {"NeedReInstall", r.NeedReInstall ? 1 : 0}});
  }
  boost::json::object reply{{"List", std::move(list)}};
  inServer.On("ServerSettingsHandler.GamePatchList", [reply](const ReceivedRequest&) { return Reply::Json(reply); });
}

bool BuildPatchArchive(const fs::path& inSourceDir, const fs::path& inArchive, std::string* whyNot) {
  auto fail = [whyNot](std::string why) {
    if (whyNot) *whyNot = std::move(why);
    return false;
  };
  std::error_code ec;
  if (!fs::is_directory(inSourceDir, ec)) return fail(inSourceDir.string() + " is not a folder");
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(inSourceDir, ec), end; !ec && it != end; it.increment(ec))
    // Dot files (the folder's .gitignore) are repository housekeeping, not content.
    if (it->is_regular_file(ec) && it->path().filename().string().front() != '.') files.push_back(it->path());
  // A directory walk has no fixed order; sorting gives the same entry order for the same files.
  std::sort(files.begin(), files.end());
  if (inArchive.has_parent_path()) fs::create_directories(inArchive.parent_path(), ec);

  int error = 0;
  zip_t* archive = zip_open(inArchive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return fail("cannot create " + inArchive.string());
  for (const fs::path& file : files) {
    // Entry names are relative with forward slashes: "src/a/b.bin" under "src" becomes "a/b.bin".
    const std::string name = file.lexically_relative(inSourceDir).generic_string();
    zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
    if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      // A successful add hands the source to the archive; only after a failed one is it still ours
      // to free.
      if (source) zip_source_free(source);
      // The error text belongs to the archive, so it is copied before the discard frees it.
      const std::string why = "cannot add " + name + ": " + zip_strerror(archive);
      zip_discard(archive);
      return fail(why);
    }
  }
  // The files are read and written only here, and a failed close leaves the archive open, hence
  // the discard.
  if (zip_close(archive) != 0) {
    const std::string why = "cannot write " + inArchive.string() + ": " + zip_strerror(archive);
    zip_discard(archive);
    return fail(why);
  }
  return true;
}

PatchHost::PatchHost(fs::path inFolder) : folder_(std::move(inFolder)) {}

PatchHost::~PatchHost() { Stop(); }

// Returns the bound port, or -1 with no server left. Port 0 takes any free one. Binding happens
// before the thread starts, so the port is known on return.
int PatchHost::Start(int inPort) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  server_ = std::make_unique<httplib::Server>();
  if (!server_->set_mount_point("/", folder_.string())) {
    server_.reset();
    return -1;
  }
  port_ = inPort == 0 ? server_->bind_to_any_port("127.0.0.1") : (server_->bind_to_port("127.0.0.1", inPort) ? inPort : -1);
  if (port_ <= 0) {
    port_ = -1;
    server_.reset();
    return -1;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return port_;
}

// The thread runs inside the server object, so it is stopped and joined before the object goes.
// Without a server this does nothing, so the destructor may follow an explicit Stop.
void PatchHost::Stop() {
  if (!server_) return;
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
  port_ = -1;
}

std::string PatchHost::address() const { return "127.0.0.1:" + std::to_string(port_); }

bool BuildContentPatch(const fs::path& inContentDir, const fs::path& inFolder, const std::string& from,
                       const std::string& to, const std::string& inPatchHostAddress,
                       std::vector<PatchRelease>& outReleases, std::string* whyNot) {
  // From "1" to "2" this writes patch_2.zip and lists two releases: "1" leading on to "2", and "2"
  // naming the zip as its diff file. On failure outReleases stays as it was.
  const std::string file = "patch_" + to + ".zip";
  if (!BuildPatchArchive(inContentDir / "StreamingAssets" / "assetbundle", inFolder / "GamePatch" / "android" / file,
                         whyNot))
    return false;
  PatchRelease first;
  first.Version = from;
  first.NextVersion = to;
  first.PatchRedirects = inPatchHostAddress;
  PatchRelease second;
  second.Version = to;
  second.DiffPatchFileName = file;
  second.PatchRedirects = inPatchHostAddress;
  outReleases = {first, second};
  return true;
}

}  // namespace devserver
