#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace bw::utf8 {

/// True when `s` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValid(std::string_view s);
/// The number of code points of well-formed UTF-8 text.
size_t CountCodePoints(std::string_view s);
/// `s` made safe as XML character data: ill-formed sequences become U+FFFD and the control
/// characters XML 1.0 cannot carry (all below U+0020 except tab, line feed and carriage return)
/// are dropped.
std::string XmlSafe(std::string_view s);

}  // namespace bw::utf8
