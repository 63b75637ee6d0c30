#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A growable set of numbered flags that travels as Base64 text: the account's
// tutorial and quest progress, guild quest bits, star bits and the server's
// feature-switch text all use this layout.
//
// Bit i lives in byte i / 8 under the mask 1 << (i % 8), so bit 0 is the lowest
// bit of the first byte and bit 8 the lowest bit of the second. A bit beyond the
// stored bytes reads as clear. Negative bit numbers are never set and read as
// clear.
//
// Main thread only, like the records it decodes.
class BaseBitData {
 public:
  std::vector<std::uint8_t> Bytes;

  // Standard Base64 of Bytes with '=' padding; no bytes give "".
  std::string GetBitString() const;
  // Replaces Bytes with the decoded text. Text that is not valid Base64 leaves
  // the set empty: the account texts come from the server, and a damaged one
  // must read as "nothing done yet" rather than stop the screen that reads it.
  void SetBitString(std::string_view text);

  bool IsContainIndex(int inIndex) const;
  // Both grow Bytes with zero bytes until byte inIndex / 8 exists.
  void SetIndex(int inIndex);
  void ResetIndex(int inIndex);
};
