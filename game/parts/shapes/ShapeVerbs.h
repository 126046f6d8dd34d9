#pragma once

namespace bw {

class LuaHost;
class Scene;

/// paint_color, material and shape: the paint colour, the material of new shapes, and what a
/// drawn shape is made of.
void RegisterShapeVerbs(LuaHost& lua, Scene& scene);

}  // namespace bw
