/*
 * Spells NaN and the infinities itself; to_chars writes other values without a terminator, so
 * res.ptr ends the string.
 */
#include "game/records/FloatText.h"

#include <charconv>
#include <cmath>

namespace bw {

std::string FloatText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace bw
