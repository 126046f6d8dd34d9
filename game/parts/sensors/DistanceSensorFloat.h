#pragma once

#include "game/core/Part.h"

namespace bw {

/// The distance sensor that older projects may carry: it keeps its place, record and output
/// antenna (which never turns on) and does nothing more.
class DistanceSensorFloat : public Part {};

}  // namespace bw
