#pragma once
// The game run in the test's window on an automation script that leaves its pictures (through
// BW_SHOT_DIR) and its data in a folder of the test.
#include <string>

#include "engine/render/Image.h"
#include "tests/support/TempDir.h"

namespace bw::test {

/// The shell command for `std::system`; `options` (already quoted) go before the script.
inline std::string WindowScriptCommand(const TempDir& dir, const std::string& script,
                                       const std::string& options = "") {
    return std::string("BW_SHOT_DIR='") + dir.path() + "' '" + BOXWRIGHT_BIN + "' --data-dir '" +
           dir.path() + "' " + options + (options.empty() ? "" : " ") + "--script '" + script + "'";
}

/// How many pixels of `img` pass `test`.
template <class F>
int CountPixels(const Image& img, F test) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (test(img.GetPixel(x, y))) ++n;
    return n;
}

}  // namespace bw::test
