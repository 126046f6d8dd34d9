#pragma once

namespace bw::ShapeSettings {

/// A drawn shape's outline in the part's local space, in drawing order (its `points` list).
inline constexpr const char* kPoints = "Points";
/// A spray painter's colour: red, green and blue as the first point of its `points` list.
inline constexpr const char* kPaintColor = "Paint Color";

}  // namespace bw::ShapeSettings
