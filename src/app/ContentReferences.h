#pragma once

#include <string>
#include <vector>

// The design tables name one another's rows: a stage names the stages its
// clear opens, its chapter and its drops; a chapter's star steps name their
// drops; a drop names its items and its drop groups, a group its items. A
// row so named that the loaded tables lack is logged once, by its table and
// id and who names it; the screens that would show it go on without it.
//
// Main thread, once the design tables are in.
class ContentReferences {
 public:
  // One entry per missing row ("StaticData/SCENE 102"), in the order found;
  // each is logged the first time a process finds it.
  static std::vector<std::string> ReportMissingRows();
  static void ResetForTests();
};
