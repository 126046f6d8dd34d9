/*
 * Checks, counts and cleans UTF-8 text. IsValid and XmlSafe step through the bytes with
 * SequenceLength, which decodes one sequence at a time. CountCodePoints does not decode, so it
 * relies on its input being well formed.
 */
#include "game/online/Utf8.h"

#include <cstdint>

namespace bw::utf8 {
namespace {

// Length of the well-formed sequence starting at s[i], or 0 when it is ill-formed.
size_t SequenceLength(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t c = b(i);
    if (c < 0x80) return 1;
    size_t n;
    uint32_t cp;
    // C0 and C1 are left out because they could only start overlong two-byte forms.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Refuses values that fit a shorter form: E0 80 AF decodes to 0x2F, below 0x800.
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF) return 0;
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return n;
}

}  // namespace

bool IsValid(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = SequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

size_t CountCodePoints(std::string_view s) {
    size_t count = 0;
    // Continuation bytes have the form 10xxxxxx; each other byte starts a code point, so E2 82 AC
    // counts once.
    for (unsigned char c : s) count += (c & 0xC0) != 0x80;
    return count;
}

std::string XmlSafe(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t n = SequenceLength(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte, not by the length the lead byte claimed, so valid text after a
            // broken lead is kept.
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (n == 1 && c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        // U+FFFE and U+FFFF are not XML characters either.
        if (n == 3 && c == 0xEF && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
            static_cast<unsigned char>(s[i + 2]) >= 0xBE) {
            i += n;
            continue;
        }
        out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace bw::utf8
