#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Result.h"
#include "game/online/APIReturn.h"

namespace bw {

/// The XML form of service replies: root element "APIReturn", one child element per field named
/// exactly like the field, lists as a wrapper element holding one element per item named after
/// the item's type ("string" and "int" for plain lists). Numbers are written and read with a
/// decimal point whatever the locale.
class ReplyXml {
public:
    /// Records nested deeper than this make the whole reply unreadable, so a hostile reply cannot
    /// exhaust the stack.
    static constexpr int kMaxDepth = 32;

    /// The reply of `xml`, or why it is not one (not XML, another root, an unreadable value, too
    /// deep). Unknown elements are skipped; missing ones leave their field at its default.
    static Result<APIReturn> Read(std::string_view xml);
    /// The reply of `xml`, or a new, empty reply when it cannot be read.
    static APIReturn ReadOrEmpty(std::string_view xml);
    /// The XML of `reply`. `errors`, when given, become an "errors" element with one "error" child
    /// each, as error replies carry them.
    static std::string Write(const APIReturn& reply, const std::vector<std::string>& errors = {});
};

}  // namespace bw
