#pragma once

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// A picture the server sends for one event's tab in the event list.
struct BusinessActivityImage {
  // Sent by the server; not used to pick a picture.
  std::string Lang;
  // The feature id of the event whose tab shows the picture.
  std::string Version;
  // PNG or JPEG bytes in Base64.
  std::string ListImageBase64;
};
BOOST_DESCRIBE_STRUCT(BusinessActivityImage, (), (Lang, Version, ListImageBase64))

struct BusinessActivityImageDatas {
  std::vector<BusinessActivityImage> Datas;

  // The first picture of the feature id, or null.
  const BusinessActivityImage* Find(std::string_view inVersion) const {
    for (const BusinessActivityImage& image : Datas)
      if (image.Version == inVersion) return &image;
    return nullptr;
  }
};
BOOST_DESCRIBE_STRUCT(BusinessActivityImageDatas, (), (Datas))
