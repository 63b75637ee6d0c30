/*
 * Turns a refused request into a message box: KeyFor picks a text key from the caller's table, and
 * Show looks up that text, logs it with the error and displays it.
 */
#include "foundation/ui/RequestRefusal.h"

#include "engine/core/Log.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"

namespace RequestRefusal {

// Rows are tried in order and the first match wins, so an earlier row hides a later one for the
// same error.
std::string_view KeyFor(const WWWError* inError, std::span<const Text> inTable) {
  if (inError)
    for (const Text& row : inTable)
      if (row.Error == inError->ID || row.Error == inError->Message) return row.Key;
  return FailureKey;
}

void Show(const WWWError* inError, std::span<const Text> inTable) {
  const std::string text = TextSource::Get(KeyFor(inError, inTable));
  engine::Log::Infof("[RequestRefusal] '{}' for {}", text, inError ? inError->ToString() : "a failed request");
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), text, {}, true);
}

}  // namespace RequestRefusal
