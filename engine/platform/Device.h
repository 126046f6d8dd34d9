#pragma once
#include <string>

namespace bw {

/// Facts about the device the program runs on.
class Device {
public:
    /// Platform name; Linux counts as the desktop ("standalone") platform.
    static std::string platform();
    static bool isDesktop();
    static std::string deviceModel();
    /// "Desktop", "Handheld" or "Console".
    static std::string deviceType();
    /// English name of the system language ("English", "Russian", ...), from LC_ALL/LC_MESSAGES/LANG.
    static std::string systemLanguage();
    /// Opens a web address in the system browser. The address is passed as one argument to
    /// xdg-open, never through a shell; only http and https addresses are opened.
    static bool OpenURL(const std::string& url);
};

}  // namespace bw
