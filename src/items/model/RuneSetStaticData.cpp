/*
 * Looks up a set's name and description texts from its localization keys.
 */
#include "items/model/RuneSetStaticData.h"

#include "tables/LocalizationText.h"

std::string RuneSetStaticData::SetName() const { return LocalizationText::Get(Info); }

std::string RuneSetStaticData::SetInfo() const { return LocalizationText::Get(description); }
