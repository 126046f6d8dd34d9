#pragma once
#include <cstddef>
#include <string_view>

namespace bw {

/// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), as standard readers
/// of our files and of JSON accept it.
class Utf8 {
public:
    /// Offset of the first byte that does not start a valid sequence; `text.size()` when the
    /// whole text is valid.
    static size_t ValidPrefix(std::string_view text);
    static bool IsValid(std::string_view text) { return ValidPrefix(text) == text.size(); }
};

}  // namespace bw
