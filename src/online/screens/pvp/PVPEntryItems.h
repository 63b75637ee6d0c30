#pragma once

#include <string_view>

// The entry tickets of the PVP modes as their windows show them. Main
// thread only.
namespace pvp_entry {

// Tickets of the item held; 0 without an account or the item.
int HeldCount(std::string_view inItemID);
// The item's stack limit; 0 without its row.
int StackLimit(std::string_view inItemID);

}  // namespace pvp_entry
