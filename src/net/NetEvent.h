#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// A multicast event whose handlers may run on any thread.
//
// Raise takes a snapshot of the handler list under the event's own lock and
// calls the handlers after releasing it, so a handler may add or remove
// handlers (itself included) or raise the event again without deadlock. A
// handler removed while a raise is under way on another thread may still be
// called once by that raise; owners whose lifetime ends first guard their
// handler (see Connection).
template <typename... Args>
class NetEvent {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler handler) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
    const int id = ++lastId_;
    next->emplace_back(id, std::move(handler));
    handlers_ = std::move(next);
    return id;
  }

  void Remove(int id) {
    std::lock_guard lock(mutex_);
    if (!handlers_) return;
    auto next = std::make_shared<List>(*handlers_);
    std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
    handlers_ = next->empty() ? nullptr : std::move(next);
  }

  bool Empty() const {
    std::lock_guard lock(mutex_);
    return handlers_ == nullptr;
  }

  void Raise(Args... args) const {
    std::shared_ptr<const List> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = handlers_;
    }
    if (!snapshot) return;
    for (const auto& entry : *snapshot) entry.second(args...);
  }

 private:
  using List = std::vector<std::pair<int, Handler>>;
  mutable std::mutex mutex_;
  std::shared_ptr<const List> handlers_;
  int lastId_ = 0;
};
