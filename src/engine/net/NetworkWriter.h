#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// What a networked component adds to the state its object carries when it
// first reaches a client: values in the order written.
class NetworkWriter {
 public:
  using Value = std::variant<bool, std::int32_t, std::uint32_t, float, std::string>;

  void Write(bool inValue) { values_.emplace_back(inValue); }
  void Write(std::int32_t inValue) { values_.emplace_back(inValue); }
  void Write(std::uint32_t inValue) { values_.emplace_back(inValue); }
  void Write(float inValue) { values_.emplace_back(inValue); }
  void Write(std::string_view inValue) { values_.emplace_back(std::string(inValue)); }
  // Without it a literal would be written as a bool.
  void Write(const char* inValue) { Write(std::string_view(inValue)); }

  const std::vector<Value>& values() const { return values_; }

 private:
  std::vector<Value> values_;
};

// Reads a writer's values back in the same order. A read past the end or of
// another kind than was written gives the kind's empty value and marks the
// reader failed; nothing it reads comes from anywhere else.
class NetworkReader {
 public:
  explicit NetworkReader(std::vector<NetworkWriter::Value> inValues) : values_(std::move(inValues)) {}

  bool ReadBoolean() { return Read<bool>(); }
  std::int32_t ReadInt32() { return Read<std::int32_t>(); }
  std::uint32_t ReadUInt32() { return Read<std::uint32_t>(); }
  float ReadSingle() { return Read<float>(); }
  std::string ReadString() { return Read<std::string>(); }

  bool failed() const { return failed_; }
  std::size_t remaining() const { return values_.size() - next_; }

 private:
  template <class T>
  T Read() {
    if (next_ >= values_.size()) {
      failed_ = true;
      return T{};
    }
    const T* value = std::get_if<T>(&values_[next_]);
    ++next_;
    if (!value) {
      failed_ = true;
      return T{};
    }
    return *value;
  }

  std::vector<NetworkWriter::Value> values_;
  std::size_t next_ = 0;
  bool failed_ = false;
};

}  // namespace engine
