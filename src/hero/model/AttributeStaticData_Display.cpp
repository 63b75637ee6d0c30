/*
 * Turns an attribute vector into text for the screen, either as a map of keys and values or as one
 * block of lines that can be compared with an earlier vector. Both walk the same field table in
 * its order and replace five equal elemental values by one merged entry placed in front. Entries
 * are gathered under bare field names and get the text-key prefix only at the end, so the
 * comparison can find them by field name. Differences come from the numbers kept beside the texts,
 * not from the rounded texts.
 */
#include "hero/model/AttributeStaticData.h"

#include "foundation/core/DataTable.h"
#include "foundation/core/StringFormat.h"
#include "foundation/core/TextSource.h"
#include "hero/model/AttributeFields.h"
#include "hero/model/BonusSkillSource.h"

#include <algorithm>
#include <optional>

namespace {

// The marks are colour tags the UI text control understands; two blanks
// stand between the value and the triangle.
constexpr std::string_view kRiseOpen = "<color=lime>  \xE2\x96\xB2";  // ▲
constexpr std::string_view kFallOpen = "<color=red>  \xE2\x96\xBC";   // ▼
constexpr std::string_view kClose = "</color>";

// Rates at or below one ten-thousandth are noise of the float sums.
constexpr float kShownRate = 0.0001f;

using Field = AttributeField;
using TextMap = InsertionOrderedMap<std::string>;

// The rate is a fraction: 0.125 reads "12.5%".
std::string Percent(float rate) { return StringFormat::Format("{0:0.0}%", rate * 100.0f); }

// Amounts read as the tables write them: whole points plain, at most two
// decimals otherwise.
std::string Amount(float value) { return StringFormat::ToString(FormatArg(value), "0.##"); }

// The field's Amount flag decides the unit: 0.5 reads "0.5" for an amount and "50.0%" for a rate.
std::string FloatText(const Field& f, float value) { return f.Amount ? Amount(value) : Percent(value); }

std::string Signed(std::string text) { return "+" + text; }

// The part given as before stays outside the colour tag. With "+0" before and the amount 5, the
// "+0" keeps the normal text colour and only the triangle and the 5 are red.
std::string Mark(std::string_view open, std::string_view amount, std::string_view before = {}) {
  std::string mark(before);
  mark += open;
  mark += amount;
  mark += kClose;
  return mark;
}

std::string IntLack(int64_t previous) { return Mark(kFallOpen, StringFormat::ToString(previous), "+0"); }

std::string RateLack(float previous) { return Mark(kFallOpen, Percent(previous), "+0%"); }

std::string FloatLack(const Field& f, float previous) {
  return f.Amount ? Mark(kFallOpen, Amount(previous), "+0") : RateLack(previous);
}

// Equal values give an empty string, so callers can append the result without a test. With 3 now
// and 5 before, d is -2 and the mark falls by 2; the sign is carried by the triangle alone.
std::string IntChange(int64_t current, int64_t previous) {
  const int64_t d = current - previous;
  if (d < 0) return Mark(kFallOpen, StringFormat::ToString(-d));
  if (d > 0) return Mark(kRiseOpen, StringFormat::ToString(d));
  return {};
}

template <typename Text>
std::string FloatChange(float current, float previous, Text text) {
  // The same threshold that hides tiny rates also hides tiny differences, so two sums that differ
  // by rounding alone get no mark.
  const float d = current - previous;
  if (d < -kShownRate) return Mark(kFallOpen, text(-d));
  if (d > kShownRate) return Mark(kRiseOpen, text(d));
  return {};
}

// Light, dark, fire, water and wind all equal and positive show as one entry.
bool MastersMerge(const AttributeStaticData& v) {
  // The test above zero keeps a vector without any mastery from producing a merged entry. The
  // equality is exact: values that differ in the last float digit stay separate entries.
  return v.MASTER_LIGHT > 0.0f && v.MASTER_LIGHT == v.MASTER_DARK && v.MASTER_LIGHT == v.MASTER_FIRE &&
         v.MASTER_LIGHT == v.MASTER_WATER && v.MASTER_LIGHT == v.MASTER_WIND;
}

bool ResistsMerge(const AttributeStaticData& v) {
  return v.RESIST_LIGHT > 0.0f && v.RESIST_LIGHT == v.RESIST_DARK && v.RESIST_LIGHT == v.RESIST_FIRE &&
         v.RESIST_LIGHT == v.RESIST_WATER && v.RESIST_LIGHT == v.RESIST_WIND;
}

// A field drops out only when its own group was merged; equal masteries do not hide the resists.
bool MergedAway(const Field& f, bool masters, bool resists) {
  return (f.Merge == Field::MergeKind::Master && masters) || (f.Merge == Field::MergeKind::Resist && resists);
}

std::string_view KeyPrefix(bool IsShortName) { return IsShortName ? "UI_Attribute_Short_" : "UI_Attribute_"; }

}  // namespace

const InsertionOrderedMap<std::string>& AttributeStaticData::GetAttributeMap(bool IsShortName,
                                                                             [[maybe_unused]] bool IsColor) const {
  // The returned reference is to this member, so the next call on the object replaces what an
  // earlier caller still holds. Copy the map to keep it.
  _ShortAttrs.clear();
  TextMap w;
  const bool masters = MastersMerge(*this);
  const bool resists = ResistsMerge(*this);
  // The merged entries are set before the loop, so they come first and IgnoreAttrs does not filter
  // them.
  if (masters) w.Set("MASTER_ALL", Percent(MASTER_LIGHT));
  if (resists) w.Set("RESIST_ALL", Percent(RESIST_LIGHT));
  for (const Field& f : AttributeField::All()) {
    if (std::find(IgnoreAttrs.begin(), IgnoreAttrs.end(), f.Name) != IgnoreAttrs.end()) continue;
    switch (f.Kind) {
      case Field::FieldKind::Text:
        // SKILLUP is the one text field shown; others are passed over.
        if (f.Name == "SKILLUP" && !SKILLUP.empty()) w.Set(f.Name, SKILLUP);
        break;
      case Field::FieldKind::Int:
        if (this->*f.Int >= 1) w.Set(f.Name, StringFormat::ToString(this->*f.Int));
        break;
      case Field::FieldKind::Int64:
        if (this->*f.Int64 > 0) w.Set(f.Name, StringFormat::ToString(this->*f.Int64));
        break;
      case Field::FieldKind::Float:
        // This break leaves the switch, not the loop, and the next field follows.
        if (MergedAway(f, masters, resists)) break;
        if (this->*f.Float > kShownRate) w.Set(f.Name, FloatText(f, this->*f.Float));
        break;
    }
  }
  const std::string_view prefix = KeyPrefix(IsShortName);
  for (const auto& [name, text] : w) {
    std::string key(prefix);
    key += name;
    _ShortAttrs.Set(key, text);
  }
  return _ShortAttrs;
}

InsertionOrderedMap<float> AttributeStaticData::GetAttributeSourceValue(
    const InsertionOrderedMap<std::string>& inAttrMap) {
  InsertionOrderedMap<float> values;
  for (const auto& [key, text] : inAttrMap) {
    std::string number = text;
    // Only the sign is removed, the number is not divided: "12.5%" becomes 12.5, not 0.125. A text
    // that does not parse leaves no entry, so the result can be smaller than the input.
    std::erase(number, '%');
    float value = 0.0f;
    if (DataTable::TryParseFloat(number, value)) values.Set(key, value);
  }
  return values;
}

std::string AttributeStaticData::DisplayAttribute(bool IsShortName, const AttributeStaticData* inLastStaticData) const {
  // Entry name to its text, the current numbers behind the texts, and
  // whether an entry was compared with the previous vector.
  TextMap texts;
  InsertionOrderedMap<int64_t> ints;
  InsertionOrderedMap<float> floats;
  InsertionOrderedMap<bool> compared;

  // The merged entries go into texts alone, not into ints or floats. The closing passes that mark
  // new attributes therefore do not touch them.
  const bool masters = MastersMerge(*this);
  const bool resists = ResistsMerge(*this);
  if (masters) texts.Set("MASTER_ALL", Signed(Percent(MASTER_LIGHT)));
  if (resists) texts.Set("RESIST_ALL", Signed(Percent(RESIST_LIGHT)));
  for (const Field& f : AttributeField::All()) {
    // Checked before the kind, because the switch below skips text fields.
    if (f.Name == "BONUS_SKILL") {
      // Holds the place of the bonus-skill tips.
      texts.Set(f.Name, "");
      continue;
    }
    int64_t number = 0;
    switch (f.Kind) {
      case Field::FieldKind::Text:
        continue;
      case Field::FieldKind::Int:
        number = this->*f.Int;
        if (number < 1) continue;
        break;
      case Field::FieldKind::Int64:
        number = this->*f.Int64;
        if (number <= 0) continue;
        break;
      case Field::FieldKind::Float: {
        // The elemental resists are listed only merged.
        if (MergedAway(f, masters, resists) || f.NamesResist) continue;
        const float rate = this->*f.Float;
        if (rate <= kShownRate) continue;
        texts.Set(f.Name, Signed(FloatText(f, rate)));
        // The exact rate is kept for the comparison, since the text has already lost decimals.
        // Every name put into floats or ints also goes into texts and compared; the last passes
        // dereference those lookups without a test.
        floats.Set(f.Name, rate);
        compared.Set(f.Name, false);
        continue;
      }
    }
    texts.Set(f.Name, Signed(StringFormat::ToString(number)));
    ints.Set(f.Name, number);
    compared.Set(f.Name, false);
  }

  if (inLastStaticData) {
    const AttributeStaticData& last = *inLastStaticData;
    const bool lastMasters = MastersMerge(last);
    const bool lastResists = ResistsMerge(last);
    // Runs only for a group the previous vector had merged. If the current one is merged too, the
    // change is appended: 0.3 now and 0.2 before reads "+30.0%" with a rise of 10.0%. Otherwise a
    // new entry reads "+0%" with a fall of the whole previous rate.
    auto compareMerged = [&](std::string_view name, bool merged, float current, float previous) {
      if (!merged) return;
      if (std::string* text = texts.Find(name)) {
        compared.Set(name, true);
        *text += FloatChange(current, previous, Percent);
      } else {
        texts.Set(name, RateLack(previous));
      }
    };
    compareMerged("MASTER_ALL", lastMasters, MASTER_LIGHT, last.MASTER_LIGHT);
    compareMerged("RESIST_ALL", lastResists, RESIST_LIGHT, last.RESIST_LIGHT);

    for (const Field& f : AttributeField::All()) {
      if (f.Kind == Field::FieldKind::Text) continue;
      if (f.Kind == Field::FieldKind::Float) {
        // The current vector never lists single elemental resists, so they
        // are not compared either: a resist the two share would otherwise
        // show as lost.
        if (MergedAway(f, lastMasters, lastResists) || f.NamesResist) continue;
        const float previous = last.*f.Float;
        // A previous value too small to be listed counts as absent. The current entry then stays
        // uncompared and is marked below as wholly new.
        if (previous <= kShownRate) continue;
        if (std::string* text = texts.Find(f.Name)) {
          compared.Set(f.Name, true);
          const float* current = floats.Find(f.Name);
          *text += FloatChange(current ? *current : 0.0f, previous, [&f](float d) { return FloatText(f, d); });
        } else {
          // An attribute that is gone is added behind the current ones: 50 before and nothing now
          // reads "+0" with a fall of 50.
          texts.Set(f.Name, FloatLack(f, previous));
        }
        continue;
      }
      const int64_t previous = f.Kind == Field::FieldKind::Int ? last.*f.Int : last.*f.Int64;
      // The same lower limits as in the listing above, so both vectors agree on what counts as
      // present.
      if (f.Kind == Field::FieldKind::Int ? previous < 1 : previous <= 0) continue;
      if (std::string* text = texts.Find(f.Name)) {
        compared.Set(f.Name, true);
        const int64_t* current = ints.Find(f.Name);
        *text += IntChange(current ? *current : 0, previous);
      } else {
        texts.Set(f.Name, IntLack(previous));
      }
    }

    // What was not compared is new, and its whole value is the rise: 120 reads "+120" with a rise
    // of 120.
    for (const auto& [name, value] : ints) {
      if (!*compared.Find(name)) *texts.Find(name) += Mark(kRiseOpen, StringFormat::ToString(value));
    }
    for (const auto& [name, value] : floats) {
      // The field is looked up again for its unit. The name came from the field table, so the
      // lookup finds it.
      if (!*compared.Find(name)) *texts.Find(name) += Mark(kRiseOpen, FloatText(*AttributeField::Find(name), value));
    }
  }

  std::string lines;
  const std::string_view prefix = KeyPrefix(IsShortName);
  for (const auto& [name, text] : texts) {
    if (name == "BONUS_SKILL") {
      // The tips belong to this vector alone and are not compared with the previous one. An id
      // without a tip adds no line.
      for (const std::string& id : BONUS_SKILLs()) {
        if (std::optional<std::string> tip = BonusSkillSource::GetTip(id)) {
          lines += *tip;
          lines += '\n';
        }
      }
      continue;
    }
    std::string key(prefix);
    key += name;
    lines += TextSource::Get(key);
    lines += ' ';
    lines += text;
    lines += '\n';
  }
  // Removes the newline that ended the last entry.
  return std::string(DataTable::TrimWhiteSpace(lines));
}
