/*
 * Decodes UTF-8 byte by byte to tell well-formed text from broken text. ValidPrefix and XmlSafe
 * both walk the text with SequenceLength, which gives the length of one code point or 0 at a bad
 * byte; there the first stops, while the second substitutes and goes on. CountCodePoints checks
 * nothing and relies on well-formed input.
 */
#include "engine/platform/Utf8.h"

#include <cstdint>

namespace bw {
namespace {

// Length of the well-formed sequence starting at s[i], or 0 when it is ill-formed.
size_t SequenceLength(const unsigned char* s, size_t n, size_t i) {
    const unsigned char b = s[i];
    if (b < 0x80) return 1;
    size_t extra;
    uint32_t cp, min;
    if ((b & 0xE0) == 0xC0) {
        extra = 1, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3, cp = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // The lead byte and its followers must all fit: with 2 bytes left and extra = 2, the sequence
    // is cut short.
    if (n - i <= extra) return 0;
    for (size_t k = 1; k <= extra; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (s[i + k] & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte form must
    // reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return extra + 1;
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

size_t Utf8::ValidPrefix(std::string_view text) {
    const unsigned char* s = Bytes(text);
    for (size_t i = 0; i < text.size();) {
        const size_t len = SequenceLength(s, text.size(), i);
        if (len == 0) return i;
        i += len;
    }
    return text.size();
}

size_t Utf8::CountCodePoints(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

std::string Utf8::XmlSafe(std::string_view text) {
    const unsigned char* s = Bytes(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t len = SequenceLength(s, text.size(), i);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            // Skipping one byte only keeps a valid character that follows: E2 82 41 becomes two
            // replacement characters and then "A".
            ++i;
            continue;
        }
        const unsigned char c = s[i];
        if (c == '\r') {
            // A reader turns "\r\n" and a lone "\r" into "\n"; writing that keeps a second
            // write of what was read the same as the first.
            out += '\n';
            i += i + 1 < text.size() && s[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        if (len == 1 && c < 0x20 && c != '\t' && c != '\n') {
            ++i;
            continue;
        }
        if (len == 3 && c == 0xEF && s[i + 1] == 0xBF && s[i + 2] >= 0xBE) {
            i += len;
            continue;
        }
        out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace bw
