// Packs content folders into resource bundles (the format is described in
// foundation/resources/AssetBundle.h) and writes the manifest bundle of a
// bundle root.

#include "foundation/resources/AssetBundle.h"
#include "foundation/resources/AssetBundleWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: bundletool pack --name NAME [--dep NAME]... --out FILE FOLDER...\n"
    "         packs every asset file below the folders (sub-folders included) into one bundle;\n"
    "         assets are named by their file name without extension\n"
    "       bundletool manifest --out FILE BUNDLE...\n"
    "         writes a root's manifest bundle (\"android\") listing the bundles with their dependencies\n"
    "       bundletool list FILE\n"
    "         prints a bundle's name, dependencies and assets\n";

// The exit code is 1 for work that failed, such as a bundle that can't be read or written. Usage
// returns 2 for a wrong command line, so a calling script can tell the two apart.
int Fail(const std::string& message) {
  std::fprintf(stderr, "bundletool: %s\n", message.c_str());
  return 1;
}

int Usage(const std::string& message) {
  std::fprintf(stderr, "bundletool: %s\n%s", message.c_str(), kUsage);
  return 2;
}

int Pack(const std::vector<std::string>& args) {
  std::string name, out;
  std::vector<std::string> deps, folders;
  // Options and folders may come in any order: "--name ui --dep base a b" gives the name ui, one
  // dependency and the folders a and b. A repeated --name or --out keeps its last value, while
  // --dep adds up.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--name" || arg == "--dep" || arg == "--out") {
      // Checked before the ++i below, which would otherwise read past the end when the option is
      // the last argument.
      if (i + 1 >= args.size()) return Usage("option '" + arg + "' needs a value");
      const std::string& value = args[++i];
      if (arg == "--name") name = value;
      else if (arg == "--dep") deps.push_back(value);
      else out = value;
    } else {
      folders.push_back(arg);
    }
  }
  if (name.empty() || out.empty() || folders.empty()) return Usage("pack needs --name, --out and a folder");
  AssetBundleWriter writer(name);
  for (const std::string& dep : deps) writer.AddDependency(dep);
  std::string error;
  // The first folder that fails ends the run before Write is reached, so no bundle is written from
  // only some of the folders.
  for (const std::string& folder : folders)
    if (!writer.AddFolder(folder, &error)) return Fail(error);
  if (!writer.Write(out, &error)) return Fail(error);
  std::printf("%s: %zu assets\n", out.c_str(), writer.AssetCount());
  return 0;
}

int Manifest(const std::vector<std::string>& args) {
  std::string out;
  std::vector<std::string> bundles;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out") {
      if (i + 1 >= args.size()) return Usage("option '--out' needs a value");
      out = args[++i];
    } else {
      bundles.push_back(args[i]);
    }
  }
  if (out.empty()) return Usage("manifest needs --out");
  std::vector<std::pair<std::string, std::vector<std::string>>> entries;
  for (const std::string& file : bundles) {
    std::string error;
    auto bundle = AssetBundle::LoadFromFile(file, &error);
    if (!bundle) return Fail(error);
    // The manifest lists a bundle under the name stored in it, not its file name, so a bundle
    // without one can't be listed.
    if (bundle->name().empty()) return Fail(file + ": the bundle has no name");
    entries.emplace_back(bundle->name(), bundle->dependencies());
  }
  AssetBundleWriter writer("android");
  // The entries are moved away here, so the count printed below comes from bundles. The two
  // lengths agree, because each file either added one entry or ended the run.
  writer.SetManifest(std::move(entries));
  std::string error;
  if (!writer.Write(out, &error)) return Fail(error);
  std::printf("%s: %zu bundles\n", out.c_str(), bundles.size());
  return 0;
}

int List(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage("list needs one bundle file");
  std::string error;
  auto bundle = AssetBundle::LoadFromFile(args[0], &error);
  if (!bundle) return Fail(error);
  std::printf("name: %s\n", bundle->name().c_str());
  for (const std::string& dep : bundle->dependencies()) std::printf("dependency: %s\n", dep.c_str());
  for (const std::string& asset : bundle->GetAllAssetNames()) std::printf("asset: %s\n", asset.c_str());
  // Only a bundle that carries a manifest prints these lines; for others the output ends with the
  // assets.
  if (const auto& manifest = bundle->manifest())
    for (const std::string& name : manifest->GetAllAssetBundles()) std::printf("manifest: %s\n", name.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage("no command");
  const std::string command = argv[1];
  // The check of argc above keeps argv + 2 within the array's end; a command without arguments
  // gives an empty list.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "pack") return Pack(args);
  if (command == "manifest") return Manifest(args);
  if (command == "list") return List(args);
  // Help that was asked for goes to stdout and counts as success, unlike the same text printed by
  // Usage.
  if (command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  return Usage("unknown command '" + command + "'");
}
