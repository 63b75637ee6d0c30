#pragma once

#include <boost/describe.hpp>

#include <filesystem>
#include <string>
#include <string_view>

// The content of the network redirection file "ip.txt" shipped beside the
// bundles. A text member missing from the file reads as empty.
struct ReadNetworkInfo {
  std::string IP;
  std::string CallPath;
  std::string PatchIP;
  std::string PatchAndroidPath;
  std::string PatchIOSPath;
  // Read with the file; nothing applies it.
  bool CanTaskelLogin = false;
};
BOOST_DESCRIBE_STRUCT(ReadNetworkInfo, (), (IP, CallPath, PatchIP, PatchAndroidPath, PatchIOSPath, CanTaskelLogin))

// Where the game server and the patch server are: the settings asset
// "NetworkSetting" shipped with the content, changed at start-up by "ip.txt"
// and later by the patch list's redirects. Addresses are a host and port
// without scheme ("127.0.0.1:8088"); an "https://" address is reached over TLS
// with the usual certificate and host checks. The ports are carried but no URL
// uses them: the address text holds the port.
//
// One process-wide instance; main thread only.
struct NetworkSetting {
  // The local development server's address.
  static constexpr const char* kDefaultAddress = "127.0.0.1:8088";

  std::string IP = kDefaultAddress;
  int Port = 8088;
  std::string CallPath = "Router/RouterHandler.ashx";
  std::string PatchIP = kDefaultAddress;
  int PatchPort = 8088;
  std::string PatchAndroidPath = "GamePatch/android/";
  std::string PatchIOSPath = "GamePatch/ios/";

  // Loaded from the settings asset on first use (the defaults above when there
  // is none, or when it does not read as these settings). Changes made to it
  // are seen by every later reader.
  static NetworkSetting& Instance();
  // Forgets the loaded settings; the next Instance loads them again.
  static void ResetForTests();

  // The patch files' base address. The Android folder serves every platform.
  std::string PatchURL() const;
  // The game's web host, which serves the game's pages beside its routes:
  // the game server's address, over http unless it names its own scheme.
  std::string WebHost() const;

  // The redirection file in the shipped bundle folder.
  static std::filesystem::path RedirectionFilePath();
  // Copies all five addresses and paths of "ip.txt" into the settings, empty
  // ones too. Text that is empty or does not read as a ReadNetworkInfo changes
  // nothing and gives false. The caller then points the patch download at
  // PatchURL and has the request layer reload its settings.
  static bool ApplyRedirection(std::string_view inText);
  // The same for the file; a missing or unreadable file changes nothing.
  static bool ApplyRedirectionFile(const std::filesystem::path& inFile = RedirectionFilePath());
};
BOOST_DESCRIBE_STRUCT(NetworkSetting, (), (IP, Port, CallPath, PatchIP, PatchPort, PatchAndroidPath, PatchIOSPath))
