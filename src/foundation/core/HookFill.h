#pragma once

#include <utility>

namespace hooks {

// Installs an answer into a hook left empty; a hook a test or an earlier
// install already filled keeps its answer.
template <class Hook, class Answer>
void Fill(Hook& hook, Answer&& answer) {
  if (!hook) hook = std::forward<Answer>(answer);
}

}  // namespace hooks
