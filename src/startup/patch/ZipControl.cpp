#include "startup/patch/ZipControl.h"

#include "foundation/core/PathGuard.h"
#include "startup/patch/PatchFile.h"
#include "engine/core/Log.h"

#include <sys/stat.h>
#include <zip.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::mutex& LatestMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<ZipControl::Extraction>& Latest() {
  static std::shared_ptr<ZipControl::Extraction> latest;
  return latest;
}
std::shared_ptr<ZipControl::Extraction> CurrentExtraction() {
  std::lock_guard lock(LatestMutex());
  return Latest();
}

std::string ZipErrorText(zip_t* archive) { return archive ? zip_strerror(archive) : "unknown zip error"; }

bool IsLinkEntry(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

struct ArchiveCloser {
  void operator()(zip_t* archive) const {
    if (archive) zip_discard(archive);
  }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
  void operator()(zip_file_t* file) const {
    if (file) zip_fclose(file);
  }
};

// False (with the reason) when the entry cannot be read whole or written.
bool CopyEntry(zip_t* archive, zip_uint64_t index, const fs::path& target, std::vector<char>& buffer, std::string& why) {
  std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, index, 0));
  if (!entry) {
    why = "cannot open the entry: " + ZipErrorText(archive);
    return false;
  }
  std::error_code ec;
  if (target.has_parent_path() && !fs::is_directory(target.parent_path(), ec)) {
    engine::Log::Info("CreateDirectory: " + target.parent_path().generic_string());
    fs::create_directories(target.parent_path(), ec);
  }
  PatchFile out = PatchFile::Create(target, &why);
  if (!out.valid()) return false;
  for (;;) {
    const zip_int64_t got = zip_fread(entry.get(), buffer.data(), buffer.size());
    if (got < 0) {
      why = "the entry is corrupt: " + std::string(zip_file_strerror(entry.get()));
      return false;
    }
    if (got == 0) break;
    if (!out.Write(buffer.data(), static_cast<std::size_t>(got), &why)) return false;
  }
  return out.Close(&why);
}

// The worker's whole job; the outcome is left in the job's flags.
void RunExtraction(ZipControl::Extraction& job, const std::string& zipFile, const std::string& targetDir,
                   const std::string& password, const std::function<void(float)>& callback,
                   std::atomic<float>& progress, std::atomic<bool>& done,
                   const std::function<void(std::string)>& fail) {
  int error = 0;
  Archive archive(zip_open(zipFile.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) {
    zip_error_t info;
    zip_error_init_with_code(&info, error);
    const std::string why = "cannot open the archive: " + std::string(zip_error_strerror(&info));
    zip_error_fini(&info);
    engine::Log::Errorf("ExtractZip: {}: {}", zipFile, why);
    fail(why);
    return;
  }
  if (!password.empty()) zip_set_default_password(archive.get(), password.c_str());
  const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
  const auto count = static_cast<float>(entries);
  std::vector<char> buffer(ZipControl::kCopyBufferSize);
  zip_int64_t passed = 0;
  for (zip_int64_t i = 0; i < entries; ++i) {
    if (job.IsStop()) {
      engine::Log::Warningf("ExtractZip: {} stopped after {} of {} entries", zipFile, passed, entries);
      return;
    }
    ++passed;
    const auto index = static_cast<zip_uint64_t>(i);
    const char* rawName = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
    const std::string name = rawName ? rawName : "";
    if (!name.empty() && name.back() == '/') continue;

    const float percent = std::floor(static_cast<float>(passed) / count * 100.0f);
    progress.store(percent);
    if (callback) callback(percent);
    engine::Log::Infof("ExtractZip: {} --- {} % ({}/{})", name, percent, passed, entries);

    const std::optional<fs::path> target = PathGuard::ResolveBelow(targetDir, name);
    if (!target || IsLinkEntry(archive.get(), index)) {
      engine::Log::Errorf("ExtractZip: the entry '{}' is a link or leads outside {}; not written", name, targetDir);
      continue;
    }
    std::string why;
    if (!CopyEntry(archive.get(), index, *target, buffer, why)) {
      // A short file must not stay where the next start would take it for whole.
      std::error_code ec;
      fs::remove(*target, ec);
      engine::Log::Errorf("ExtractZip: {}: {}: {}", zipFile, name, why);
      fail(name + ": " + why);
      return;
    }
  }
  archive.reset();
  engine::Log::Info("Decompress Zip [" + zipFile + "] To Dir [" + targetDir + "] success.");
  done.store(true);
}

void CollectFiles(const fs::path& dir, std::vector<fs::path>& files) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
}

}  // namespace

std::string ZipControl::Extraction::Error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void ZipControl::Extraction::Fail(std::string why) {
  {
    std::lock_guard lock(mutex_);
    error_ = std::move(why);
  }
  failed_.store(true);
}

std::shared_ptr<ZipControl::Extraction> ZipControl::ExtractZip(const std::string& inZipFile,
                                                               const std::string& inTargetDir,
                                                               const std::string& inPassword,
                                                               std::function<void(float)> inProgressCallback) {
  auto job = std::make_shared<Extraction>();
  {
    std::lock_guard lock(LatestMutex());
    Latest() = job;
  }
  std::thread([job, inZipFile, inTargetDir, inPassword, callback = std::move(inProgressCallback)] {
    RunExtraction(*job, inZipFile, inTargetDir, inPassword, callback, job->progress_, job->done_,
                  [&job](std::string why) { job->Fail(std::move(why)); });
    job->finished_.store(true);
  }).detach();
  return job;
}

float ZipControl::ExtractZipProgress() {
  auto job = CurrentExtraction();
  return job ? job->Progress() : 0.0f;
}
bool ZipControl::ExtractZipIsDone() {
  auto job = CurrentExtraction();
  return job && job->IsDone();
}
bool ZipControl::ExtractZipIsStop() {
  auto job = CurrentExtraction();
  return job && job->IsStop();
}
bool ZipControl::ExtractZipIsFailed() {
  auto job = CurrentExtraction();
  return job && job->IsFailed();
}
void ZipControl::Close() {
  if (auto job = CurrentExtraction()) job->Stop();
}

void ZipControl::DeleteZip(const std::string& inZipFile) {
  std::error_code ec;
  fs::remove(inZipFile, ec);
}

int ZipControl::FolderContentsCount(const std::string& path) {
  std::vector<fs::path> files;
  CollectFiles(path, files);
  return static_cast<int>(files.size());
}

bool ZipControl::CreateFastZip(const std::string& inSourceDir, const std::string& inZipName,
                               const std::string& inPassword, const std::function<void(int)>& inProgressCallback,
                               std::string* whyNot) {
  auto fail = [&](std::string why) {
    engine::Log::Error("Compress Dir [" + inSourceDir + "] To Zip [" + inZipName + "] fail. " + why);
    if (whyNot) *whyNot = std::move(why);
    return false;
  };
  std::error_code ec;
  if (!fs::is_directory(inSourceDir, ec)) return fail("the folder does not exist");
  std::vector<fs::path> files;
  CollectFiles(inSourceDir, files);
  const int total = static_cast<int>(files.size());

  int error = 0;
  Archive archive(zip_open(inZipName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
  if (!archive) return fail("cannot create the archive (zip error " + std::to_string(error) + ")");
  int upto = 0;
  for (const fs::path& file : files) {
    ++upto;
    if (inProgressCallback) inProgressCallback(upto * 100 / total);
    const std::string name = file.lexically_relative(inSourceDir).generic_string();
    zip_source_t* source = zip_source_file(archive.get(), file.c_str(), 0, -1);
    if (!source) return fail("cannot read " + file.string() + ": " + ZipErrorText(archive.get()));
    const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      return fail("cannot add " + name + ": " + ZipErrorText(archive.get()));
    }
    if (!inPassword.empty() &&
        zip_file_set_encryption(archive.get(), static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, inPassword.c_str()) != 0)
      return fail("cannot encrypt " + name + ": " + ZipErrorText(archive.get()));
  }
  if (zip_close(archive.get()) != 0) return fail("cannot write the archive: " + ZipErrorText(archive.get()));
  archive.release();
  if (total == 0) {
    // The zip library writes no file for an archive without entries, so the
    // empty archive (its end record alone) is written here.
    static constexpr char kEmptyArchive[22] = {'P', 'K', 5, 6};
    std::ofstream out(inZipName, std::ios::binary | std::ios::trunc);
    out.write(kEmptyArchive, sizeof kEmptyArchive);
    if (!out.flush()) return fail("cannot write the archive");
  }
  engine::Log::Info("Compress Dir [" + inSourceDir + "] To Zip [" + inZipName + "] success.");
  return true;
}
