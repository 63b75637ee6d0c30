#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// A file of the patch flow opened by descriptor, so that a full disk and a
// short read are told apart from other failures. Move-only; closes itself.
// Each method that can fail says why in `why` (when given).
class PatchFile {
 public:
  PatchFile() = default;
  ~PatchFile();
  PatchFile(PatchFile&& other) noexcept;
  PatchFile& operator=(PatchFile&& other) noexcept;
  PatchFile(const PatchFile&) = delete;
  PatchFile& operator=(const PatchFile&) = delete;

  static PatchFile OpenRead(const std::filesystem::path& path, std::string* why);
  // Created, or truncated when it exists. A symbolic link of that name is
  // removed first, so the new file never lands where a link points.
  static PatchFile Create(const std::filesystem::path& path, std::string* why);

  // Takes over an open descriptor.
  static PatchFile Adopt(int fd) { return PatchFile(fd); }

  bool valid() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  std::int64_t Size() const;

  // Up to `size` bytes from the current position; 0 at the end; -1 on failure.
  std::int64_t Read(void* out, std::size_t size, std::string* why);
  // Exactly `size` bytes at `offset`; false on a short read.
  bool ReadAt(std::int64_t offset, void* out, std::size_t size, std::string* why);
  bool Write(const void* data, std::size_t size, std::string* why);
  bool WriteAt(std::int64_t offset, const void* data, std::size_t size, std::string* why);
  bool Close(std::string* why);

  // Whether the last failure was the disk running full.
  bool noSpace() const { return noSpace_; }

  // The file's whole content; false when it cannot be read.
  static bool ReadText(const std::filesystem::path& path, std::string& out);
  // Replaces the whole file: written beside it, then renamed over it, so a
  // failed write leaves the old content.
  static bool WriteTextReplacing(const std::filesystem::path& path, const std::string& text, std::string* why);

 private:
  explicit PatchFile(int fd) : fd_(fd) {}
  bool Fail(std::string* why, const std::string& what, int error);

  int fd_ = -1;
  bool noSpace_ = false;
};
