#pragma once

#include "hosts/DevServer.h"
#include "routes/EventRoutes.h"

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The AI battle's routes over each account ("AIPVPHandler."): the account's
// ladder step is kept in the account under "AIPVP".
//   - QueryEnemys: the step's nine opponents (sample accounts "ai-1" to
//     "ai-9", each with heroes of the sample content) and those beaten;
//   - ResetEnemys: new opponents for the ones not beaten yet, refused with
//     "Cant Reset in Time" within 60 s of the last reset;
//   - GetOrder / SetOrder: the stored hero order (the owned heroes, lowest
//     id first, until one is set; an order naming a hero not owned is
//     refused);
//   - AIPVPFight: spends one entry item "70" ("ErrorItemNotEnough" without
//     one; "NoEnemyError" for an opponent not offered), draws each duel by
//     the two heroes' strengths as the server reckons them (level, class
//     and the levels of the worn pieces; the opponents are shown on the
//     same scale): the stronger usually wins, with the odds of the square
//     of its strength over both squares, drawn from a seed of the account
//     and its number of fights, so the same fight from the same state
//     repeats; it scripts hits from the heroes' normal skills, grants
//     coins for the duels won, and moves a beaten opponent to the breaks;
//   - GetExtraReward: the break reward due at 3, 6 and 9 breaks; the last
//     one starts a new step with new opponents;
//   - QueryAIPVPRecord: the fights, latest first;
//   - GM_SetNowFightValue: GM accounts only.
// inNormalSkills: the normal skills of each hero id, from the content.
void RegisterAIPVPRoutes(DevServer& inServer, const EventAccountAccess& inAccess, EventGrant inGrant,
                         std::map<std::string, std::vector<std::string>, std::less<>> inNormalSkills);

// The account's fight value as the server reckons it, on the scale the AI
// battle draws its duels and shows its opponents on: the strengths of all
// its heroes added up (each from its level, class and the levels of the
// pieces it wears).
std::int64_t ReckonedFightValue(const boost::json::object& inAccount);

// The normal skills of the character table in the content folder.
std::map<std::string, std::vector<std::string>, std::less<>> ReadNormalSkills(const std::filesystem::path& inContent);

// One of those routes on an account, at a time of the game clock in
// seconds; a refusal leaves the account as it was. Tests call it directly.
Reply AIPVPRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                 bool inIsGM, std::int64_t inNow, const EventGrant& inGrant,
                 const std::map<std::string, std::vector<std::string>, std::less<>>& inNormalSkills);

}  // namespace devserver
