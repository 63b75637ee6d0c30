#include "gm/model/TestPlayerData.h"

#include "engine/assets/Resources.h"

#include <optional>

namespace {

std::string Join(const std::array<int, 5>& inSkills) {
  std::string joined;
  for (int skill : inSkills) {
    if (!joined.empty()) joined += ',';
    joined += std::to_string(skill);
  }
  return joined;
}

}  // namespace

const TestPlayerData& TestPlayerData::Instance() {
  static const TestPlayerData data = [] {
    std::optional<TestPlayerData> loaded = engine::Resources::LoadSettings<TestPlayerData>("TestPlayerData");
    return loaded ? *loaded : TestPlayerData{};
  }();
  return data;
}

std::string TestPlayerDataEditor::FirstBattleCharHotKeyList() const { return Join(FirstHero().HotKeySkills); }

std::string TestPlayerDataEditor::SecondBattleCharHotKeyList() const { return Join(SecondHero().HotKeySkills); }
