/*
 * Packs a folder of files into a zip, serves it over loopback HTTP, and answers the route that
 * tells clients about it. BuildContentPatch writes the archive through BuildPatchArchive and fills
 * the releases that RegisterPatchRoutes turns into the list reply. PatchHost mounts its folder on
 * an HTTP server running in its own thread, and a pre-routing handler gives AnswerWithFault the
 * first chance at each request. Start has to come before address() is used for a redirect, since
 * the port is known after binding. The stop flag and condition variable are shared with running
 * transfers, so Stop can end a stalled one early.
 */
#include "hosts/PatchRoutes.h"

#include "hosts/HttpHost.h"
#include "hosts/Faults.h"

#include <httplib.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

namespace fs = std::filesystem;

namespace devserver {

// The reply is built once here and copied into the handler, so later changes to the caller's
// releases don't reach it. The two flags go out as the numbers 1 and 0, not as JSON booleans.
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
  // Directory iteration has no specified order; sorting gives the archive the same entry order for
  // the same set of files.
  std::sort(files.begin(), files.end());
  // An archive of nothing is never written: a list that named it would send
  // every client to a file the host does not have.
  if (files.empty()) return fail("there is no file under " + inSourceDir.string() + " to pack");
  if (inArchive.has_parent_path()) fs::create_directories(inArchive.parent_path(), ec);

  int error = 0;
  zip_t* archive = zip_open(inArchive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return fail("cannot create " + inArchive.string());
  for (const fs::path& file : files) {
    // Names are relative to the source folder: <source>/staticdata/a.bin becomes
    // "staticdata/a.bin".
    const std::string name = file.lexically_relative(inSourceDir).generic_string();
    // Start 0 and length -1 mean the whole file. libzip reads it during zip_close, so the files
    // must stay in place until then.
    zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
    if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      // zip_file_add takes ownership of the source when it succeeds; after a failure it is still
      // ours to free. The error text is copied before zip_discard, which frees the archive that
      // holds it.
      if (source) zip_source_free(source);
      const std::string why = "cannot add " + name + ": " + zip_strerror(archive);
      zip_discard(archive);
      return fail(why);
    }
  }
  // The archive is written here, so disk errors surface now. A failed zip_close leaves the handle
  // open, hence the discard.
  if (zip_close(archive) != 0) {
    const std::string why = "cannot write " + inArchive.string() + ": " + zip_strerror(archive);
    zip_discard(archive);
    return fail(why);
  }
  return true;
}

PatchHost::PatchHost(fs::path inFolder) : folder_(std::move(inFolder)) {}

PatchHost::~PatchHost() { Stop(); }

int PatchHost::Start(int inPort) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  auto host = std::make_unique<HttpHost>();
  // server_ holds the base type, so this pointer keeps WidenBacklog reachable after the move.
  HttpHost* hostOf = host.get();
  server_ = std::move(host);
  {
    // Clears what an earlier Stop set; otherwise stalls after a restart would end at once.
    std::lock_guard lock(stop_->first);
    *stopping_ = false;
  }
  server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
      // A list of ranges is served as the whole file, once: the library
      // sends every range named, overlapping or not, and a request naming
      // the file 900 times got it 900 times over. The download asks for one
      // range only. The request is the library's own, not a const object,
      // and its ranges are read only after this handler.
      if (request.ranges.size() > 1 || request.get_header_value("Range").find(',') != std::string::npos) {
        auto& whole = const_cast<httplib::Request&>(request);
        whole.ranges.clear();
        whole.headers.erase("Range");
      }
      return AnswerWithFault(request, response) ? httplib::Server::HandlerResponse::Handled
                                                : httplib::Server::HandlerResponse::Unhandled;
    });
  if (!server_->set_mount_point("/", folder_.string())) {
    server_.reset();
    return -1;
  }
  // The two bind calls differ: one returns the chosen port, the other a bool, which is mapped to
  // inPort or -1.
  port_ = inPort == 0 ? server_->bind_to_any_port("127.0.0.1") : (server_->bind_to_port("127.0.0.1", inPort) ? inPort : -1);
  if (port_ <= 0) {
    port_ = -1;
    server_.reset();
    return -1;
  }
  hostOf->WidenBacklog();
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return port_;
}

// Does nothing when no server is held, so the destructor may follow an explicit call. The thread
// is joined before server_ is reset because it is still running inside that object.
void PatchHost::Stop() {
  if (!server_) return;
  {
    // Setting the flag under the waiters' mutex keeps a transfer from checking it, missing the
    // notify and then sleeping its full stall.
    std::lock_guard lock(stop_->first);
    *stopping_ = true;
  }
  // Wakes stalled transfers before the join, which would otherwise wait for them, as the server
  // finishes its workers before listening returns.
  stop_->second.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
  port_ = -1;
}

void PatchHost::SetFaults(std::shared_ptr<Faults> inFaults) {
  std::lock_guard lock(faultsMutex_);
  faults_ = std::move(inFaults);
}

bool PatchHost::AnswerWithFault(const httplib::Request& inRequest, httplib::Response& outResponse) {
  // The copy keeps this request's faults alive if SetFaults swaps them meanwhile, and frees the
  // mutex before any file work.
  std::shared_ptr<Faults> faults;
  {
    std::lock_guard lock(faultsMutex_);
    faults = faults_;
  }
  if (!faults || !faults->HasPatchFaults()) return false;
  const bool head = inRequest.method == "HEAD";
  if (!head && inRequest.method != "GET") return false;
  // relative_path drops the leading '/', since joining an absolute path would replace folder_.
  // After normalising, a path that climbs out has ".." as its first relative part and is left to
  // the mount point.
  const fs::path file = (folder_ / fs::path(inRequest.path).relative_path()).lexically_normal();
  const fs::path inside = file.lexically_relative(folder_);
  std::error_code ec;
  if (inside.empty() || *inside.begin() == ".." || !fs::is_regular_file(file, ec)) return false;
  const std::optional<FaultKind> fault = faults->DrawForPatch(file.filename().string(), head);
  if (!fault) return false;
  std::printf("devserver: patch host %s %s (fault: %s)\n", inRequest.method.c_str(), inRequest.path.c_str(),
              std::string(FaultKindName(*fault)).c_str());
  std::fflush(stdout);

  std::ifstream in(file, std::ios::binary);
  // Shared because the content provider runs after this function has returned.
  auto bytes = std::make_shared<std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (*fault == FaultKind::PatchLength) {
    // Short by a third: a download that trusts it stops early.
    const std::size_t told = bytes->size() - bytes->size() / 3;
    // A 900-byte file is announced as 600. The provider sends nothing and returns false, so a GET
    // gets the length without a body.
    outResponse.set_content_provider(told, "application/zip",
                                     [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    return true;
  }
  // The server cuts the file to the requested range and asks for that range
  // (offset and length in the whole file); half of it goes out.
  const bool stall = *fault == FaultKind::PatchStall;
  const auto wait = std::chrono::duration<double>(faults->stallSeconds());
  outResponse.set_content_provider(
      bytes->size(), "application/zip",
      [bytes, stall, wait, stop = stop_, stopping = stopping_](std::size_t offset, std::size_t length,
                                                               httplib::DataSink& sink) {
        // For a 1000-byte file and "bytes=400-", offset is 400 and length 600, so 300 bytes go
        // out. A length of 1 halves to zero and sends none.
        if (length > 1) sink.write(bytes->data() + offset, length / 2);
        if (stall) {
          std::unique_lock lock(stop->first);
          // Ends at the stall time or when Stop sets the flag, whichever is first. The lambda
          // holds its own references to the mutex, condition variable and flag.
          stop->second.wait_for(lock, wait, [&] { return *stopping; });
        }
        // False aborts the transfer, leaving the body shorter than the announced length.
        return false;
      });
  return true;
}

std::string PatchHost::address() const { return "127.0.0.1:" + std::to_string(port_); }

// outReleases is assigned on success alone. From 1.0.0 to 1.0.1, the first entry names 1.0.1 as
// its next version, and the second, 1.0.1 itself, carries "patch_1.0.1.zip" and no next version.
bool BuildContentPatch(const fs::path& inContentDir, const fs::path& inFolder, const std::string& from,
                       const std::string& to, const std::string& inPatchHostAddress,
                       std::vector<PatchRelease>& outReleases, std::string* whyNot) {
  const std::string file = "patch_" + to + ".zip";
  const fs::path bundles = inContentDir / "StreamingAssets" / "assetbundle";
  std::string why;
  if (!BuildPatchArchive(bundles, inFolder / "GamePatch" / "android" / file, &why)) {
    // The table bundles are packed by the build from the content's tables; a
    // content folder the build did not pack has none to serve.
    if (whyNot)
      *whyNot = "the content's bundles are not built (" + why + "); build the game first, which packs " +
                bundles.string() + " from the content's tables";
    return false;
  }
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
