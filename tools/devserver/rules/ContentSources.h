#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace devserver {

// An item the server's own routes pay outside the content's drop and
// reward tables, and how a player comes by it.
struct ServerGrant {
  std::string item;
  std::string how;
};

// The server's own grants of the items its shops and modes take, each
// built from the constant the paying route itself uses: a new account's
// diamonds and entry tickets, the King tickets' refill, the guild's
// check-in points and donation contribution, friend points, the slot
// machine's score and the welcome mail's free-choice card.
std::vector<ServerGrant> ServerGrants();

// Item id to how a player comes by it: the drops the server pays (the
// stages that can be cleared with a star, the expedition's levels, the
// guild's check-in rewards, the quests), the goods of the store rows a
// player can pay for (a row's price item comes by itself), and the
// server's own grants.
using ItemSourceMap = std::map<std::string, std::set<std::string>>;
ItemSourceMap ItemSources(const std::filesystem::path& inContent, const std::vector<ServerGrant>& inGrants);

// The price items of the content's store rows, the entry and shop items of
// its modes (the activity rows' DKPItemID) and the sweeps' ticket that no
// way brings, each with what asks for it.
ItemSourceMap UnsourcedCurrencies(const std::filesystem::path& inContent, const std::vector<ServerGrant>& inGrants);

}  // namespace devserver
