/*
 * Logs how many entries the stage list shows as left today for its selected stage, and turns the
 * list one page at a time towards a wanted stage's chapter.
 */
#include "app/headless/HeadlessPlayer.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "lobby/stages/AdventureSubListUIControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <charconv>
#include <string>

namespace {

// from_chars stops at the first character that is not a digit and leaves number alone when there
// is none, so "12" gives 12 and an empty ID gives 0.
int ChapterNumber(const std::string& inClassID) {
  int number = 0;
  std::from_chars(inClassID.data(), inClassID.data() + inClassID.size(), number);
  return number;
}

}  // namespace

// Logs nothing without a selected stage or a count text, nor for a stage whose PassLimit is below
// 1.
void HeadlessPlayer::TraceEntries(const AdventureSubListUIControl& list) {
  const SceneStaticData* stage = list.SelectStaticData();
  const engine::Text* count = list.BattleInfo_ToDayCountText.get();
  if (!stage || !count || stage->PassLimit < 1) return;
  engine::Log::Infof("[Game] stage list: stage {} shows {} entries left today", stage->ID, count->text);
}

// Makes at most one tap per call, so the caller repeats it until the chapters match; false means
// the chapter is already shown or the tap was not made. Chapters compare as numbers because as
// text "10" would sort before "9".
bool HeadlessPlayer::PageToChapter(AdventureSubListUIControl& list, const SceneStaticData& stage) {
  if (list.SelectClassID == stage.ClassID) return false;
  const bool before = ChapterNumber(stage.ClassID) < ChapterNumber(list.SelectClassID);
  return Tap(&list, before ? "OnClickChangeClassLeft" : "OnClickChangeClassRight",
             fmt::format("pages the stage list from chapter {} towards chapter {}", list.SelectClassID, stage.ClassID));
}
