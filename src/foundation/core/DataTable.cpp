/*
 * Cuts delimited text into cells in one pass and converts cells to numbers, flags and trimmed
 * names. Parse copies the text into the table, maps the header pieces to columns, then notes each
 * record cell as an offset and length into that copy, along with where each record ends. The
 * readers resolve a column name to an index, fetch a view of the cell and convert it. The TryParse
 * functions write their output only on success, so the numeric readers get their 0 from the value
 * they preset.
 */
#include "foundation/core/DataTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool IsAsciiSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Length of the UTF-8 encoded Unicode space character starting at p, or 0.
// The set is the platform's white space: ASCII white space, U+0085, U+00A0,
// U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
size_t SpaceAt(const unsigned char* p, size_t n) {
  if (n == 0) return 0;
  unsigned char c = p[0];
  if (c < 0x80) return IsAsciiSpace(static_cast<char>(c)) ? 1 : 0;
  if (c == 0xC2 && n >= 2 && (p[1] == 0x85 || p[1] == 0xA0)) return 2;
  // The remaining spaces take three bytes, so this guards the reads of p[2] below.
  if (n < 3) return 0;
  if (c == 0xE1 && p[1] == 0x9A && p[2] == 0x80) return 3;
  if (c == 0xE2 && p[1] == 0x80 && ((p[2] >= 0x80 && p[2] <= 0x8A) || p[2] == 0xA8 || p[2] == 0xA9 || p[2] == 0xAF)) return 3;
  if (c == 0xE2 && p[1] == 0x81 && p[2] == 0x9F) return 3;
  if (c == 0xE3 && p[1] == 0x80 && p[2] == 0x80) return 3;
  return 0;
}

// Length of the UTF-8 encoded space character ending at p + n, or 0.
size_t SpaceBefore(const unsigned char* p, size_t n) {
  if (n == 0) return 0;
  if (p[n - 1] < 0x80) return IsAsciiSpace(static_cast<char>(p[n - 1])) ? 1 : 0;
  // The length must match exactly: for a plain space followed by a stray 0xA0 byte, SpaceAt
  // answers 1 for the first byte, which says nothing about the last one.
  if (n >= 2 && SpaceAt(p + n - 2, 2) == 2) return 2;
  if (n >= 3 && SpaceAt(p + n - 3, 3) == 3) return 3;
  return 0;
}

std::string_view TrimAscii(std::string_view t) {
  while (!t.empty() && IsAsciiSpace(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsAsciiSpace(t.back())) t.remove_suffix(1);
  return t;
}

// The whole trimmed text must be a number: "12abc" stops early and fails on ptr, "99999999999" as
// an int32_t fails on ec. Only ASCII blanks are dropped, so a number next to U+3000 is rejected.
template <class I>
bool ParseDecimal(std::string_view text, I& out) {
  std::string_view t = TrimAscii(text);
  // from_chars takes '-' but not '+'; "+-5" must still fail.
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (t.empty() || t.front() == '-') return false;
  }
  if (t.empty()) return false;
  I value{};
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value, 10);
  if (ec != std::errc() || ptr != t.data() + t.size()) return false;
  out = value;
  return true;
}

}  // namespace

std::optional<DataTable> DataTable::Parse(std::string_view inAllText, char inSplit) {
  if (inAllText.empty()) return std::nullopt;
  if (inSplit == '\n' || inSplit == '\r' || static_cast<unsigned char>(inSplit) >= 0x80) return std::nullopt;
  // Cell offsets and lengths are stored as uint32_t, so each position in the text has to fit one.
  if (inAllText.size() >= std::numeric_limits<uint32_t>::max()) return std::nullopt;

  DataTable table;
  table.m_SplitChar = inSplit;
  if (inAllText.size() >= 3 && std::memcmp(inAllText.data(), "\xEF\xBB\xBF", 3) == 0) inAllText.remove_prefix(3);
  // A text that was nothing but the byte-order mark has no header either.
  if (inAllText.empty()) return std::nullopt;
  table.m_Text.assign(inAllText.data(), inAllText.size());

  // base points into the table's own copy, which must not change from here on. Cells keep offsets,
  // not pointers, so they still hold after the table is moved and its string buffer may sit
  // elsewhere.
  const char* base = table.m_Text.data();
  const size_t size = table.m_Text.size();

  // A rough guess of the cell count saves most regrowth on big tables.
  size_t splits = static_cast<size_t>(std::count(base, base + size, inSplit));
  table.m_Cells.reserve(splits + 64);

  // The header: pieces up to the first line end, trimmed.
  size_t pos = 0;
  {
    size_t lineEnd = 0;
    while (lineEnd < size && base[lineEnd] != '\n' && base[lineEnd] != '\r') ++lineEnd;
    int32_t column = 0;
    size_t cellStart = 0;
    // The end test comes before base[i], because lineEnd may equal size. It also closes the last
    // piece: "A,B" is cut at 1 and at 3. An empty header line gives one column with an empty name.
    for (size_t i = 0;; ++i) {
      if (i == lineEnd || base[i] == inSplit) {
        std::string name(TrimWhiteSpace(std::string_view(base + cellStart, i - cellStart)));
        // The name is copied here and moved on the next line, so the order matters. For
        // "Count,Name,Count" this map ends with Count at 2, while the map by index keeps both 0
        // and 2.
        table.m_ColumnNameIndexMap.insert_or_assign(name, column);
        table.m_NameIndexColumnMap.emplace(column, std::move(name));
        ++column;
        cellStart = i + 1;
        if (i == lineEnd) break;
      }
    }
    pos = lineEnd;
  }

  // Records: one pass that cuts cells at the split character and stops at
  // the line end. pos sits on a line end (or the end of the text) each turn.
  while (pos < size) {
    // Step over one line end: CRLF, CR or LF.
    if (base[pos] == '\r' && pos + 1 < size && base[pos + 1] == '\n') pos += 2;
    else pos += 1;
    // A line end that closes the text starts no further record.
    if (pos >= size) break;
    if (base[pos] == '\n' || base[pos] == '\r') continue;  // a line with no characters at all

    size_t i = pos;
    uint32_t cellStart = static_cast<uint32_t>(pos);
    for (; i < size; ++i) {
      char c = base[i];
      if (c == inSplit) {
        table.m_Cells.push_back({cellStart, static_cast<uint32_t>(i) - cellStart});
        cellStart = static_cast<uint32_t>(i + 1);
      } else if (c == '\n' || c == '\r') {
        break;
      }
    }
    // The last cell has no split character after it. Pushing it unconditionally gives each record
    // at least one cell, and "1,,x" gives lengths 1, 0 and 1.
    table.m_Cells.push_back({cellStart, static_cast<uint32_t>(i) - cellStart});
    // The list starts with 0 and gets the end of each record, which is also the start of the next:
    // records of 2 and 3 cells give 0, 2, 5.
    table.m_RecordStart.push_back(static_cast<uint32_t>(table.m_Cells.size()));
    pos = i;
  }
  return table;
}

int32_t DataTable::FindColumn(std::string_view inColumnName) const {
  auto it = m_ColumnNameIndexMap.find(inColumnName);
  return it == m_ColumnNameIndexMap.end() ? -1 : it->second;
}

int32_t DataTable::CellCount(int32_t inIndex) const {
  if (inIndex < 0 || inIndex >= RecordCount()) return 0;
  // The entry at inIndex + 1 exists for the last record too, since the list is one longer than the
  // record count.
  return static_cast<int32_t>(m_RecordStart[static_cast<size_t>(inIndex) + 1] - m_RecordStart[static_cast<size_t>(inIndex)]);
}

std::optional<std::string_view> DataTable::GetDataByIndex(int32_t inIndex, int32_t inColumnIndex) const {
  return CellAt(inIndex, inColumnIndex);
}

std::optional<std::string_view> DataTable::GetData(int32_t inIndex, std::string_view inColumnName) const {
  int32_t column = FindColumn(inColumnName);
  if (column < 0) return std::nullopt;
  return CellAt(inIndex, column);
}

int32_t DataTable::GetIntData(int32_t inIndex, std::string_view inColumnName) const {
  // An unknown name passes on as column -1, which CellAt refuses, so the result is 0.
  return GetIntDataByIndex(inIndex, FindColumn(inColumnName));
}

int32_t DataTable::GetIntDataByIndex(int32_t inIndex, int32_t inColumnIndex) const {
  int32_t value = 0;
  if (auto cell = CellAt(inIndex, inColumnIndex)) TryParseInt32(*cell, value);
  return value;
}

float DataTable::GetFloatData(int32_t inIndex, std::string_view inColumnName) const {
  return GetFloatDataByIndex(inIndex, FindColumn(inColumnName));
}

float DataTable::GetFloatDataByIndex(int32_t inIndex, int32_t inColumnIndex) const {
  float value = 0.0f;
  if (auto cell = CellAt(inIndex, inColumnIndex)) TryParseFloat(*cell, value);
  return value;
}

std::optional<DataTable::Cells> DataTable::HandMadeSplit(std::string_view input, char inSplitChar, int32_t inColumnSize) {
  if (inColumnSize <= 0) return std::nullopt;
  Cells cells(static_cast<size_t>(inColumnSize));
  size_t filled = 0;
  size_t start = 0;
  for (size_t i = 0; i < input.size(); ++i) {
    if (input[i] != inSplitChar) continue;
    // This split character starts cell filled + 1, which must exist.
    if (filled + 1 >= cells.size()) return std::nullopt;
    cells[filled++] = std::string(input.substr(start, i - start));
    start = i + 1;
  }
  // The check in the loop keeps filled below cells.size(), so this index exists. For "a,b" and 3
  // columns it is 1, and cell 2 stays absent.
  cells[filled] = std::string(input.substr(start));
  return cells;
}

bool DataTable::TryParseInt32(std::string_view text, int32_t& out) {
  return ParseDecimal(text, out);
}

bool DataTable::TryParseInt64(std::string_view text, int64_t& out) {
  return ParseDecimal(text, out);
}

bool DataTable::TryParseFloat(std::string_view text, float& out) {
  std::string_view t = TrimAscii(text);
  std::string_view digits = t;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  // Only digits or a point may follow the sign: this keeps out "inf", "nan"
  // and a second sign, which from_chars would take.
  if (digits.empty() || !((digits.front() >= '0' && digits.front() <= '9') || digits.front() == '.')) return false;
  // from_chars rejects a leading '+', so parsing starts after it; a '-' stays in because it
  // carries the sign.
  const char* first = t.front() == '+' ? digits.data() : t.data();
  float value = 0.0f;
  auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), value, std::chars_format::general);
  if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// No trimming here: " true" is false.
bool DataTable::ParseBool(std::string_view text) {
  return text == "1" || EqualsIgnoreCase(text, "true");
}

std::vector<std::string_view> DataTable::SplitCell(std::string_view cell, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == separator) {
      parts.push_back(cell.substr(start, i - start));
      start = i + 1;
    }
  }
  // Runs even when nothing was cut, so the result has one more piece than the cell has separators.
  parts.push_back(cell.substr(start));
  return parts;
}

std::string_view DataTable::TrimWhiteSpace(std::string_view text) {
  // Plain char may be signed, and then bytes such as 0xC2 would compare as negative numbers.
  auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t begin = 0;
  size_t end = text.size();
  while (size_t n = SpaceAt(p + begin, end - begin)) begin += n;
  while (size_t n = SpaceBefore(p + begin, end - begin)) end -= n;
  return text.substr(begin, end - begin);
}

// Bytes outside A to Z must match exactly, whatever the locale.
bool DataTable::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}
