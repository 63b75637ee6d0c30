#pragma once

// The online rooms' part of the game's install.
//
// RegisterTypes makes the room connection object and the networked object
// known to the template reader (at program start, so "GNet/RoomNetwork"
// reads). Install also answers what the stage loader and the application
// object ask of the rooms: the room's end at a scene load, the room's level
// design, and the loading of the short-key map. Hooks already set are kept.
//
// Main thread only.
class OnlineRooms {
 public:
  static void RegisterTypes();
  static void Install();
};
