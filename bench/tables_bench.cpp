// Design-table parsing: a generated 10,000-row, 30-column table
// of mixed int, float, text, bool and enum columns, built into a DataTable and
// mapped onto described rows.

#include "foundation/core/DataTable.h"
#include "foundation/core/StaticDataTable.h"

#include <benchmark/benchmark.h>
#include <boost/describe.hpp>

#include <cstdint>
#include <random>
#include <string>

namespace {

enum class BenchKind { None, Fire, Water, Wind, Earth, Light, Dark };
// Makes the enumerator names available to the mapping; a new enumerator has to be listed here as
// well.
BOOST_DESCRIBE_ENUM(BenchKind, None, Fire, Water, Wind, Earth, Light, Dark)

struct BenchRow : StaticDataTable<BenchRow, int32_t> {
  int32_t Id = 0;
  int32_t I1 = 0, I2 = 0, I3 = 0, I4 = 0, I5 = 0, I6 = 0, I7 = 0;
  int64_t L1 = 0, L2 = 0;
  float F1 = 0, F2 = 0, F3 = 0, F4 = 0, F5 = 0, F6 = 0;
  std::string S1, S2, S3, S4, S5;
  bool B1 = false, B2 = false, B3 = false, B4 = false;
  BenchKind E1 = BenchKind::None, E2 = BenchKind::None, E3 = BenchKind::None, E4 = BenchKind::None;
  // No column carries this name, the reverse of the Comment column, which has no field. Its
  // default is not zero, so a field left alone can be told from one that was cleared.
  int32_t Unmapped = 7;

  static constexpr auto KeyField = &BenchRow::Id;
};
// The mapping sees only the members listed here, so a field added to the struct must be added to
// this list.
BOOST_DESCRIBE_STRUCT(BenchRow, (),
                      (Id, I1, I2, I3, I4, I5, I6, I7, L1, L2, F1, F2, F3, F4, F5, F6, S1, S2, S3, S4, S5, B1, B2,
                       B3, B4, E1, E2, E3, E4, Unmapped))

const char* const kKindNames[] = {"None", "fire", "WATER", "Wind", "earth", "Light", "dark"};
// Covers empty, spaced, numeric-looking and non-ASCII text. None holds a comma, quote or line
// break, since BenchText writes cells without quoting.
const char* const kWords[] = {"sword", "Iron Shield of the North", "", "potion", "UI/Icon/Item_0042",
                              "1-2-3-4", "\xe7\x81\xab\xe7\x84\xb0\xe4\xb9\x8b\xe5\x89\x91", "0"};

// 30 columns: Id, 7 int, 2 int64, 6 float, 5 text, 4 bool, 4 enum, and one
// column no field reads.
const std::string& BenchText() {
  // Built on the first call and kept for the whole program. The benchmarks fetch it before their
  // loops, so generating it is never timed.
  static const std::string text = [] {
    std::mt19937 random(42);
    std::string t =
        "Id,I1,I2,I3,I4,I5,I6,I7,L1,L2,F1,F2,F3,F4,F5,F6,S1,S2,S3,S4,S5,B1,B2,B3,B4,E1,E2,E3,E4,Comment\r\n";
    for (int row = 0; row < 10000; ++row) {
      t += std::to_string(100000 + row);
      for (int c = 0; c < 7; ++c) {
        t += ',';
        // One draw decides both cases: a multiple of five gives "0", anything else a value from
        // -1000 to 198999. A draw of 12 gives -988.
        uint32_t r = random();
        if (r % 5 == 0) t += '0';
        else t += std::to_string(static_cast<int32_t>(r % 200000) - 1000);
      }
      // The products reach about 1.76e13, well past 32 bits, so these columns need the int64
      // fields.
      for (int c = 0; c < 2; ++c) t += ',' + std::to_string(static_cast<int64_t>(random()) * 4099);
      for (int c = 0; c < 6; ++c) {
        t += ',';
        t += std::to_string(static_cast<int>(random() % 10000) - 500);
        t += '.';
        // The fraction is written without leading zeros: draws of 620 and 45 give "120.45", not
        // "120.045".
        t += std::to_string(random() % 1000);
      }
      for (int c = 0; c < 5; ++c) {
        t += ',';
        t += kWords[random() % std::size(kWords)];
      }
      for (int c = 0; c < 4; ++c) t += (random() % 3 == 0) ? ",TRUE" : (random() % 2 ? ",1" : ",0");
      for (int c = 0; c < 4; ++c) {
        t += ',';
        // Seven draws in eight give a name, in mixed case; the eighth gives a number from 0 to 6,
        // the range of BenchKind's values.
        uint32_t r = random() % 8;
        t += r == 7 ? std::to_string(random() % 7) : kKindNames[r];
      }
      t += ",designer note\r\n";
    }
    return t;
  }();
  return text;
}

void BM_DataTableBuildAndMap(benchmark::State& state) {
  const std::string& text = BenchText();
  for (auto _ : state) {
    auto table = DataTable::Parse(text);
    auto rows = table->CreateDataObjectByTable<BenchRow>();
    benchmark::DoNotOptimize(rows.data());
    if (rows.size() != 10000) state.SkipWithError("wrong row count");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DataTableBuildAndMap)->Unit(benchmark::kMillisecond);

// Parses without mapping, so the gap to BM_DataTableBuildAndMap is the cost of filling the rows.
void BM_DataTableBuildOnly(benchmark::State& state) {
  const std::string& text = BenchText();
  for (auto _ : state) {
    auto table = DataTable::Parse(text);
    benchmark::DoNotOptimize(table->RecordCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DataTableBuildOnly)->Unit(benchmark::kMillisecond);

// The whole row-class contract: parse, map and store under the key.
void BM_InitStaticData(benchmark::State& state) {
  const std::string& text = BenchText();
  for (auto _ : state) {
    bool ok = BenchRow::InitStaticData(text, true);
    // Ids run from 100000 to 109999 without repeats, so a smaller map means rows were lost.
    if (!ok || BenchRow::s_StaticDataMap.size() != 10000) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  // The map is static and would otherwise hold its 10,000 rows after the benchmark ends.
  BenchRow::ClearStaticData();
}
BENCHMARK(BM_InitStaticData)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
