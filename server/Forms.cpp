/*
 * Reads URL-encoded bodies and Cookie headers, and writes percent-encoding and Set-Cookie values,
 * keeping no state between calls. Parse and CookieValue move a view along the input and cut one
 * piece off its front per turn; Parse splits at the separators first and decodes each piece
 * afterwards. Malformed input raises no error: it is kept as written or skipped.
 */
#include "server/Forms.h"

namespace bw::server::forms {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%41" becomes "A", while "%zz" and a "%4" at the end stay as they are. The bound i + 2 < size
// keeps both digit reads inside the text.
std::string Decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 &&
                   HexDigit(s[i + 2]) >= 0) {
            out += char(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::multimap<std::string, std::string> Parse(std::string_view body) {
    std::multimap<std::string, std::string> out;
    while (!body.empty()) {
        const size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        // Decoding comes after the split, so an encoded %26 or %3D ends up inside a name or value.
        // Without "=" the whole pair is the name and the value is empty.
        out.emplace(Decode(pair.substr(0, eq)),
                    eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1)));
    }
    return out;
}

std::string Encode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes from 0x80 up still give table indexes 0 to 15: 0xC3 becomes %C3.
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string CookieValue(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        const size_t semi = header.find(';');
        const std::string_view pair = Trim(header.substr(0, semi));
        header = semi == std::string_view::npos ? std::string_view() : header.substr(semi + 1);
        const size_t eq = pair.find('=');
        // Names are compared whole and with case; the first match wins.
        if (eq != std::string_view::npos && Trim(pair.substr(0, eq)) == name)
            return std::string(Trim(pair.substr(eq + 1)));
    }
    return {};
}

std::string SessionCookie(const std::string& name, const std::string& token, long long maxAge,
                          bool secure) {
    return name + "=" + token + "; Path=/; Max-Age=" + std::to_string(maxAge) +
           "; HttpOnly; SameSite=Lax" + (secure ? "; Secure" : "");
}

}  // namespace bw::server::forms
