#pragma once
// One of the device services (Services.h).

#include <string>
#include <string_view>

namespace engine {

// Opens web pages in the browser. Only http and https addresses are opened;
// anything else is refused (and reported false), so a setting can never start a
// program or open a local file. Nothing goes through a shell.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  bool Open(std::string_view url);
  static bool IsWebAddress(std::string_view url);

 protected:
  virtual bool Launch(const std::string& url) = 0;
};

}  // namespace engine
