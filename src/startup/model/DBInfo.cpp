/*
 * Turns a server's state key into its localized text.
 */
#include "startup/model/DBInfo.h"

#include "tables/LocalizationText.h"

std::string DBInfo::StatusText() const { return LocalizationText::Get(Status); }
