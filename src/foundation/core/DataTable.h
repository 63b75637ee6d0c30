#pragma once

#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// One design-table text split into cells.
//
// The format: line 1 is the header, split at the split character, each piece
// trimmed to give a column name; every further non-empty line is one record,
// split at every split character into untrimmed cells. No quoting, no
// escaping. Lines end at LF, CR or CRLF. A leading UTF-8 byte-order mark is
// dropped, since spreadsheet exports often start with one.
//
// A DataTable owns a copy of its text; the cell views it hands out point into
// that copy and stay valid while the table lives and is not moved or assigned.
// It keeps no shared state, so any thread may build and use its own table.
class DataTable {
 public:
  using Cells = std::vector<std::optional<std::string>>;

  // Builds a table from a text. Fails (nullopt) when the text is empty, so
  // there is no header, or when the split character cannot be a separator
  // (a line-end character or a byte outside ASCII, which would cut UTF-8
  // sequences apart). Texts of 4 GiB or more fail too.
  static std::optional<DataTable> Parse(std::string_view inAllText, char inSplit = ',');

  char SplitChar() const { return m_SplitChar; }

  int32_t RecordCount() const { return static_cast<int32_t>(m_RecordStart.size()) - 1; }

  // Number of pieces of the header line (repeated names count each time).
  int32_t ColumnCount() const { return static_cast<int32_t>(m_NameIndexColumnMap.size()); }

  // The column a name finds (a repeated name finds its later column), or -1.
  int32_t FindColumn(std::string_view inColumnName) const;

  const std::map<std::string, int32_t, std::less<>>& ColumnNameIndexMap() const { return m_ColumnNameIndexMap; }
  const std::map<int32_t, std::string>& NameIndexColumnMap() const { return m_NameIndexColumnMap; }

  // Number of cells of a record (0 for a record index out of range).
  int32_t CellCount(int32_t inIndex) const;

  // The cell, or nullopt when the record or the column is out of range.
  std::optional<std::string_view> GetDataByIndex(int32_t inIndex, int32_t inColumnIndex) const;
  std::optional<std::string_view> GetData(int32_t inIndex, std::string_view inColumnName) const;

  // The cell read as a decimal number; 0 when absent, empty or invalid.
  int32_t GetIntData(int32_t inIndex, std::string_view inColumnName) const;
  int32_t GetIntDataByIndex(int32_t inIndex, int32_t inColumnIndex) const;
  float GetFloatData(int32_t inIndex, std::string_view inColumnName) const;
  float GetFloatDataByIndex(int32_t inIndex, int32_t inColumnIndex) const;

  // Splits one line by hand into inColumnSize cells: cell n is the text
  // between the n-th and the (n+1)-th split character, the last filled cell
  // the text after the last one, the cells beyond it absent. A line with
  // inColumnSize or more split characters does not fit: nullopt.
  static std::optional<Cells> HandMadeSplit(std::string_view input, char inSplitChar, int32_t inColumnSize);

  // One new T per record, in record order.
  //
  // T is a record described with BOOST_DESCRIBE_STRUCT (or _CLASS); its
  // public fields (inherited and static ones included) whose names are
  // column names are filled. Mapped field types: std::string, enumerations,
  // int (32-bit), long / long long (64-bit), float, bool. A field of another
  // type, without a column, or whose cell is absent, empty, "0" or fails to
  // convert keeps the value T's constructor gave it.
  template <class T>
  std::vector<T> CreateDataObjectByTable() const;

  // Cell conversions of the mapper, usable by row classes in their own
  // accessors. They return false and leave `out` alone when the text is not
  // a valid value.
  //
  // Integers: decimal, optional sign, optional ASCII white space around;
  // overflow fails. Floats: the same with '.' as the decimal point and an
  // optional exponent; no thousands separators, no infinities or NaN.
  static bool TryParseInt32(std::string_view text, int32_t& out);
  static bool TryParseInt64(std::string_view text, int64_t& out);
  static bool TryParseFloat(std::string_view text, float& out);
  // "1", "true" in any capitalisation: true; every other text: false.
  static bool ParseBool(std::string_view text);
  // Enumeration cells: surrounding white space dropped, then a member name
  // ignoring case (described enums only) or a number in the underlying type.
  template <class E>
  static bool TryParseEnum(std::string_view text, E& out);

  // Splits a cell of several values ('-' by convention) like a plain split:
  // every piece, empty ones included; an empty cell gives one empty piece.
  static std::vector<std::string_view> SplitCell(std::string_view cell, char separator = '-');

  // Trims white space as the platform's text trim does (ASCII white space and
  // the Unicode space characters, in UTF-8).
  static std::string_view TrimWhiteSpace(std::string_view text);
  // Compares ignoring the case of ASCII letters (enumeration names).
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

 private:
  struct Cell {
    uint32_t Begin;
    uint32_t Length;
  };

  DataTable() = default;

  std::optional<std::string_view> CellAt(int32_t inIndex, int32_t inColumnIndex) const {
    if (inIndex < 0 || inIndex >= RecordCount() || inColumnIndex < 0) return std::nullopt;
    uint32_t first = m_RecordStart[static_cast<size_t>(inIndex)];
    uint32_t count = m_RecordStart[static_cast<size_t>(inIndex) + 1] - first;
    if (static_cast<uint32_t>(inColumnIndex) >= count) return std::nullopt;
    const Cell& c = m_Cells[first + static_cast<uint32_t>(inColumnIndex)];
    return std::string_view(m_Text.data() + c.Begin, c.Length);
  }

  template <class F>
  static void ConvertCell(std::string_view cell, F& field);

  char m_SplitChar = ',';
  std::map<std::string, int32_t, std::less<>> m_ColumnNameIndexMap;
  std::map<int32_t, std::string> m_NameIndexColumnMap;
  std::string m_Text;
  // Cells of every record, record after record; record i owns the cells
  // m_RecordStart[i] up to m_RecordStart[i + 1].
  std::vector<Cell> m_Cells;
  std::vector<uint32_t> m_RecordStart{0};
};

template <class E>
bool DataTable::TryParseEnum(std::string_view text, E& out) {
  static_assert(std::is_enum_v<E>);
  using U = std::underlying_type_t<E>;
  std::string_view t = TrimWhiteSpace(text);
  if (t.empty()) return false;
  char first = t.front();
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
    int64_t value = 0;
    if constexpr (std::is_unsigned_v<U> && sizeof(U) == 8) {
      // Values above INT64_MAX are not worth a second parser.
      if (!TryParseInt64(t, value) || value < 0) return false;
    } else {
      if (!TryParseInt64(t, value)) return false;
      if (value < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
          value > static_cast<int64_t>(std::numeric_limits<U>::max())) {
        return false;
      }
    }
    out = static_cast<E>(static_cast<U>(value));
    return true;
  }
  if constexpr (boost::describe::has_describe_enumerators<E>::value) {
    bool found = false;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
      if (!found && EqualsIgnoreCase(D.name, t)) {
        out = D.value;
        found = true;
      }
    });
    return found;
  } else {
    return false;
  }
}

template <class F>
void DataTable::ConvertCell(std::string_view cell, F& field) {
  if constexpr (std::is_same_v<F, std::string>) {
    field.assign(cell.data(), cell.size());
  } else if constexpr (std::is_same_v<F, bool>) {
    field = ParseBool(cell);
  } else if constexpr (std::is_same_v<F, int>) {
    int32_t v;
    if (TryParseInt32(cell, v)) field = v;
  } else if constexpr ((std::is_same_v<F, long> && sizeof(long) == 8) || std::is_same_v<F, long long>) {
    int64_t v;
    if (TryParseInt64(cell, v)) field = static_cast<F>(v);
  } else if constexpr (std::is_same_v<F, float>) {
    float v;
    if (TryParseFloat(cell, v)) field = v;
  } else if constexpr (std::is_enum_v<F>) {
    TryParseEnum(cell, field);
  }
  // Any other type keeps its constructor value.
}

template <class T>
std::vector<T> DataTable::CreateDataObjectByTable() const {
  namespace bd = boost::describe;
  using Members = bd::describe_members<T, bd::mod_public | bd::mod_inherited>;
  using Statics = bd::describe_members<T, bd::mod_public | bd::mod_inherited | bd::mod_static>;
  constexpr size_t kMembers = boost::mp11::mp_size<Members>::value;
  constexpr size_t kStatics = boost::mp11::mp_size<Statics>::value;

  // Step 1: each field's column, once per table (-1: no such column).
  std::array<int32_t, kMembers> memberColumns{};
  std::array<int32_t, kStatics> staticColumns{};
  boost::mp11::mp_for_each<boost::mp11::mp_iota_c<kMembers>>([&](auto I) {
    memberColumns[I] = FindColumn(boost::mp11::mp_at_c<Members, I>::name);
  });
  boost::mp11::mp_for_each<boost::mp11::mp_iota_c<kStatics>>([&](auto I) {
    staticColumns[I] = FindColumn(boost::mp11::mp_at_c<Statics, I>::name);
  });

  auto usable = [](const std::optional<std::string_view>& cell) {
    return cell && !cell->empty() && *cell != "0";
  };

  const int32_t count = RecordCount();
  std::vector<T> result;
  result.reserve(static_cast<size_t>(count));
  for (int32_t record = 0; record < count; ++record) {
    T& row = result.emplace_back();
    boost::mp11::mp_for_each<boost::mp11::mp_iota_c<kMembers>>([&](auto I) {
      if (memberColumns[I] < 0) return;
      std::optional<std::string_view> cell = CellAt(record, memberColumns[I]);
      if (!usable(cell)) return;
      ConvertCell(*cell, row.*(boost::mp11::mp_at_c<Members, I>::pointer));
    });
    if constexpr (kStatics > 0) {
      boost::mp11::mp_for_each<boost::mp11::mp_iota_c<kStatics>>([&](auto I) {
        if (staticColumns[I] < 0) return;
        std::optional<std::string_view> cell = CellAt(record, staticColumns[I]);
        if (!usable(cell)) return;
        ConvertCell(*cell, *(boost::mp11::mp_at_c<Statics, I>::pointer));
      });
    }
  }
  return result;
}
