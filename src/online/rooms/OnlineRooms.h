#pragma once

// The online rooms' part of the game's install.
//
// RegisterTypes makes the room connection object, the networked object and
// character, the room score board with its quick messages, and the room
// screens (room lobby, room list, room creation, number pad) known to the
// template reader with their handlers (at program start, so
// "GNet/RoomNetwork" reads). Install also answers what the stage loader and the application
// object ask of the rooms: the room's end at a scene load, the room's level
// design, and the loading of the short-key map; what the level design asks:
// whether a room runs, its level flow, and the room's notice that the level
// is set up; and it installs the older engine-networking path
// (LegacyNetworking). Hooks already set are kept.
//
// Main thread only.
class OnlineRooms {
 public:
  static void RegisterTypes();
  static void Install();
};
