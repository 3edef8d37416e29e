// Opens a link (a web page, the store page) in the device's browser or store app.
#pragma once

#include <string>
#include <vector>

class LinkOpener {
  public:
    // Every link asked for is recorded; headless runs record it and open nothing.
    // False when the device could not open it (a warning goes to the log).
    static bool Open(const std::string& url);

    // The links asked for since the start (or the last Clear), oldest first.
    static const std::vector<std::string>& requested() { return requestedLinks; }
    static void ClearRequested() { requestedLinks.clear(); }

  private:
    static inline std::vector<std::string> requestedLinks;
};
