#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace bw {

/// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), as standard readers
/// of our files, of JSON and of XML accept it.
class Utf8 {
public:
    /// Offset of the first byte that does not start a valid sequence; `text.size()` when the
    /// whole text is valid.
    static size_t ValidPrefix(std::string_view text);
    static bool IsValid(std::string_view text) { return ValidPrefix(text) == text.size(); }
    /// The number of code points of well-formed text.
    static size_t CountCodePoints(std::string_view text);
    /// `text` made safe as XML character data that reads back exactly as written: ill-formed
    /// sequences become U+FFFD, the characters XML 1.0 cannot carry (controls below U+0020 other
    /// than tab, line feed and carriage return; U+FFFE, U+FFFF) are dropped, and line ends become
    /// line feeds, as every XML reader turns them into.
    static std::string XmlSafe(std::string_view text);
};

}  // namespace bw
