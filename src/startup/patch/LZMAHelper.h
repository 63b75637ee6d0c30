#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Adapts the LZMA coder's progress (two byte counts) to a helper's progress
// function; the UPK helpers count by hand through SetProgressPercent.
class LZMAProgress {
 public:
  using Function = std::function<void(std::int64_t fileSize, std::int64_t processSize)>;
  explicit LZMAProgress(Function inFunction) : function_(std::move(inFunction)) {}

  void SetProgress(std::int64_t inSize, std::int64_t outSize) const {
    if (function_) function_(inSize, outSize);
  }
  void SetProgressPercent(std::int64_t fileSize, std::int64_t processSize) const { SetProgress(fileSize, processSize); }

 private:
  Function function_;
};

// Single files in the LZMA-alone format:
//
//   offset 0   properties byte (pb * 5 + lp) * 9 + lc
//   offset 1   dictionary size, uint32 little-endian
//   offset 5   uncompressed size, int64 little-endian (-1: unknown, the
//              stream then ends with an end marker)
//   offset 13  the LZMA stream
//
// The writer uses lc 3, lp 0, pb 2 (0x5D), a 4 MiB dictionary, 32 fast bytes,
// the binary-tree match finder with 4-byte hashing and no end marker, and
// stores the input's length. The reader takes the properties and the size
// from the header, whatever they are.
//
// Progress callbacks take a float from 0 to 1: 0 first, values below 1 while
// the work runs (the coder's own counts are capped at 0.99), and 1 exactly
// once, last, after the output is closed. A failed operation never reports
// 1: the reader calls its failure callback instead, once, and removes what it
// had written.
class LZMAHelper {
 public:
  using ProgressCallback = std::function<void(float)>;
  using FailedCallback = std::function<void(const std::string& why)>;

  // A compressed file the reader expands is outside input: more than this
  // (claimed in the header or produced) fails. Archives stay below 2 GiB.
  static constexpr std::int64_t kMaxOutputSize = std::int64_t{2} << 30;
  // The most memory a header's dictionary may ask of the decoder.
  static constexpr std::uint64_t kDecoderMemoryLimit = std::uint64_t{256} << 20;

  // Compresses on the calling thread; false (with the reason) when a file
  // cannot be read or written.
  static bool CreateLZMA(const std::string& inPath, const std::string& outPath, const ProgressCallback& inProgressCallback,
                         std::string* whyNot = nullptr);

  // Starts expanding on a worker thread and returns at once. The first 0 is
  // reported on the calling thread, everything after it on the worker. The
  // output's folder is made when missing.
  static void ExtractLZMA(const std::string& inPath, const std::string& outPath, ProgressCallback inProgressCallback,
                          FailedCallback inFailedCallback = {});

  // The same on the calling thread; true when the output is whole.
  static bool ExtractLZMABlocking(const std::string& inPath, const std::string& outPath,
                                  const ProgressCallback& inProgressCallback, std::string* whyNot = nullptr);
};
