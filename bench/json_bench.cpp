// Mapping a large reply onto records, next to the plain parse of the same
// text: the mapper should cost no more than the parse it sits on.

#include "foundation/core/JsonSerializer.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// The order and the count matter here: ReplyText casts a number from 0 to 5 straight to this type,
// so a seventh kind would need that range widened as well as a name in the list below.
enum class ItemKind { Weapon, Armor, Ring, Potion, Material, Fragment };
BOOST_DESCRIBE_ENUM(ItemKind, Weapon, Armor, Ring, Potion, Material, Fragment)

struct AttrValue {
  int Type = 0;
  float Value = 0;
};
// The first list names the bases and the second the members. A field left out of the second is
// invisible to anything that walks the description.
BOOST_DESCRIBE_STRUCT(AttrValue, (), (Type, Value))

struct OwnedRecord {
  std::int64_t UID = 0;
  int ItemID = 0;
};
BOOST_DESCRIBE_STRUCT(OwnedRecord, (), (UID, ItemID))

struct ItemInfo : OwnedRecord {
  int Count = 0;
  int Level = 0;
  float Rate = 0;
  double Score = 0;
  std::string Name;
  bool IsLock = false;
  bool IsNew = false;
  ItemKind Kind = ItemKind::Weapon;
  DateTime GetTime;
  std::vector<AttrValue> Attrs;
  std::vector<int> Gems;
};
// UID and ItemID are reached through the base named here, so they are not repeated among the
// members.
BOOST_DESCRIBE_STRUCT(ItemInfo, (OwnedRecord),
                      (Count, Level, Rate, Score, Name, IsLock, IsNew, Kind, GetTime, Attrs, Gems))

struct PetInfo {
  std::int64_t UID = 0;
  int PetID = 0;
  int Star = 0;
  std::string NickName;
  std::vector<int> Skills;
  engine::Vector3 Pos;
  DateTime GetTime;
};
BOOST_DESCRIBE_STRUCT(PetInfo, (), (UID, PetID, Star, NickName, Skills, Pos, GetTime))

struct BagReply {
  int Result = 0;
  std::string Msg;
  std::vector<ItemInfo> Items;
  std::vector<PetInfo> Pets;
  std::map<std::string, int> Counters;
};
// Result is not assigned when the sample is built, so it goes out as 0.
BOOST_DESCRIBE_STRUCT(BagReply, (), (Result, Msg, Items, Pets, Counters))

// About 1 MB of reply text, the same every run. Half the dates come in the
// server's {"$date": ms} form.
const std::string& ReplyText() {
  // The lambda runs on the first call only; later calls return the same string, so references held
  // by the benchmarks stay valid.
  static const std::string text = [] {
    // The fixed seed repeats the data from run to run. Another standard library may map the same
    // generator output to other numbers, so compare sizes and times within one build.
    std::mt19937 rng(12345);
    // Both ends are included. Every call advances the one generator, so adding, dropping or moving
    // a pick changes all the values drawn after it.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    BagReply reply;
    reply.Msg = "ok";
    for (int i = 0; i < 3200; ++i) {
      ItemInfo item;
      // These ids need 64 bits, and the LL suffix keeps the sum in that width. Pets start at
      // 2,000,000,000,000, so the two ranges cannot meet.
      item.UID = 1'000'000'000'000LL + i;
      item.ItemID = pick(10000, 99999);
      item.Count = pick(1, 999);
      item.Level = pick(1, 80);
      // Dividing by 7 gives mostly long fractions, as 100 / 7 = 14.2857..., so number conversion
      // gets real work.
      item.Rate = static_cast<float>(pick(0, 1000)) / 7.0f;
      item.Score = pick(0, 1'000'000) / 3.0;
      item.Name = "Item_" + std::to_string(item.ItemID);
      item.IsLock = pick(0, 1) == 1;
      item.IsNew = pick(0, 3) == 0;
      item.Kind = static_cast<ItemKind>(pick(0, 5));
      // Days stop at 28 so that every month and year drawn makes a valid date.
      item.GetTime = DateTime(2020 + pick(0, 4), pick(1, 12), pick(1, 28), pick(0, 23), pick(0, 59), pick(0, 59));
      // The length is picked once, in the loop's initialiser, and then counted down. A pick of 0
      // leaves the list empty. Quarters such as 3 / 4 = 0.75 are exact in a float.
      for (int a = pick(0, 4); a > 0; --a) item.Attrs.push_back({pick(1, 30), static_cast<float>(pick(1, 500)) / 4.0f});
      for (int g = pick(0, 3); g > 0; --g) item.Gems.push_back(pick(100, 999));
      reply.Items.push_back(std::move(item));
    }
    for (int i = 0; i < 800; ++i) {
      PetInfo pet;
      pet.UID = 2'000'000'000'000LL + i;
      pet.PetID = pick(1000, 9999);
      pet.Star = pick(1, 6);
      pet.NickName = "Pet " + std::to_string(i);
      for (int s = pick(1, 5); s > 0; --s) pet.Skills.push_back(pick(10000, 99999));
      pet.Pos = engine::Vector3(pick(-500, 500) / 10.0f, 0.0f, pick(-500, 500) / 10.0f);
      pet.GetTime = DateTime(2021, pick(1, 12), pick(1, 28), pick(0, 23), pick(0, 59), pick(0, 59));
      reply.Pets.push_back(std::move(pet));
    }
    for (int c = 0; c < 50; ++c) reply.Counters["counter" + std::to_string(c)] = pick(0, 100);

    // Writing the sample with the mapper itself keeps its field names in step with the records
    // above.
    boost::json::object json = JsonSerializer::s_JsonSerializer.SerializeToJson(reply);
    boost::json::array& items = json["Items"].as_array();
    // Indices 0, 2, ... 3198 are rewritten, which is 1,600 of the 3,200 items. The other items and
    // all 800 pets keep the date form the serializer wrote.
    for (std::size_t i = 0; i < items.size(); i += 2) {
      boost::json::object& item = items[i].as_object();
      // The JSON array has the order of reply.Items, so the same index finds the record whose time
      // is needed.
      std::int64_t ms = reply.Items[i].GetTime.ToSysTime().time_since_epoch().count();
      item["GetTime"] = boost::json::object{{"$date", ms}};
    }
    return boost::json::serialize(json);
  }();
  return text;
}

void BM_Parse(benchmark::State& state) {
  const std::string& text = ReplyText();
  for (auto _ : state) {
    // The value is destroyed at the end of each pass, so freeing the tree is timed along with
    // building it.
    boost::json::value parsed = boost::json::parse(text);
    benchmark::DoNotOptimize(parsed);
  }
  // Every benchmark here counts the length of the text, even those that do not parse it, so their
  // throughput figures can be compared directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_ParseAndDeserialize(benchmark::State& state) {
  const std::string& text = ReplyText();
  for (auto _ : state) {
    boost::json::value parsed = boost::json::parse(text);
    JsonResult<BagReply> reply = JsonSerializer::s_JsonSerializer.Deserialize<BagReply>(parsed);
    // A failed mapping is reported as an error rather than as a time.
    if (!reply) state.SkipWithError(reply.error().ToString().c_str());
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndDeserialize)->Unit(benchmark::kMillisecond);

// The same pair with the parse allocating from one arena per reply, which
// takes most of the allocator out of the parse and leaves the mapper's own
// cost more visible.
void BM_ParseArena(benchmark::State& state) {
  const std::string& text = ReplyText();
  for (auto _ : state) {
    // The arena must be declared before the value: the value holds only a plain pointer to it and
    // has to be destroyed first. A new arena each pass also keeps memory from piling up over the
    // iterations.
    boost::json::monotonic_resource arena;
    boost::json::value parsed = boost::json::parse(text, &arena);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseArena)->Unit(benchmark::kMillisecond);

void BM_ParseArenaAndDeserialize(benchmark::State& state) {
  const std::string& text = ReplyText();
  for (auto _ : state) {
    boost::json::monotonic_resource arena;
    boost::json::value parsed = boost::json::parse(text, &arena);
    JsonResult<BagReply> reply = JsonSerializer::s_JsonSerializer.Deserialize<BagReply>(parsed);
    if (!reply) state.SkipWithError(reply.error().ToString().c_str());
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseArenaAndDeserialize)->Unit(benchmark::kMillisecond);

void BM_DeserializeParsed(benchmark::State& state) {
  const std::string& text = ReplyText();
  // Parsed once, outside the timing. Every pass reads this same tree, so the mapping must leave it
  // unchanged.
  boost::json::value parsed = boost::json::parse(text);
  for (auto _ : state) {
    JsonResult<BagReply> reply = JsonSerializer::s_JsonSerializer.Deserialize<BagReply>(parsed);
    if (!reply) state.SkipWithError(reply.error().ToString().c_str());
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DeserializeParsed)->Unit(benchmark::kMillisecond);

// Once the key table has loaded every field has a short key, and fields that
// a reply leaves out (empty lists) are looked up under it as well.
void BM_DeserializeParsedWithShortKeys(benchmark::State& state) {
  const std::string& text = ReplyText();
  boost::json::value parsed = boost::json::parse(text);
  // Registration happens before the loop and is not timed.
  JsonSerializer::AddClass<BagReply>();
  JsonSerializer::AddClass<ItemInfo>();
  JsonSerializer::AddClass<PetInfo>();
  JsonSerializer::AddClass<AttrValue>();
  for (auto _ : state) {
    JsonResult<BagReply> reply = JsonSerializer::s_JsonSerializer.Deserialize<BagReply>(parsed);
    if (!reply) state.SkipWithError(reply.error().ToString().c_str());
    benchmark::DoNotOptimize(reply);
  }
  // The keys are shared static state, and the library may call this function several times and run
  // others after it. Without the reset, later benchmarks would run with short keys too.
  JsonSerializer::ResetKeysForTests();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DeserializeParsedWithShortKeys)->Unit(benchmark::kMillisecond);

// The other half of a deep copy.
void BM_SerializeToJson(benchmark::State& state) {
  const std::string& text = ReplyText();
  // The record that ReplyText filled was local to its lambda, so an equivalent one is mapped back
  // from the text before timing starts.
  BagReply reply = *JsonSerializer::s_JsonSerializer.DeserializeFromString<BagReply>(text);
  for (auto _ : state) {
    boost::json::object json = JsonSerializer::s_JsonSerializer.SerializeToJson(reply);
    benchmark::DoNotOptimize(json);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SerializeToJson)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Built before any timing so that no benchmark's first run pays for it.
  ReplyText();
  // Initialize removes the flags it knows from argv, so whatever is left for the next check is
  // unrecognised and ends the program with 1 before anything runs.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
