/*
 * Gives Lua scripts four verbs that report on the landscape and the sky, one of which can also
 * switch the environment. ground_height and terrain go through Controller, which fails when the
 * scene has no terrain, and then through EnsureGenerated, so that chunks are built before they are
 * read. The sky verb reads the cloud and background managers directly. Table replies are put
 * together as JSON and pushed by PushJson, while ground_height pushes a plain number; failures are
 * thrown as runtime_error.
 */
#include "game/terrain/TerrainVerbs.h"

#include <lua.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "game/terrain/BackgroundManager.h"
#include "game/terrain/CloudManager.h"
#include "game/terrain/ParallaxBackground.h"
#include "game/terrain/TerrainChunk.h"
#include "game/terrain/TerrainController.h"

namespace bw {

namespace {

TerrainController& Controller() {
    if (!TerrainController::instance) throw std::runtime_error("no terrain in this scene");
    return *TerrainController::instance;
}

// A script may ask before the first frame, when the chunks have not started yet.
void EnsureGenerated(TerrainController& t) {
    // Chunks that report a generation are left alone, so calling this before a read does not
    // rebuild the whole landscape. Slots can be empty.
    for (auto& c : t.tileMap)
        if (c && c->generations() == 0) c->Regenerate();
}

}  // namespace

// The callbacks are copied into the environment verb and run on later calls, so whatever they
// refer to must live as long as the verb can be called.
void RegisterTerrainVerbs(LuaHost& lua, Scene& /*scene*/, EnvironmentChoice world) {
    lua.Register(
        "environment",
        [world](lua_State* L) {
            // Without a names callback the list is empty and any index fails the range check
            // below, so choose is then not reached.
            std::vector<std::string> names =
                world.names ? world.names() : std::vector<std::string>{};
            if (lua_gettop(L) >= 1 && !lua_isnil(L, 1)) {
                // lua_isinteger looks at the stored type: 2 passes, while 2.0 and the string "2"
                // are refused.
                if (!lua_isinteger(L, 1))
                    throw std::runtime_error("environment(i) expects a whole number");
                lua_Integer i = lua_tointeger(L, 1);
                // The range is checked at full Lua width before the cast to int, so a huge number
                // cannot wrap round to a valid index.
                if (i < 0 || i >= static_cast<lua_Integer>(names.size()))
                    throw std::runtime_error(
                        "no environment number " + std::to_string(i) + " (0 to " +
                        std::to_string(static_cast<int>(names.size()) - 1) + ")");
                world.choose(static_cast<int>(i));
            }
            // Read after choose, so the reply describes the state after the switch.
            int current = world.current ? world.current() : 0;
            nlohmann::json out = {{"index", current}, {"names", names}};
            out["name"] = current >= 0 && current < static_cast<int>(names.size())
                              ? names[static_cast<size_t>(current)]
                              : "";
            lua::PushJson(L, out.dump());
            return 1;
        },
        "environment([i]) -> {index, name, names}: switches to environment i (0-based) when given");

    lua.Register(
        "ground_height",
        [](lua_State* L) {
            float x = static_cast<float>(lua::Number(L, 1));
            TerrainController& t = Controller();
            EnsureGenerated(t);
            auto h = t.GroundHeightAt(x);
            // An error keeps the script from taking a made-up 0 for real ground.
            if (!h)
                throw std::runtime_error("x = " + std::to_string(x) +
                                         " is not on the landscape around the camera");
            lua_pushnumber(L, *h);
            return 1;
        },
        "ground_height(x) -> y of the ground profile at world x (on the three chunks)");

    lua.Register(
        "terrain",
        [](lua_State* L) {
            TerrainController& t = Controller();
            EnsureGenerated(t);
            nlohmann::json chunks = nlohmann::json::array();
            for (auto& c : t.tileMap) {
                if (!c) continue;
                Vector3 p = c->transform().position();
                chunks.push_back({{"index", c->position_X},
                                  {"x", p.x},
                                  {"y", p.y},
                                  {"z", p.z},
                                  {"generations", c->generations()},
                                  {"water", c->hasWater()},
                                  {"scenery", c->loadedObjs.size()}});
            }
            // One level stands for all the chunks, taken from the middle slot's world; it is 0
            // when that slot is empty.
            float water = t.tileMap[1] ? t.tileMap[1]->GetWorld().waterLevel : 0.0f;
            lua::PushJson(
                L, nlohmann::json{{"P", t.P}, {"waterLevel", water}, {"chunks", chunks}}.dump());
            return 1;
        },
        "terrain() -> {P, waterLevel, chunks = {{index, x, y, z, generations, water, scenery}}} "
        "left to right");

    lua.Register(
        "sky",
        [](lua_State* L) {
            CloudManager* m = CloudManager::instance;
            if (!m) throw std::runtime_error("no sky in this scene");
            nlohmann::json tiles = nlohmann::json::array();
            for (auto& t : m->CloudTiles) {
                if (!t) continue;
                int clouds = 0;
                // Clouds marked for destruction can still be children of the tile, so they are
                // left out of the count.
                for (Object* c : t->children()) clouds += c->destroyPending() ? 0 : 1;
                Vector3 p = t->transform.position();
                tiles.push_back({{"x", p.x}, {"y", p.y}, {"z", p.z}, {"clouds", clouds}});
            }
            nlohmann::json out = {
                {"clouds", m->cloudCount()},
                {"perTile", m->skyPrefabData ? m->skyPrefabData->cloudsPerTile : 0},
                {"tileWidth", m->tileWidth},
                {"tiles", tiles}};
            // The fade, tint, stars and haze keys are absent from the reply when there is no
            // BackgroundManager.
            if (auto* b = BackgroundManager::instance) {
                const Color t = b->skyTint();
                out["fade"] = b->fade();
                out["tint"] = {{"r", t.r}, {"g", t.g}, {"b", t.b}};
                out["stars"] = b->pictureShown(b->AtmosphereMeshBackground.get());
                out["haze"] = b->pictureShown(b->AtmosphereMeshForeground.get());
            }
            lua::PushJson(L, out.dump());
            return 1;
        },
        "sky() -> {clouds, perTile, tileWidth, tiles = {{x, y, z, clouds}}, fade, tint, stars, "
        "haze}: the clouds of the current sky, tiles as they stand, the atmosphere's fade (1 full "
        "air, 0 space) with the sky's tint, and how strongly the stars and the haze show");
}

}  // namespace bw
