// The dependency walk of a root's bundle manifest: N bundles where bundle i
// needs bundles i+1 and i+2 (and every 100th also needs a bundle the manifest
// does not list), so resolving the first bundle walks the whole manifest.
// Reports the time per walk for 1k, 10k and 100k bundles and the fitted
// complexity, which should read O(N).

#include "foundation/resources/AssetBundle.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace {

AssetBundleManifest MakeManifest(int inCount) {
  auto name = [](int i) { return "ui/panel_" + std::to_string(i) + ".assetbundle"; };
  std::vector<std::pair<std::string, std::vector<std::string>>> bundles;
  bundles.reserve(static_cast<std::size_t>(inCount));
  for (int i = 0; i < inCount; ++i) {
    std::vector<std::string> deps;
    for (int d = i + 1; d <= i + 2 && d < inCount; ++d) deps.push_back(name(d));
    if (i % 100 == 0) deps.push_back("shared/missing_" + std::to_string(i) + ".assetbundle");
    bundles.emplace_back(name(i), std::move(deps));
  }
  return AssetBundleManifest(std::move(bundles));
}

void ManifestAllDependencies(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const AssetBundleManifest manifest = MakeManifest(count);
  std::size_t found = 0;
  for (auto _ : state) {
    std::vector<std::string> deps = manifest.GetAllDependencies("ui/panel_0.assetbundle");
    found = deps.size();
    benchmark::DoNotOptimize(deps.data());
  }
  state.counters["dependencies"] = static_cast<double>(found);
  state.SetComplexityN(count);
}
BENCHMARK(ManifestAllDependencies)
    ->ArgName("bundles")
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
