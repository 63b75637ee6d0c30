// Loading the sample content's design tables and language texts through the
// table registry, the way the start-up does outside bundle mode: every
// registered table of the content's edition read through the resource loader
// three at a time, parsed on the parse worker's thread in registry order, and
// the two shipped languages parsed by the text store. Kept to compare as the
// content grows; the reported time is per full load.

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/GameArea.h"
#include "foundation/core/ServiceHost.h"
#include "foundation/resources/FileSystem.h"
#include "tables/LocalizationText.h"
#include "tables/StaticDataControl.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The content folder beside this source file's folder (the build passes the
// source path as written on its command line).
const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The content is authored for the Global edition.
constexpr GameArea kArea = GameArea::Global;

// Every registered table the content holds, in registry order.
std::vector<const StaticDataInfo*> ContentTables() {
  std::vector<const StaticDataInfo*> tables;
  static const StaticDataInfoList filters = StaticDataControl::FilterTables(kArea);
  for (const StaticDataInfoList* list : {&StaticDataControl::StaticDataInfoMap(),
                                         &StaticDataControl::StaticDataInfoMap_Global(), &filters})
    for (const StaticDataInfo& entry : *list)
      if (std::filesystem::is_regular_file(kContent / (entry.Path + ".txt"))) tables.push_back(&entry);
  return tables;
}

void LoadLanguages(bool force) {
  for (Languages language : {Languages::ENG, Languages::CHS}) {
    const auto file = kContent / (StaticDataControl::GetLanguageTextPath(language) + ".txt");
    LocalizationText::InitStaticData(language, ReadFile(file), force);
  }
}

// The parse alone: the texts are read once, then every table's registered
// parser and both languages run on this thread.
void BM_ParseContentTablesAndTexts(benchmark::State& state) {
  std::vector<std::pair<const StaticDataInfo*, std::string>> texts;
  int64_t bytes = 0;
  for (const StaticDataInfo* entry : ContentTables()) {
    texts.emplace_back(entry, ReadFile(kContent / (entry->Path + ".txt")));
    bytes += static_cast<int64_t>(texts.back().second.size());
  }
  for (auto _ : state) {
    ThreadStaticDataControl worker(true);
    for (const auto& [entry, text] : texts) worker.Add(ThreadStaticData(entry->Path, text, entry->Parser, entry->RegistryIndex));
    worker.ParseNow();
    LoadLanguages(true);
    benchmark::DoNotOptimize(worker.FinishCount());
  }
  state.counters["tables"] = static_cast<double>(texts.size());
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ParseContentTablesAndTexts)->Unit(benchmark::kMicrosecond);

// The whole resource-folder load: reads through the resource loader, the
// parse worker's thread, and the frames the main thread polls it in.
void BM_ResourceFolderLoad(benchmark::State& state) {
  engine::Application::Configure(kContent, std::filesystem::temp_directory_path());
  engine::Resources::SetRoot(kContent);
  engine::Runtime runtime;
  ServiceHost::Install(nullptr);
  StaticDataControl::GameArea = kArea;
  for (auto _ : state) {
    // Each pass reads the files again, as a fresh start does.
    FileSystem::Instance().ClearCacheMap();
    StaticDataControl::InitAllStaticData(true);
    while (!StaticDataControl::IsFinish()) runtime.Step(1.0f / 30);
    LoadLanguages(true);
  }
  state.counters["tables"] = static_cast<double>(ContentTables().size());
}
BENCHMARK(BM_ResourceFolderLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
