#pragma once

namespace bw::ShapeSettings {

/// A drawn shape's outline in the part's local space, in drawing order (its `points` list).
inline constexpr const char* kPoints = "Points";

}  // namespace bw::ShapeSettings
