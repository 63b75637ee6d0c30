#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "hero/model/RoleData.h"
#include "net/WWWError.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct ItemData;

// The hero service of one login: the hero requests, their replies applied
// to the account copy, the hero list order of the hero screens and the
// client's rule for the fates a hero qualifies for. It keeps no state of its
// own; everything it changes lives in the account copy.
//
// Every request reports failure only through its callback (no hero, false,
// or a plain call with nothing changed); items and money are spent locally
// only after a successful reply. A hero handed to a callback lives for the
// call only. Callbacks run at most once, and not at all once the account
// root is gone.
//
// Owned by the account root it is made with. Main thread only.
class RoleManager {
 public:
  static constexpr std::string_view RoleIDKey = "StaticID";
  static constexpr std::string_view FVKey = "FV";
  static constexpr std::string_view SkinIDKey = "SkinID";
  // Skin IDs up to this one are the heroes' default skins.
  static constexpr int SkinProtectID = 500;
  // The hero routes' error ids; the client does not tell them apart.
  static constexpr std::string_view ErrorRole = "Error Role Data";
  static constexpr std::string_view ErrorNoSkin = "Error No Skin";
  static constexpr std::string_view ErrorRoleExist = "Error Role Exist";
  static constexpr std::string_view ErrorMaxClass = "Error Role Class Max";

  using RoleCallback = std::function<void(const RoleData*)>;
  // The new hero, or none with the server's refusal (none either for an
  // answer that could not be read).
  using AddExpCallback = std::function<void(const WWWError*, const RoleData*)>;

  explicit RoleManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // "RoleHandler.QueryRole": the reply's hero replaces the account's.
  void QueryRole(const std::string& inRoleID, RoleCallback inCallback);
  // "RoleHandler.QueryAllRole": every hero of the reply replaces the
  // account's. The account root calls it after each account level-up.
  void QueryAllRole(std::function<void()> inCallback = {});
  // "RoleHandler.ChangeSkin": a default skin (an integer ID up to
  // SkinProtectID) is sent, and stored, as the empty text. For a hero the
  // account does not own nothing is sent and the callback gets false.
  void ChangeSkin(const std::string& inRoleID, const std::string& inSkinID, std::function<void(bool)> inCallback);
  // "RoleHandler.SummonRole" with the fragment stack: on success the
  // character's FragmentCount is spent from it, the new hero stored and the
  // account logged in again; the callback gets the new hero once that login
  // answers, whether it succeeded or not.
  void SummonRole(const std::string& inRoleID, const ItemData& inFragment, RoleCallback inCallback);
  // "RoleHandler.AddExp": on success the reply's hero is summed and stored,
  // the materials' total reported as HeroDrink progress and then spent.
  void AddExp(const std::string& inRoleID, const InsertionOrderedMap<int32_t>& inMaterials, AddExpCallback inCallback);
  // "RoleHandler.AddClass": on success the old class row's FragmentCount is
  // spent from the fragment stack, the reply's heroes stored, the hero summed
  // and the account's money set to the reply's.
  void AddClass(const std::string& inRoleID, const ItemData& inFragment, RoleCallback inCallback);
  // "RoleHandler.SetTeached": on success the hero's Teached is set.
  void SetTeached(const std::string& inRoleID, std::function<void()> inCallback);

  // The fates of the hero whose partners in inRoleMap are strong enough, in
  // table order; empty without a map.
  static std::vector<int32_t> GetRoleFateData(std::string_view inRoleID,
                                              const InsertionOrderedMap<RoleData>* inRoleMap);
  // The hero screens' order: with isIncludeFake, first the heroes not owned
  // whose fragments suffice (table order), then the owned heroes by element
  // and fight value, both from the highest, then the other heroes not owned
  // by element (highest first) and ID. Ties keep the order they came in.
  // Heroes not owned are placeholder records made from their rows; heroes
  // switched off are left out.
  std::vector<RoleData> SortRoleList(bool isIncludeFake) const;
};
