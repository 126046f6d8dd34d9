#pragma once

namespace bw {

class MeshRenderer;
class Part;

/// The material of drawn shapes, blocks and scaled shapes: the part's material entry (the
/// material selector's choice for a part that has none yet; a number from a file that is out of
/// range falls back to it too) gives every body and collider its friction and bounce, the
/// surface its look and the part its density. A new part takes the paint colour as its tint and
/// keeps it in its record; a restored one keeps the tint it was saved with.
namespace ShapeMaterial {

/// How the surface takes the entry's look.
enum class Look {
    OwnCopy,      ///< the renderer gets its own copy of the entry's material (drawn shapes)
    MainTexture,  ///< only the renderer's own main texture changes (blocks, scaled shapes)
};

/// `isNew`: the part was just made (takes the paint colour), not restored from a record.
void Configure(Part& part, MeshRenderer* renderer, Look look, bool isNew);

}  // namespace ShapeMaterial

}  // namespace bw
