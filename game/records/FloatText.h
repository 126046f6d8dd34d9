#pragma once
#include <string>

namespace bw {

/// The shortest text that reads back as the same float ("3", "0.5", "-1e+10", "nan").
std::string FloatText(float v);

}  // namespace bw
