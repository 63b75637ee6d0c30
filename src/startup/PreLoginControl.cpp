/*
 * Runs the pre-login step as a chain of nested tasks. ProcessPreLogin picks the order of text
 * loading and permissions, and CoRunOn runs each on the given component and waits for it to end.
 * The permission task goes through the list one entry at a time, so the second is not touched
 * until the first is settled. Dialog callbacks and the waiting task share one heap-allocated flag:
 * the callback sets it and CoWaitAnswer polls it.
 */
#include "startup/PreLoginControl.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/platform/Permissions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "tables/LocalizationText.h"
#include "tables/StaticDataControl.h"

#include <memory>

namespace {

constexpr std::string_view kTitleKey = "UI_MsgBox_Msg";
constexpr std::string_view kExplainKey = "UI_Permission_READ_PHONE_STATE";
constexpr std::string_view kOnDenyKey = "UI_Permission_OnDeny";
constexpr std::string_view kReSetKey = "UI_Permission_ReSet";

using Answered = std::shared_ptr<bool>;

// A plain one-button box; onAnswer runs on its answer. A box that cannot be
// opened (no canvas, no template) counts as answered, or the step would wait
// on a dialog nobody sees.
void ShowBox(std::string_view contentKey, std::function<void()> onAnswer) {
  // The last part of the condition is the returned box: null means onAnswer is called here, before
  // ShowBox returns, so callers must have their flag ready beforehand.
  MessageBoxControl* box = MessageBoxControl::ShowMessage(
      TextSource::Get(kTitleKey), TextSource::Get(contentKey), [onAnswer](MessageBoxResult) { onAnswer(); }, false,
      false);
  if (box) return;
  engine::Log::Warningf("[PreLoginControl] no message box for {}; taken as answered", contentKey);
  onAnswer();
}

void ShowPermissionBox(std::function<void()> onAnswer) {
  MessageBoxControl* box = MessageBoxControl::ShowPermissionMessage(
      TextSource::Get(kTitleKey), TextSource::Get(kReSetKey), [onAnswer](MessageBoxResult) { onAnswer(); }, false);
  if (box) return;
  engine::Log::Warning("[PreLoginControl] no permission box; taken as answered");
  onAnswer();
}

// Reads the answer, waits, and stops after the wait that followed a read
// that found it set.
engine::Task CoWaitAnswer(Answered answered) {
  for (;;) {
    // The value is read before the wait, so an answer is noticed at one poll and acted on at the
    // next. Answered after 0.2 s, the flag is seen at 1.5 s and the task ends at 3 s; a flag set
    // beforehand still costs 1.5 s. A request made in the callback thus has at least one full wait
    // before its result is read.
    const bool seen = *answered;
    co_yield engine::WaitForSeconds{PreLoginControl::kAnswerPollSeconds};
    if (seen) co_return;
  }
}

engine::Task CoRequestUntilGranted(std::string permission) {
  while (!engine::Permissions::IsGranted(permission)) {
    // With a wait on each side of the request, prompts come at 1.5 s, 4.5 s, 7.5 s and so on, and
    // the grant is checked 1.5 s after each.
    co_yield engine::WaitForSeconds{PreLoginControl::kAnswerPollSeconds};
    engine::Permissions::Request(permission);
    co_yield engine::WaitForSeconds{PreLoginControl::kAnswerPollSeconds};
  }
}

// The permission name is taken by value because the task outlives the caller's expression, and the
// callbacks copy it again. firstAskKey is only a view, so it must refer to text that lives on, as
// the class's constant keys do.
engine::Task CoObtain(std::string permission, std::string_view firstAskKey) {
  using engine::Permissions;

  // Explanation, then the request.
  Answered answered = std::make_shared<bool>(false);
  if (engine::PlayerPrefs::GetInt(firstAskKey, 0) == 0) {
    ShowBox(kExplainKey, [permission, firstAskKey, answered] {
      Permissions::Request(permission);
      // Written on the answer and not when the box opens, so a run that ends with the box still up
      // explains again next time.
      engine::PlayerPrefs::SetInt(firstAskKey, 1);
      *answered = true;
    });
  } else if (Permissions::ShouldAskAgain(permission)) {
    ShowBox(kExplainKey, [permission, answered] {
      Permissions::Request(permission);
      *answered = true;
    });
  } else {
    *answered = true;
  }
  engine::Task wait = CoWaitAnswer(answered);
  co_yield std::move(wait);

  // Refused, and the system may still ask.
  while (Permissions::ShouldAskAgain(permission)) {
    // Each round needs a new flag: the previous one is already true and would end the wait before
    // the player had answered.
    answered = std::make_shared<bool>(false);
    // The two boxes follow one another, and the flag is set only after the second is answered and
    // the request made, so the loop cannot look at the result in between.
    ShowBox(kOnDenyKey, [permission, answered] {
      ShowBox(kExplainKey, [permission, answered] {
        Permissions::Request(permission);
        *answered = true;
      });
    });
    engine::Task refused = CoWaitAnswer(answered);
    co_yield std::move(refused);
  }

  // Refused for good: only the settings page can turn it on.
  while (!Permissions::ShouldAskAgain(permission) && !Permissions::IsGranted(permission)) {
    answered = std::make_shared<bool>(false);
    // The flag is set whatever the player chose in the permission box; the loop condition then
    // reads the real grant and shows both boxes again if it is still missing.
    ShowBox(kExplainKey, [answered] { ShowPermissionBox([answered] { *answered = true; }); });
    engine::Task settings = CoWaitAnswer(answered);
    co_yield std::move(settings);
  }
}

engine::Task CoLoadTexts(Languages language) {
  co_yield StaticDataControl::Instance().InitLanguagesText(language, true, true);
}

// Runs the task on the context and waits for its end; without a context it
// runs as a child of the caller.
engine::Task CoRunOn(engine::Behaviour* inContext, engine::Task task) {
  if (!inContext) {
    co_yield std::move(task);
    co_return;
  }
  std::weak_ptr<engine::TaskState> state = inContext->StartCoroutine(std::move(task));
  // The state is held weakly, so a task that has been destroyed counts as ended, just like one
  // that finished.
  engine::WaitUntil ended{[state] {
    const auto s = state.lock();
    return !s || s->finished;
  }};
  // A task that is already over, such as the permission step below level 23, needs no wait.
  if (!ended.condition()) co_yield std::move(ended);
}

}  // namespace

std::string PreLoginControl::PermissionName(AndroidPermission inPermission) {
  switch (inPermission) {
    case AndroidPermission::READ_EXTERNAL_STORAGE: return "android.permission.READ_EXTERNAL_STORAGE";
    case AndroidPermission::READ_PHONE_STATE: return "android.permission.READ_PHONE_STATE";
  }
  return "android.permission.UNKNOWN";
}

bool PreLoginControl::IsAndroid6() {
  const int level = GameControl::GetSDKLevel();
  const bool result = level == 23;
  engine::Log::Infof("IsAndroid6------->{}--Ver.--->{}", result ? "True" : "False", level);
  return result;
}

engine::Task PreLoginControl::ProcessPreLogin(engine::Behaviour* inContext, std::function<void()> inCallback) {
  const Languages language = GameControl::GetNowLanguage();
  LocalizationText::CurrentLanguage = language;
  // Tasks are built before their co_yield (see Task.h).
  const bool permissionsFirst = IsAndroid6();
  // The boxes used above level 23 show localized texts, so the texts must be loaded first there.
  // At level 23 no box is shown and the requests can go ahead of them.
  engine::Task first = CoRunOn(inContext, permissionsFirst ? CoInitParmission() : CoLoadTexts(language));
  co_yield std::move(first);
  engine::Task second = CoRunOn(inContext, permissionsFirst ? CoLoadTexts(language) : CoInitParmission());
  co_yield std::move(second);
  if (inCallback) inCallback();
}

engine::Task PreLoginControl::CoInitParmission() {
  const int level = GameControl::GetSDKLevel();
  if (level < 23) co_return;

  const auto& permissions = GameControl::UsePermissionList;
  if (level == 23) {
    for (AndroidPermission permission : permissions) {
      engine::Task request = CoRequestUntilGranted(PermissionName(permission));
      co_yield std::move(request);
    }
    co_return;
  }

  // Matched to the permission list by index, so the list must hold no more than two entries, in
  // the same order as these keys.
  const std::string_view keys[] = {PermissionKey, Permission2Key};
  for (std::size_t i = 0; i < permissions.size(); ++i) {
    const std::string name = PermissionName(permissions[i]);
    if (engine::Permissions::IsGranted(name)) {
      engine::Log::Infof("[PreLoginControl] {} granted", name);
      continue;
    }
    engine::Task obtain = CoObtain(name, keys[i]);
    co_yield std::move(obtain);
  }
}
