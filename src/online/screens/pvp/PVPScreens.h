#pragma once

// The PVP mode windows' component types and template handlers.
namespace PVPScreens {

void RegisterTypes();

}  // namespace PVPScreens
