#pragma once

#include <string_view>

// A design row that the game looks up and the table lacks is bad data the
// players meet again and again: a list redraws its rows every few frames,
// and every copy of a record looks its row up anew. It is logged once per
// table and key for the run, however often and by whomever it is met.
//
// A table that is loaded again (a patch, a language switch) may bring the
// row, so its reports can be forgotten. Any thread.
class MissingRowLog {
 public:
  // Logs an error "[inWho] no row "inKey" in inTable" followed by inWhat
  // (when given, after ": ") the first time the table's key is reported;
  // true when this call logged.
  static bool Report(std::string_view inWho, std::string_view inTable, std::string_view inKey,
                     std::string_view inWhat = {});
  // The table's reports, or every table's, are forgotten: the next miss
  // logs again.
  static void Forget(std::string_view inTable);
  static void ForgetAll();
};
