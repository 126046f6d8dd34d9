#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bw {

/// A finished HTTP exchange as the client hands it to a reply: status, error text (empty on
/// success), body and the response headers in the order received.
struct WebResponse {
    int status = 0;
    std::string error;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    /// The first header of that name, matched regardless of case as HTTP defines; nullptr if none.
    const std::string* Header(std::string_view name) const {
        for (const auto& [k, v] : headers) {
            if (k.size() != name.size()) continue;
            bool same = true;
            for (size_t i = 0; i < k.size() && same; ++i) {
                char a = k[i], b = name[i];
                if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
                if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
                same = a == b;
            }
            if (same) return &v;
        }
        return nullptr;
    }
};

}  // namespace bw
