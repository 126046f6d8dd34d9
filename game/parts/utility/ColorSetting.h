#pragma once
#include "engine/math/Color.h"

namespace bw {

class PartData;

/// The colour a colour setting holds: its first point as (r, g, b), each kept in 0..1, fully
/// opaque. A missing setting, or one with no colour (a file may carry an empty list), reads as
/// white.
Color ColorOfSetting(const PartData& d, const char* name);
/// Gives the setting a white colour when it has none, so what reads it and what paints with it
/// agree.
void EnsureColor(PartData& d, const char* name);

}  // namespace bw
