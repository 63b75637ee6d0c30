#pragma once

#include <boost/describe.hpp>

#include <string>

// One mail of the account. So far what the lobby's mail dot reads.
struct MailData {
  std::string _id;
  // The attachments were collected.
  bool Received = false;
};
BOOST_DESCRIBE_STRUCT(MailData, (), (_id, Received))
