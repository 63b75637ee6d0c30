#pragma once

#include "engine/core/Component.h"
#include "engine/runtime/Task.h"

#include <functional>
#include <string>
#include <string_view>

enum class AndroidPermission;

// The step before the login scene: the interface texts of the stored
// language, and the two runtime permissions the game needs
// (GameControl::UsePermissionList, storage first, then the phone state).
//
// Permissions by Android API level:
//   below 23  nothing to ask.
//   23        asked before the texts load, with no dialog of the game: every
//             1.5 s a request, until granted.
//   above 23  after the texts, each permission not granted yet goes through
//             an explanation box (always on the first run, which the
//             preference key records; later only while the system may still
//             ask), the request, then boxes that ask again while the player
//             refuses, and a box that leads to the app's settings page once
//             the system no longer asks.
// A permission that stays refused keeps the step waiting: the game does not
// run without them. Every wait polls the dialog's answer every 1.5 s of game
// time.
//
// No state of its own; the tasks run on the component they are given.
// Main thread only.
class PreLoginControl {
 public:
  // Record that the first explanation box of each permission was answered.
  static constexpr std::string_view PermissionKey = "Permission";
  static constexpr std::string_view Permission2Key = "Permission2";
  static constexpr float kAnswerPollSeconds = 1.5f;

  // Loads the texts and obtains the permissions (in the order the API level
  // needs) as tasks of inContext, then calls inCallback.
  static engine::Task ProcessPreLogin(engine::Behaviour* inContext, std::function<void()> inCallback);
  // The device runs API level 23 exactly.
  static bool IsAndroid6();
  static engine::Task CoInitParmission();

  // The platform's name of the permission.
  static std::string PermissionName(AndroidPermission inPermission);
};
