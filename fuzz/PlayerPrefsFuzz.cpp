// libFuzzer target for the preference file as the store loads it at start:
// the bytes are the file in a data folder of their own. Whatever they are,
// the store either takes them, and what it then writes loads again with
// every key it held, or sets the file aside whole and starts empty.

#include "engine/prefs/PlayerPrefs.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path g_Folder;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// In memory where the machine has a memory file system: every input writes
// and reads the file twice.
fs::path ScratchRoot() {
  std::error_code ec;
  return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_Folder = ScratchRoot() / ("prefs-fuzz-" + std::to_string(::getpid()));
  fs::create_directories(g_Folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::error_code ec;
  fs::remove_all(g_Folder, ec);
  fs::create_directories(g_Folder);
  const fs::path file = g_Folder / engine::PlayerPrefs::kFileName;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
  }

  engine::PlayerPrefs::Open(g_Folder);
  if (!fs::exists(file)) {
    // Set aside: the bytes are kept as they were, and the store is empty.
    if (ReadAll(g_Folder / "prefs.json.corrupt") != bytes) std::abort();
    if (engine::PlayerPrefs::HasKey("fuzz.probe")) std::abort();
    engine::PlayerPrefs::Close();
    return 0;
  }
  const bool hadProbe = engine::PlayerPrefs::HasKey("fuzz.probe");
  const std::string text = engine::PlayerPrefs::GetString("fuzz.text", "none");
  const int number = engine::PlayerPrefs::GetInt("fuzz.int", -1);
  engine::PlayerPrefs::SetString("fuzz.added", "yes");
  engine::PlayerPrefs::Close();

  engine::PlayerPrefs::Open(g_Folder);
  if (!fs::exists(file) || fs::exists(g_Folder / "prefs.json.corrupt")) std::abort();
  if (engine::PlayerPrefs::GetString("fuzz.added") != "yes") std::abort();
  if (engine::PlayerPrefs::HasKey("fuzz.probe") != hadProbe) std::abort();
  if (engine::PlayerPrefs::GetString("fuzz.text", "none") != text) std::abort();
  if (engine::PlayerPrefs::GetInt("fuzz.int", -1) != number) std::abort();
  engine::PlayerPrefs::Close();
  return 0;
}
