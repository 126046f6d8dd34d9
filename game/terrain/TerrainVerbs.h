#pragma once
#include <functional>
#include <string>
#include <vector>

namespace bw {

class LuaHost;
class Scene;

/// What the terrain verbs need of the world that holds the environments.
struct EnvironmentChoice {
    /// Names of the environments in list order.
    std::function<std::vector<std::string>()> names;
    /// Index of the current environment.
    std::function<int()> current;
    /// Makes environment i current (the world's `SetEnvironment`).
    std::function<void(int)> choose;
};

/// Registers `environment(i)`, `ground_height(x)` and `terrain()`.
void RegisterTerrainVerbs(LuaHost& lua, Scene& scene, EnvironmentChoice world);

}  // namespace bw
