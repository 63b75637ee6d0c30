// The download against a real web server: nginx, started by the test on a
// loopback port with a configuration of its own, behind a relay that cuts the
// first transfer halfway.

#include "startup/patch/GamePatchControl.h"

#include "startup/patch/ZipControl.h"
#include "startup/patch/testing/PatchFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace patch_testing;

namespace {

// Tries fixed paths because the sbin folders are often missing from an ordinary user's PATH. An
// empty result makes SetUp skip the test.
std::string FindNginx() {
  for (const char* candidate : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"})
    if (::access(candidate, X_OK) == 0) return candidate;
  return {};
}

// Binding to port 0 lets the kernel pick a free port, and getsockname reads it back. The port is
// free again on return, so another program may take it before nginx does; Start therefore tries
// more than once.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

bool Accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

// One nginx serving `<prefix>/www`, owned by the test: started in the
// foreground and terminated by its process id.
class Nginx {
 public:
  explicit Nginx(fs::path prefix) : prefix_(std::move(prefix)) {}
  ~Nginx() { Stop(); }

  // Makes up to three attempts, each with a fresh port and a rewritten configuration. pid_ is set
  // only for a server that answers and still runs, so a failed attempt leaves it at -1 and the
  // loop goes on.
  bool Start(const std::string& binary) {
    for (int attempt = 0; attempt < 3 && pid_ < 0; ++attempt) {
      port_ = FreePort();
      fs::create_directories(prefix_ / "tmp");
      const std::string p = prefix_.string();
      WriteFile(prefix_ / "nginx.conf",
                "daemon off;\nmaster_process off;\nworker_processes 1;\n"
                "error_log " + p + "/error.log warn;\npid " + p + "/nginx.pid;\n"
                "events { worker_connections 64; }\n"
                "http {\n"
                "  access_log " + p + "/access.log;\n"
                "  client_body_temp_path " + p + "/tmp/body;\n  proxy_temp_path " + p + "/tmp/proxy;\n"
                "  fastcgi_temp_path " + p + "/tmp/fastcgi;\n  uwsgi_temp_path " + p + "/tmp/uwsgi;\n"
                "  scgi_temp_path " + p + "/tmp/scgi;\n"
                "  default_type application/octet-stream;\n"
                "  server { listen 127.0.0.1:" + std::to_string(port_) + "; root " + p + "/www; }\n"
                "}\n");
      const pid_t pid = SpawnProgram({binary, "-p", p, "-c", p + "/nginx.conf", "-e", p + "/error.log"});
      if (pid < 0) return false;
      // Also ends when the process has exited, for instance because its port was taken, so a
      // failed start does not cost the full ten seconds.
      const bool up = WaitFor(
          [&] {
            int status = 0;
            return Accepts(port_) || ::waitpid(pid, &status, WNOHANG) == pid;
          },
          std::chrono::seconds(10));
      int status = 0;
      // An answering port is not enough, since another program could hold it. waitpid returning 0
      // says that the child started here is still running.
      if (up && Accepts(port_) && ::waitpid(pid, &status, WNOHANG) == 0) {
        pid_ = pid;
      } else {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
      }
    }
    return pid_ > 0;
  }

  // Waits for the process to end, so nothing writes below the prefix afterwards and no zombie
  // stays behind. Resetting pid_ lets the destructor call this again without effect.
  void Stop() {
    if (pid_ < 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  int port() const { return port_; }
  std::string AccessLog() const { return ReadFile(prefix_ / "access.log"); }
  std::string ErrorLog() const { return ReadFile(prefix_ / "error.log"); }

 private:
  fs::path prefix_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// The search goes on one character after each hit, so overlapping hits count as well: "aa" occurs
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class PatchNginxTest : public PatchTest {
 protected:
  // A skip or a failed assertion here keeps the test body from running. TearDown still runs, and
  // resetting a null pointer does nothing.
  void SetUp() override {
    PatchTest::SetUp();
    const std::string binary = FindNginx();
    if (binary.empty()) GTEST_SKIP() << "nginx is not installed (Debian package nginx); the download test against it is skipped";
    nginx = std::make_unique<Nginx>(root_ / "nginx");
    fs::create_directories(root_ / "nginx/www");
    ASSERT_TRUE(nginx->Start(binary)) << nginx->ErrorLog();
  }
  void TearDown() override {
    // The server is stopped first, while the base fixture's surroundings still stand.
    nginx.reset();
    PatchTest::TearDown();
  }

  fs::path Www() const { return root_ / "nginx/www"; }

  std::unique_ptr<Nginx> nginx;
};

TEST_F(PatchNginxTest, ACutTransferResumesFromItsLastByteToTheSameFile) {
  const std::string source = RandomBytes(2 * 1024 * 1024, 11);
  WriteFile(Www() / "patch.zip", source);
  CuttingProxy proxy(nginx->port(), 700000, 1);

  auto first = std::make_shared<HttpDownload>();
  first->DownloadFile(proxy.url() + "patch.zip", dataDir().string(), "patch.zip", true);
  ASSERT_TRUE(WaitFor([&] { return first->IsFinished(); }));
  EXPECT_FALSE(first->IsDone());
  EXPECT_EQ(proxy.cutsMade(), 1);
  const std::int64_t kept = first->FileBytesReceived();
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, 700000);
  // The size on disk must match the count of received bytes, because the next attempt takes the
  // file's end as its starting point.
  EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(dataDir() / "patch.zip")), kept);

  // A new object given the same folder and name, so what it resumes from is the file the first one
  // left.
  auto second = std::make_shared<HttpDownload>();
  second->DownloadFile(proxy.url() + "patch.zip", dataDir().string(), "patch.zip", true);
  ASSERT_TRUE(WaitFor([&] { return second->IsFinished(); }));
  EXPECT_TRUE(second->IsDone()) << second->FailureText();
  // Compared inside EXPECT_TRUE so that a mismatch does not print two megabytes of random bytes.
  EXPECT_TRUE(ReadFile(dataDir() / "patch.zip") == source);
  // The second transfer was the rest only.
  EXPECT_EQ(Count(nginx->AccessLog(), "\"GET /patch.zip HTTP/1.1\" 206"), 2);
  // Both GETs are answered with 206, the first one included, so a download asks for a range even
  // when it starts from nothing. There is one HEAD for each attempt.
  EXPECT_EQ(Count(nginx->AccessLog(), "\"HEAD /patch.zip HTTP/1.1\" 200"), 2);
}

TEST_F(PatchNginxTest, APatchCutHalfwayIsResumedUnpackedAndRecorded) {
  WriteFile(root_ / "stage/android", "manifest 1.0.4");
  WriteFile(root_ / "stage/ui/main.ab", RandomBytes(1500000, 5));
  ASSERT_TRUE(ZipControl::CreateFastZip((root_ / "stage").string(), (Www() / "d104.zip").string(), "", {}));
  CuttingProxy proxy(nginx->port(), 600000, 1);
  GamePatchControl::GamePatchURL = proxy.url();

  // The entry for 1.0.3 names its successor, and the entry for 1.0.4 names the archive that leads
  // there. Starting from 1.0.3, the control therefore has one archive to fetch, d104.zip.
  GamePatchList list;
  list.List = {GamePatchInfo{.Version = "1.0.3", .NextVersion = "1.0.4"},
               GamePatchInfo{.Version = "1.0.4", .DiffPatchFileName = "d104.zip"}};
  GamePatchControl::SetPatchVersion("1.0.3");
  std::string running = "1.0.3";
  // The callbacks hold `list` and `running` by reference, so both are declared before the control
  // and outlive it.
  GamePatchControl::Environment env;
  env.Host = [this]() -> engine::Behaviour* { return &host(); };
  env.IsAssetBundleMode = [] { return true; };
  env.PatchList = [&]() -> const GamePatchList* { return &list; };
  env.Version = [&] { return running; };
  env.ResetVersion = [&] { running = GamePatchControl::PatchVersion(); };
  GamePatchControl control(env);
  bool checked = false;
  control.CheckPatch([&] { checked = true; });

  // One poll per frame; between frames the worker gets the real time it needs
  // to bring bytes or end.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(45);
  // No byte count equals -1, so the first wait returns at once.
  std::int64_t seen = -1;
  while (!checked && std::chrono::steady_clock::now() < end) {
    // Read anew on each turn, because the control may have replaced the cut transfer with another
    // attempt.
    if (auto attempt = control.HttpDownload) {
      WaitFor([&] { return attempt->IsFinished() || attempt->FileBytesReceived() != seen; },
              std::chrono::milliseconds(300));
      seen = attempt->FileBytesReceived();
    }
    rt().Step(1.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(checked);
  EXPECT_EQ(proxy.cutsMade(), 1);
  EXPECT_EQ(GamePatchControl::PatchVersion(), "1.0.4");
  EXPECT_EQ(GamePatchControl::LastDownloadVersion(), "");
  const fs::path folder = GamePatchControl::GamePatchPath();
  EXPECT_TRUE(ReadFile(folder / "ui/main.ab") == ReadFile(root_ / "stage/ui/main.ab"));
  EXPECT_EQ(ReadFile(folder / "android"), "manifest 1.0.4");
  EXPECT_FALSE(fs::exists(dataDir() / "d104.zip"));
  // One partial answer belongs to the transfer that was cut and one to its continuation. More are
  // allowed, as the number of attempts is the control's affair.
  EXPECT_GE(Count(nginx->AccessLog(), "\"GET /d104.zip HTTP/1.1\" 206"), 2);
}

}  // namespace
