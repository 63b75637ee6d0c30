#include "social/model/MailData.h"

#include "foundation/core/MarkupText.h"
#include "foundation/core/MissingRowLog.h"
#include "foundation/core/StringFormat.h"
#include "foundation/core/TimeHelper.h"
#include "social/model/MailStaticData.h"
#include "tables/LocalizationText.h"

#include <chrono>
#include <cstdint>
#include <limits>

namespace {

// Players and the server write the arguments: they fill the mail table's
// format, whose own tags stay, as plain text.
std::vector<FormatArg> PlainArguments(const std::vector<std::string>& inTexts) {
  std::vector<FormatArg> arguments;
  arguments.reserve(inTexts.size());
  for (const std::string& text : inTexts) arguments.emplace_back(MarkupText::Plain(text));
  return arguments;
}

bool IsTextKey(std::string_view inArgument) { return inArgument.starts_with("UI_") || inArgument.starts_with("T_"); }

}  // namespace

DateTime MailData::Now() { return TimeHelper::NowTime(); }

const MailStaticData* MailData::StaticData() const {
  // Looked up each time rather than kept: a forced table reload replaces
  // the rows.
  const MailStaticData* row = MailStaticData::GetMailStaticData(StaticID);
  // Every copy of the mail (the box, its rows, the read view) looks the
  // type up again: the miss is told once for the type.
  if (!row)
    MissingRowLog::Report("MailData", MailStaticData::TableName, StaticID,
                          "mail '" + _id + "' shows the type id");
  return row;
}

std::string MailData::From() const {
  if (!CustomFrom.empty()) return MarkupText::Plain(CustomFrom);
  const MailStaticData* row = StaticData();
  return row ? LocalizationText::Get(row->From) : std::string();
}

std::string MailData::Title() const {
  if (!CustomTitle.empty()) return MarkupText::Plain(CustomTitle);
  const MailStaticData* row = StaticData();
  if (!row) return StaticID;
  return LocalizationText::GetFormatList(row->Title, PlainArguments(Titles));
}

std::string MailData::Info() const {
  const MailStaticData* row = StaticData();
  if (!row) return std::string();
  std::vector<FormatArg> arguments;
  arguments.reserve(Contents.size());
  // An argument that names a text of the game's own keeps that text's tags.
  for (const std::string& argument : Contents)
    arguments.emplace_back(IsTextKey(argument) ? LocalizationText::Get(argument) : MarkupText::Plain(argument));
  return LocalizationText::GetFormatList(row->Content, arguments);
}

std::vector<std::string> MailData::GetContents() const {
  std::vector<std::string> contents;
  contents.reserve(Contents.size());
  for (const std::string& argument : Contents) {
    contents.push_back(IsTextKey(argument) ? LocalizationText::Get(argument) : argument);
  }
  return contents;
}

int MailData::CompareByCreateTime(const MailData& a, const MailData& b) {
  const std::int64_t seconds = (b.CreateTime - a.CreateTime) / std::chrono::seconds(1);
  if (seconds > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (seconds < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(seconds);
}
