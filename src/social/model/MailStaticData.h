#pragma once

#include "foundation/core/MissingRowLog.h"
#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// A row of "StaticData/Mail": one mail type with the text keys of its
// sender, title format and body format. Other features name their own types
// for the rewards they send by mail; the mail box treats every type alike.
//
// Filled on the table-parse thread; read on the main thread after the load.
struct MailStaticData : StaticDataTable<MailStaticData, std::string> {
  std::string ID;
  // Carried; the client does not read it.
  std::string Type;
  std::string From;
  std::string Title;
  std::string Content;
  // Days a mail stays in the box (an empty cell keeps 1); the server's rule.
  int32_t RetentionDays = 1;
  // A mail of this type leaves the box once its attachments are taken.
  bool AutoDelete = false;

  static constexpr auto KeyField = &MailStaticData::ID;
  static constexpr std::string_view TableName = "Mail";

  // A reloaded table may hold the types missed before: they are told again.
  static void OnStaticDataCleared() { MissingRowLog::Forget(TableName); }

  // The row of the type, or null.
  static const MailStaticData* GetMailStaticData(std::string_view inID) { return GetStaticData(inID); }
};
BOOST_DESCRIBE_STRUCT(MailStaticData, (), (ID, Type, From, Title, Content, RetentionDays, AutoDelete))
