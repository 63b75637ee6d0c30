/*
 * Keeps local notifications in memory as a list of pending ones plus a log of what was sent,
 * cancelled and cleared. Sending and cancelling both go through Drop, which keeps at most one
 * pending entry per id, while the logs only grow until Reset.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

struct State {
  std::vector<LocalNotification> pending;
  std::vector<LocalNotification> sent;
  std::vector<int> cancelled;
  int cleared = 0;
};

State& state() {
  static State s;
  return s;
}

void Drop(int id) {
  std::erase_if(state().pending, [id](const LocalNotification& n) { return n.id == id; });
}

}  // namespace

void LocalNotifications::Send(LocalNotification notification) {
  // Dropping first puts a replacement at the end of the list, not in the old one's place.
  Drop(notification.id);
  // The log takes its copy before the next line moves the notification away.
  state().sent.push_back(notification);
  state().pending.push_back(std::move(notification));
}

void LocalNotifications::Cancel(int id) {
  Drop(id);
  // Logged even when nothing with that id was pending.
  state().cancelled.push_back(id);
}

// Only counts the call; pending notifications stay.
void LocalNotifications::ClearAll() { ++state().cleared; }

const std::vector<LocalNotification>& LocalNotifications::pending() { return state().pending; }

// The pointer leads into the pending list, so it must not be kept across a Send, Cancel or Reset.
const LocalNotification* LocalNotifications::Pending(int id) {
  const auto& all = state().pending;
  auto it = std::find_if(all.begin(), all.end(), [id](const LocalNotification& n) { return n.id == id; });
  return it == all.end() ? nullptr : &*it;
}

const std::vector<LocalNotification>& LocalNotifications::sent() { return state().sent; }
const std::vector<int>& LocalNotifications::cancelled() { return state().cancelled; }
int LocalNotifications::clearCount() { return state().cleared; }
void LocalNotifications::Reset() { state() = State{}; }

}  // namespace engine
