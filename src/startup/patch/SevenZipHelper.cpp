/*
 * Lists, unpacks and writes 7z archives through libarchive. List and ExtractAll walk the entry
 * headers in archive order; ExtractAll checks where each file would land before CopyBody writes
 * it. Create7z first gathers the entries of all inputs with Collect and then passes them to
 * WriteEntry one by one. Each of the three ends a failure through a local `fail`, which hands the
 * reason to the caller. The library's handles sit in unique_ptrs, so an early return frees them.
 */
#include "startup/patch/SevenZipHelper.h"

#include "foundation/core/PathGuard.h"
#include "startup/patch/PatchFile.h"
#include "engine/core/Log.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

struct ReaderCloser {
  void operator()(archive* a) const {
    if (a) archive_read_free(a);
  }
};
using Reader = std::unique_ptr<archive, ReaderCloser>;

// The library returns null when it has recorded no error, and a std::string must not be built from
// null. The text belongs to the archive handle, so it has to be copied before that is freed.
std::string ErrorText(archive* a) {
  const char* text = archive_error_string(a);
  return text ? text : "unknown 7z error";
}

// Only the 7z format is enabled, so an archive of another kind is not unpacked by accident. On
// failure `why` is filled and the result is null.
Reader Open(const fs::path& file, std::string& why) {
  Reader reader(archive_read_new());
  if (!reader) {
    why = "cannot make a 7z reader";
    return nullptr;
  }
  archive_read_support_format_7zip(reader.get());
  if (archive_read_open_filename(reader.get(), file.c_str(), kBlockSize) != ARCHIVE_OK) {
    why = "cannot open the archive: " + ErrorText(reader.get());
    return nullptr;
  }
  return reader;
}

SevenZipHelper::Entry Describe(archive_entry* entry) {
  SevenZipHelper::Entry out;
  const char* name = archive_entry_pathname_utf8(entry);
  // The UTF-8 form is null when the stored name cannot be converted. The raw bytes are then used,
  // and an entry with no name at all gets an empty one.
  if (!name) name = archive_entry_pathname(entry);
  out.name = name ? name : "";
  out.size = archive_entry_size(entry);
  out.isDirectory = archive_entry_filetype(entry) == AE_IFDIR;
  return out;
}

// A hard link can carry the type of a regular file, so the type alone does not tell; the link
// targets have to be absent too.
bool IsPlainFile(archive_entry* entry) {
  return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr &&
         archive_entry_symlink(entry) == nullptr;
}

// False (with the reason) when the body cannot be read whole or written.
bool CopyBody(archive* reader, const fs::path& target, std::string& why) {
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  PatchFile out = PatchFile::Create(target, &why);
  if (!out.valid()) return false;
  for (;;) {
    // The library owns this memory and may reuse it at the next read, so each block is written out
    // before the loop turns.
    const void* block = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    const int r = archive_read_data_block(reader, &block, &size, &offset);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK) {
      why = "the entry is corrupt: " + ErrorText(reader);
      return false;
    }
    // Blocks come with their own offset and may leave gaps in a sparse file, hence the write by
    // position.
    if (size > 0 && !out.WriteAt(offset, block, size, &why)) return false;
  }
  // Some file systems report a failed write only at the close, so its result decides whether the
  // entry is whole.
  return out.Close(&why);
}

}  // namespace

// With a working folder of "/data", "a/b.7z" becomes "/data/a/b.7z". An absolute path stays as it
// is, as does any path when no working folder is set.
fs::path SevenZipHelper::Resolve(const std::string& path) const {
  const fs::path p(path);
  return p.is_absolute() || working_.empty() ? p : working_ / p;
}

std::optional<SevenZipHelper::Listing> SevenZipHelper::List(const std::string& archivePath, std::string* why) const {
  std::string reason;
  auto fail = [&](std::string text) -> std::optional<Listing> {
    engine::Log::Errorf("[SevenZip] {}: {}", archivePath, text);
    if (why) *why = std::move(text);
    return std::nullopt;
  };
  Reader reader = Open(Resolve(archivePath), reason);
  if (!reader) return fail(reason);
  Listing listing;
  archive_entry* entry = nullptr;
  int r = ARCHIVE_OK;
  while ((r = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
    Entry e = Describe(entry);
    if (!e.isDirectory) listing.totalSize += e.size;
    listing.entries.push_back(std::move(e));
  }
  // The loop stops at anything but ARCHIVE_OK, and only ARCHIVE_EOF is the regular end. A damaged
  // list thus fails instead of passing for a shorter one.
  if (r != ARCHIVE_EOF) return fail("cannot read the entry list: " + ErrorText(reader.get()));
  // Folders are counted as well, which matches how ExtractAll advances `extracted`. One folder
  // entry with three files gives 4 in both places, so progress reaches its total.
  listing.fileCount = static_cast<int>(listing.entries.size());
  return listing;
}

// Stops at the first entry that cannot be written and leaves the files before it in place. A
// refused entry does not stop it: the entry is logged, passed to onEntry as kRefused and counted,
// and the result can still be kWritten.
int SevenZipHelper::ExtractAll(const std::string& archivePath, const std::string& targetDir,
                               std::atomic<int>* extracted, const EntryCallback& onEntry, std::string* why) const {
  const fs::path target = Resolve(targetDir);
  std::string reason;
  auto fail = [&](std::string text) {
    engine::Log::Errorf("[SevenZip] {} -> {}: {}", archivePath, target.generic_string(), text);
    if (why) *why = std::move(text);
    return kFailed;
  };
  Reader reader = Open(Resolve(archivePath), reason);
  if (!reader) return fail(reason);
  std::error_code ec;
  fs::create_directories(target, ec);

  archive_entry* entry = nullptr;
  int index = 0;
  int r = ARCHIVE_OK;
  for (; (r = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK; ++index) {
    const Entry e = Describe(entry);
    int result = kWritten;
    // A folder entry writes nothing itself. Folders appear when CopyBody makes the parents of a
    // file, so an empty one is not created.
    if (!e.isDirectory) {
      const std::optional<fs::path> file =
          IsPlainFile(entry) ? PathGuard::ResolveBelow(target, e.name) : std::nullopt;
      if (!file) {
        engine::Log::Errorf("[SevenZip] the entry '{}' is a link or leads outside {}; not written", e.name,
                            target.generic_string());
        result = kRefused;
      } else if (!CopyBody(reader.get(), *file, reason)) {
        // A short file must not stay where the next start would take it for whole.
        fs::remove(*file, ec);
        // The callback hears of the failure before the return, and `extracted` does not count this
        // entry.
        if (onEntry) onEntry(index, e, kFailed);
        return fail(e.name + ": " + reason);
      }
    }
    if (onEntry) onEntry(index, e, result);
    // Atomic, so that another thread can follow the count while this one unpacks.
    if (extracted) extracted->fetch_add(1);
  }
  if (r != ARCHIVE_EOF) return fail("cannot read the entry list: " + ErrorText(reader.get()));
  return kWritten;
}

namespace {

struct WriterCloser {
  void operator()(archive* a) const {
    if (a) archive_write_free(a);
  }
};
using Writer = std::unique_ptr<archive, WriterCloser>;

struct EntryCloser {
  void operator()(archive_entry* e) const {
    if (e) archive_entry_free(e);
  }
};

// The entries of one input: its own name, then (for a folder) everything
// below it in name order, each with the file it comes from.
bool Collect(const fs::path& input, std::vector<std::pair<std::string, fs::path>>& out, std::string& why) {
  std::error_code ec;
  // Looks at the input itself without following it, so a symbolic link falls through to the
  // warning below and is left out.
  const fs::file_status status = fs::symlink_status(input, ec);
  // A path such as "stage/" has an empty last part, so the name is taken from its parent: "stage".
  const std::string name = input.filename().empty() ? input.parent_path().filename().string()
                                                    : input.filename().string();
  if (ec || !fs::exists(status)) {
    why = "cannot find " + input.string();
    return false;
  }
  if (fs::is_regular_file(status)) {
    out.emplace_back(name, input);
    return true;
  }
  if (!fs::is_directory(status)) {
    engine::Log::Warningf("Create7z: {} is neither a file nor a folder; left out", input.string());
    return true;
  }
  // The trailing slash is how WriteEntry later tells a folder from a file.
  out.emplace_back(name + "/", input);
  std::vector<std::pair<std::string, fs::path>> below;
  for (fs::recursive_directory_iterator it(input, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_status entry = it->symlink_status(ec);
    // For the input "/a/ui", the file "/a/ui/x/main.ab" gets the name "ui/x/main.ab".
    const std::string relative = name + "/" + it->path().lexically_relative(input).generic_string();
    if (fs::is_directory(entry))
      below.emplace_back(relative + "/", it->path());
    else if (fs::is_regular_file(entry))
      below.emplace_back(relative, it->path());
    else
      engine::Log::Warningf("Create7z: {} is neither a file nor a folder; left out", it->path().string());
  }
  if (ec) {
    why = "cannot list " + input.string() + ": " + ec.message();
    return false;
  }
  // Directory iteration has no fixed order, so sorting gives the same folder the same entry order
  // each time. A folder comes before its content, because "ui/x/" is a prefix of "ui/x/main.ab".
  std::sort(below.begin(), below.end());
  out.insert(out.end(), below.begin(), below.end());
  return true;
}

bool WriteEntry(archive* writer, const std::string& name, const fs::path& file, std::string& why) {
  // The name must not be empty, as back() needs a last character.
  const bool folder = name.back() == '/';
  std::unique_ptr<archive_entry, EntryCloser> entry(archive_entry_new());
  // "ui/" is stored as "ui"; the file type set next marks it as a folder.
  archive_entry_set_pathname_utf8(entry.get(), folder ? name.substr(0, name.size() - 1).c_str() : name.c_str());
  archive_entry_set_filetype(entry.get(), folder ? AE_IFDIR : AE_IFREG);
  archive_entry_set_perm(entry.get(), folder ? 0755 : 0644);
  std::error_code ec;
  const std::uintmax_t size = folder ? 0 : fs::file_size(file, ec);
  if (ec) {
    why = "cannot read " + file.string() + ": " + ec.message();
    return false;
  }
  // The size goes into the header before any data is read, so the body has to match it; the count
  // after the loop checks that.
  archive_entry_set_size(entry.get(), static_cast<la_int64_t>(size));
  if (archive_write_header(writer, entry.get()) != ARCHIVE_OK) {
    why = "cannot add " + name + ": " + ErrorText(writer);
    return false;
  }
  if (folder) return true;
  std::ifstream in(file, std::ios::binary);
  std::vector<char> block(kBlockSize);
  std::uintmax_t written = 0;
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const std::streamsize got = in.gcount();
    // The last read usually comes up short and sets the stream's fail state, yet its bytes count.
    // A file of 150000 bytes arrives as 65536, 65536 and 18928.
    if (got <= 0) break;
    if (archive_write_data(writer, block.data(), static_cast<std::size_t>(got)) != got) {
      why = "cannot write " + name + ": " + ErrorText(writer);
      return false;
    }
    written += static_cast<std::uintmax_t>(got);
  }
  // Catches a file that shrank after its size was taken, or a read that broke off partway.
  if (written != size) {
    why = "cannot read " + file.string() + " whole";
    return false;
  }
  return true;
}

}  // namespace

bool SevenZipHelper::Create7z(const std::string& archive, const std::vector<std::string>& inputs, std::string* why) {
  std::string reason;
  auto fail = [&](std::string text) {
    if (why) *why = std::move(text);
    std::error_code ec;
    // Runs for every failure, including one in Collect before writing has begun, so no file of
    // that name is left in any of these cases.
    fs::remove(archive, ec);
    return false;
  };
  std::vector<std::pair<std::string, fs::path>> entries;
  for (const std::string& input : inputs)
    if (!Collect(input, entries, reason)) return fail(reason);

  Writer writer(archive_write_new());
  if (!writer) return fail("cannot make a 7z writer");
  if (archive_write_set_format_7zip(writer.get()) != ARCHIVE_OK ||
      archive_write_set_format_option(writer.get(), "7zip", "compression", "lzma1") != ARCHIVE_OK)
    return fail("cannot set up the 7z writer: " + ErrorText(writer.get()));
  if (archive_write_open_filename(writer.get(), archive.c_str()) != ARCHIVE_OK)
    return fail("cannot create the archive: " + ErrorText(writer.get()));
  for (const auto& [name, file] : entries)
    if (!WriteEntry(writer.get(), name, file, reason)) return fail(reason);
  // Closing writes out the archive's entry table, so a full disk may show only here. It is called
  // explicitly because the deleter drops the result.
  if (archive_write_close(writer.get()) != ARCHIVE_OK)
    return fail("cannot write the archive: " + ErrorText(writer.get()));
  return true;
}
