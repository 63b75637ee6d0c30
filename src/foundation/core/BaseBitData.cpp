/*
 * Packs numbered flags into bytes and carries them as Base64 text. The index methods split a bit
 * number into a byte and a mask and work on Bytes directly, while the text methods pass the whole
 * vector through the file's own codec. Decoding reports bad input as an empty optional, which the
 * class turns into an empty set.
 */
#include "foundation/core/BaseBitData.h"

#include "engine/core/Log.h"

#include <array>
#include <optional>

namespace {

// Boost 1.81 keeps its Base64 in a detail namespace, so the codec lives here.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Built at compile time from the alphabet, so the two directions cannot drift apart. The value -1
// marks characters outside it, '=' included, which is how misplaced padding gets rejected.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  }
  return table;
}
constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  // Rounds up to whole groups of four: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes form one 24-bit number, cut into four 6-bit indexes from the top: 1, 1, 1 gives
    // 0, 16, 4, 1, which is "AQEB".
    const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  // One byte left fills two characters, the second padded with zero bits: 5 gives indexes 1 and
  // 16, so "BQ==".
  if (rest == 1) {
    const std::uint32_t n = std::uint32_t{bytes[i]} << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

bool IsBase64Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Blanks and line breaks between the characters are skipped, so a text that
// was wrapped on its way still reads. Padding is only accepted at the very
// end, at most two, and the character count must be a multiple of four.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (!IsBase64Space(c)) clean += c;
  }
  if (clean.size() % 4 != 0) return std::nullopt;

  // Stops at two, so a third '=' stays in the data and fails the table lookup. The size check also
  // keeps the subtraction from wrapping on empty text.
  std::size_t padding = 0;
  while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;

  std::vector<std::uint8_t> out;
  out.reserve(clean.size() / 4 * 3);
  // Whole bytes are taken from the top of the collected bits. For "BQ==" the values 1 and 16 make
  // 80 in 12 bits; shifting by 4 yields 5, and the last 4 bits are dropped. Older bits shifted out
  // of the unsigned accumulator do no harm, as their bytes are already stored.
  std::uint32_t acc = 0;
  int bits = 0;
  for (std::size_t i = 0; i < clean.size() - padding; ++i) {
    const std::int8_t v = kDecode[static_cast<unsigned char>(clean[i])];
    if (v < 0) return std::nullopt;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

}  // namespace

std::string BaseBitData::GetBitString() const { return EncodeBase64(Bytes); }

void BaseBitData::SetBitString(std::string_view text) {
  // Cleared before decoding, so a failed decode needs no further step to leave the set empty.
  Bytes.clear();
  if (text.empty()) return;
  if (auto decoded = DecodeBase64(text)) Bytes = std::move(*decoded);
}

bool BaseBitData::IsContainIndex(int inIndex) const {
  // Without this, -1 would select byte 0 with a negative shift count, since division rounds toward
  // zero.
  if (inIndex < 0) return false;
  const auto byte = static_cast<std::size_t>(inIndex / 8);
  return byte < Bytes.size() && (Bytes[byte] & (1u << (inIndex % 8))) != 0;
}

void BaseBitData::SetIndex(int inIndex) {
  if (inIndex < 0) {
    engine::Log::Errorf("[BaseBitData] SetIndex ignored a negative bit number {}", inIndex);
    return;
  }
  const auto byte = static_cast<std::size_t>(inIndex / 8);
  // Grows but never shrinks: bit 9 on an empty set makes two bytes and then sets mask 2 in the
  // second.
  if (Bytes.size() <= byte) Bytes.resize(byte + 1, 0);
  Bytes[byte] = static_cast<std::uint8_t>(Bytes[byte] | (1u << (inIndex % 8)));
}

void BaseBitData::ResetIndex(int inIndex) {
  if (inIndex < 0) {
    engine::Log::Errorf("[BaseBitData] ResetIndex ignored a negative bit number {}", inIndex);
    return;
  }
  const auto byte = static_cast<std::size_t>(inIndex / 8);
  // Clearing a bit beyond the end still grows the set, so the text gets longer although the flags
  // read the same.
  if (Bytes.size() <= byte) Bytes.resize(byte + 1, 0);
  Bytes[byte] = static_cast<std::uint8_t>(Bytes[byte] & ~(1u << (inIndex % 8)));
}
