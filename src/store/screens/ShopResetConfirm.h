#pragma once

#include "store/model/NewStoreStaticData.h"

#include <functional>

// The shop pages' reset button: when the day's resets are not used up and
// the player holds the next reset's diamonds, asks to confirm, then sends the
// reset under the connection veil. inOnReset runs only once the server has
// reset the shop; the caller guards its own lifetime in it.
namespace shop_reset {

void ConfirmReset(NewStoreStaticData::EStoreType inType, std::function<void()> inOnReset);

}  // namespace shop_reset
