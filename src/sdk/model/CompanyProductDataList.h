#pragma once

#include "events/model/ActivityData.h"

#include <boost/describe.hpp>

#include <vector>

// The operator's products, one per language.
struct CompanyProductDataList {
  std::vector<CompanyProductData> Datas;
};
BOOST_DESCRIBE_STRUCT(CompanyProductDataList, (), (Datas))
