/*
 * Packs and unpacks single files in the LZMA-alone format with liblzma: a 13-byte little-endian
 * header with properties, dictionary size and unpacked size, then the coded stream. Both
 * directions run the same kind of loop, which refills the input buffer when it is empty, calls the
 * coder, and writes the output buffer when it is full or the stream ends. CoderProgress keeps
 * reports below 1 during the work, and 1 is reported only once the output has closed without
 * error. ExtractLZMA works on a detached thread and ExtractLZMABlocking on the caller's, both
 * through RunDecode.
 */
#include "startup/patch/LZMAHelper.h"

#include "startup/patch/PatchFile.h"
#include "engine/core/Log.h"

#include <lzma.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferSize = 1 << 16;
// The byte is (pb * 5 + lp) * 9 + lc = (2 * 5 + 0) * 9 + 3 = 93 = 0x5D. It has to agree with the
// options set in CreateLZMA, because the decoder takes these values from the header.
constexpr std::uint8_t kProperties = 0x5D;  // lc 3, lp 0, pb 2
// 4 MiB, used both in the header and for the encoder. A smaller value in the header alone would
// leave the decoder without the history that matches refer back to.
constexpr std::uint32_t kDictionarySize = 1u << 22;

// One operation's report of the coder's counts: capped at 0.99, and passed
// on only when it changed.
class CoderProgress {
 public:
  explicit CoderProgress(const LZMAHelper::ProgressCallback& callback) : callback_(callback) {}

  // An empty file reports 0 instead of dividing by zero. With 200000 bytes read in full buffers of
  // 65536, the reports are about 0.33, 0.66 and 0.98, then 0.99 in place of 1.
  void Report(std::int64_t fileSize, std::int64_t processSize) {
    float value = fileSize > 0 ? static_cast<float>(processSize) / static_cast<float>(fileSize) : 0.0f;
    if (value >= 1.0f) value = 0.99f;
    if (callback_ && value != last_) {
      last_ = value;
      callback_(value);
    }
  }
  LZMAProgress Adapter() {
    // The adapter holds this object, which in turn holds only a reference to the callback, so both
    // must outlive it.
    return LZMAProgress([this](std::int64_t fileSize, std::int64_t processSize) { Report(fileSize, processSize); });
  }

 private:
  const LZMAHelper::ProgressCallback& callback_;
  float last_ = 0.0f;
};

struct Stream {
  // Starting from LZMA_STREAM_INIT lets lzma_end run even when no coder was ever set up.
  lzma_stream strm = LZMA_STREAM_INIT;
  ~Stream() { lzma_end(&strm); }
};

std::string CoderError(lzma_ret ret) {
  switch (ret) {
    case LZMA_MEM_ERROR: return "out of memory";
    case LZMA_MEMLIMIT_ERROR: return "the header asks for a dictionary beyond the limit";
    case LZMA_FORMAT_ERROR: return "not an LZMA-alone file";
    case LZMA_OPTIONS_ERROR: return "unsupported coder properties";
    case LZMA_DATA_ERROR: return "the compressed data is corrupt";
    // liblzma gives this when it can make no progress. The loops here always leave room for
    // output, so it means that the input ran out.
    case LZMA_BUF_ERROR: return "the compressed data ends early";
    default: return "coder error " + std::to_string(static_cast<int>(ret));
  }
}

void PutLE(std::uint8_t* out, std::uint64_t value, int bytes) {
  // Lowest byte first: the dictionary size 0x400000 comes out as 00 00 40 00.
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xff);
}

// May leave a partial output file behind on failure; RunDecode removes it.
bool Decode(const std::string& inPath, const std::string& outPath, const LZMAHelper::ProgressCallback& callback,
            std::string& why) {
  const fs::path out(outPath);
  std::error_code ec;
  if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);

  PatchFile input = PatchFile::OpenRead(inPath, &why);
  if (!input.valid()) return false;
  const std::int64_t inputSize = input.Size();
  std::uint8_t header[13];
  if (!input.ReadAt(0, header, sizeof header, &why)) {
    why = "the file is shorter than the LZMA-alone header";
    return false;
  }
  std::uint64_t claimed = 0;
  for (int i = 0; i < 8; ++i) claimed |= static_cast<std::uint64_t>(header[5 + i]) << (8 * i);
  // All bits set means that the size is unknown. Any other size is checked against the limit
  // before the output file is created.
  if (claimed != UINT64_MAX && claimed > static_cast<std::uint64_t>(LZMAHelper::kMaxOutputSize)) {
    why = "the header claims " + std::to_string(claimed) + " bytes, beyond the limit";
    return false;
  }

  PatchFile output = PatchFile::Create(out, &why);
  if (!output.valid()) return false;

  Stream stream;
  // The decoder parses the header itself, so the reads below must begin at byte 0 and the ReadAt
  // above must not have moved the read position. A dictionary beyond the memory limit shows up
  // only later, as an error from lzma_code.
  lzma_ret ret = lzma_alone_decoder(&stream.strm, LZMAHelper::kDecoderMemoryLimit);
  if (ret != LZMA_OK) {
    why = CoderError(ret);
    return false;
  }
  CoderProgress progress(callback);
  const LZMAProgress adapter = progress.Adapter();
  std::vector<std::uint8_t> inBuffer(kBufferSize);
  std::vector<std::uint8_t> outBuffer(kBufferSize);
  std::int64_t consumed = 0;
  std::int64_t produced = 0;
  lzma_action action = LZMA_RUN;
  stream.strm.next_out = outBuffer.data();
  stream.strm.avail_out = outBuffer.size();
  for (;;) {
    if (stream.strm.avail_in == 0 && action == LZMA_RUN) {
      const std::int64_t got = input.Read(inBuffer.data(), inBuffer.size(), &why);
      if (got < 0) return false;
      consumed += got;
      stream.strm.next_in = inBuffer.data();
      stream.strm.avail_in = static_cast<std::size_t>(got);
      // An empty read is the end of the file. LZMA_FINISH tells the coder that nothing more
      // follows and also stops further reads.
      if (got == 0) action = LZMA_FINISH;
    }
    ret = lzma_code(&stream.strm, action);
    const std::size_t ready = outBuffer.size() - stream.strm.avail_out;
    // A partly filled buffer is kept and filled further, so the file is written in full blocks
    // apart from the last.
    if (ready > 0 && (stream.strm.avail_out == 0 || ret == LZMA_STREAM_END)) {
      produced += static_cast<std::int64_t>(ready);
      // The header check cannot help when the size is unknown, so the real output is counted too,
      // before each block is written.
      if (produced > LZMAHelper::kMaxOutputSize) {
        why = "the file expands beyond the limit";
        return false;
      }
      if (!output.Write(outBuffer.data(), ready, &why)) return false;
      stream.strm.next_out = outBuffer.data();
      stream.strm.avail_out = outBuffer.size();
      // Progress is measured in compressed bytes read against the compressed file size, as the
      // unpacked size may be unknown.
      adapter.SetProgress(inputSize, consumed);
    }
    if (ret == LZMA_STREAM_END) break;
    if (ret != LZMA_OK) {
      why = CoderError(ret);
      return false;
    }
  }
  if (claimed != UINT64_MAX && static_cast<std::uint64_t>(produced) != claimed) {
    why = "the stream gave " + std::to_string(produced) + " of " + std::to_string(claimed) + " bytes";
    return false;
  }
  return output.Close(&why);
}

bool RunDecode(const std::string& inPath, const std::string& outPath, const LZMAHelper::ProgressCallback& callback,
               std::string* whyNot) {
  std::string why;
  const bool ok = Decode(inPath, outPath, callback, why);
  if (!ok) {
    // Nothing half-written is left to be taken for a whole file.
    std::error_code ec;
    // This also runs when the input could not be opened, so after any failure an older file at
    // outPath is gone as well.
    fs::remove(outPath, ec);
    engine::Log::Errorf("[LZMAHelper] ExtractLZMA {} -> {} failed: {}", inPath, outPath, why);
    if (whyNot) *whyNot = why;
  }
  return ok;
}

}  // namespace

bool LZMAHelper::CreateLZMA(const std::string& inPath, const std::string& outPath,
                            const ProgressCallback& inProgressCallback, std::string* whyNot) {
  std::string why;
  // Logs, passes the reason on if the caller wants it, and returns false, so each error path is a
  // single return statement.
  auto fail = [&](std::string text) {
    engine::Log::Errorf("[LZMAHelper] CreateLZMA {} -> {} failed: {}", inPath, outPath, text);
    if (whyNot) *whyNot = std::move(text);
    return false;
  };
  if (inProgressCallback) inProgressCallback(0.0f);
  PatchFile input = PatchFile::OpenRead(inPath, &why);
  if (!input.valid()) return fail(why);
  PatchFile output = PatchFile::Create(outPath, &why);
  if (!output.valid()) return fail(why);
  const std::int64_t inputSize = input.Size();

  std::uint8_t header[13];
  header[0] = kProperties;
  PutLE(header + 1, kDictionarySize, 4);
  // The size is fixed before the data is read, and Decode compares its output with it, so the
  // input must not change in the meantime.
  PutLE(header + 5, static_cast<std::uint64_t>(inputSize), 8);
  if (!output.Write(header, sizeof header, &why)) return fail(why);

  lzma_options_lzma options{};
  // This function returns true on failure. The preset fills in every field, and the lines below
  // then override those that must match the header or are chosen here.
  if (lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT)) return fail("the coder has no default preset");
  options.dict_size = kDictionarySize;
  options.lc = 3;
  options.lp = 0;
  options.pb = 2;
  options.mode = LZMA_MODE_NORMAL;
  options.nice_len = 32;
  options.mf = LZMA_MF_BT4;
  // No end marker: the header carries the size.
  options.ext_flags = 0;
  // The raw encoder writes no header of its own, which is why one was written by hand above. The
  // second entry only ends the list.
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  Stream stream;
  lzma_ret ret = lzma_raw_encoder(&stream.strm, filters);
  if (ret != LZMA_OK) return fail(CoderError(ret));

  CoderProgress progress(inProgressCallback);
  const LZMAProgress adapter = progress.Adapter();
  std::vector<std::uint8_t> inBuffer(kBufferSize);
  std::vector<std::uint8_t> outBuffer(kBufferSize);
  std::int64_t consumed = 0;
  lzma_action action = LZMA_RUN;
  stream.strm.next_out = outBuffer.data();
  stream.strm.avail_out = outBuffer.size();
  for (;;) {
    if (stream.strm.avail_in == 0 && action == LZMA_RUN) {
      const std::int64_t got = input.Read(inBuffer.data(), inBuffer.size(), &why);
      if (got < 0) return fail(why);
      consumed += got;
      stream.strm.next_in = inBuffer.data();
      stream.strm.avail_in = static_cast<std::size_t>(got);
      if (got == 0) action = LZMA_FINISH;
      adapter.SetProgress(inputSize, consumed);
    }
    ret = lzma_code(&stream.strm, action);
    if (stream.strm.avail_out == 0 || ret == LZMA_STREAM_END) {
      if (!output.Write(outBuffer.data(), outBuffer.size() - stream.strm.avail_out, &why)) return fail(why);
      stream.strm.next_out = outBuffer.data();
      stream.strm.avail_out = outBuffer.size();
    }
    if (ret == LZMA_STREAM_END) break;
    if (ret != LZMA_OK) return fail(CoderError(ret));
  }
  if (!output.Close(&why)) return fail(why);
  input.Close(nullptr);
  // Sent only after the close, so a listener that sees 1 can open the finished file.
  if (inProgressCallback) inProgressCallback(1.0f);
  return true;
}

// The first report of 0 comes on the calling thread, and all later calls come on the worker, so
// the callbacks must cope with that. The thread has its own copies of paths and callbacks and
// cannot be cancelled or waited for; it ends with either a report of 1 or the failure callback.
void LZMAHelper::ExtractLZMA(const std::string& inPath, const std::string& outPath, ProgressCallback inProgressCallback,
                             FailedCallback inFailedCallback) {
  if (inProgressCallback) inProgressCallback(0.0f);
  std::thread([inPath, outPath, progress = std::move(inProgressCallback), failed = std::move(inFailedCallback)] {
    std::string why;
    if (RunDecode(inPath, outPath, progress, &why)) {
      if (progress) progress(1.0f);
    } else if (failed) {
      failed(why);
    }
  }).detach();
}

// Here every callback runs on the calling thread, and a failure is told by the return value and
// whyNot, without a report of 1.
bool LZMAHelper::ExtractLZMABlocking(const std::string& inPath, const std::string& outPath,
                                     const ProgressCallback& inProgressCallback, std::string* whyNot) {
  if (inProgressCallback) inProgressCallback(0.0f);
  if (!RunDecode(inPath, outPath, inProgressCallback, whyNot)) return false;
  if (inProgressCallback) inProgressCallback(1.0f);
  return true;
}
