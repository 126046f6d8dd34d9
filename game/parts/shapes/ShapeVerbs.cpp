/*
 * Adds three Lua functions that let a script drive and inspect shape drawing. Two of them work on
 * the scene's selector instances: an argument changes the choice first, and the result is then
 * read back from the selector, so the script sees what was really set. The third only reads a
 * drawn shape and reports it as one table. Results are built as JSON and pushed to Lua from its
 * text. A missing selector raises an error, while a missing shape gives nil.
 */
#include "game/parts/shapes/ShapeVerbs.h"

#include <lua.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/script/LuaHost.h"
#include "game/core/WorldController.h"
#include "game/parts/common/MaterialSelector.h"
#include "game/parts/common/PaintColorSelector.h"
#include "game/parts/shapes/CustomShape.h"

namespace bw {

namespace {

// Four bare numbers in braces make a JSON array, so the channels are found by position, not by
// name.
nlohmann::json ColorJson(Color c) { return {c.r, c.g, c.b, c.a}; }

const char* ColliderName(ShapeColliderKind k) {
    switch (k) {
        case ShapeColliderKind::Polygon:
            return "Polygon";
        case ShapeColliderKind::Box:
            return "Box";
        case ShapeColliderKind::Circle:
            return "Circle";
        case ShapeColliderKind::None:
            break;
    }
    return "None";
}

}  // namespace

void RegisterShapeVerbs(LuaHost& lua, Scene&) {
    lua.Register(
        "paint_color",
        [](lua_State* L) {
            auto* paint = PaintColorSelector::instance;
            if (!paint) throw std::runtime_error("no paint colour selector in this scene");
            // The argument count tells a call without arguments from one with an explicit nil:
            // paint_color() only reads, paint_color(nil) clears the colour.
            if (lua_gettop(L) >= 1) {
                if (lua_isnil(L, 1))
                    paint->ClearColor();
                else
                    paint->SetColorFromSlider(static_cast<float>(lua::Number(L, 1)));
            }
            if (paint->IsNoColor()) {
                lua_pushnil(L);
                return 1;
            }
            lua::PushJson(L, ColorJson(paint->setColor).dump());
            return 1;
        },
        "paint_color([v or nil]) -> {r, g, b, a} or nil: takes the strip's colour at v (0..1), nil "
        "chooses no colour; without an argument only reads it");

    lua.Register(
        "material",
        [](lua_State* L) {
            auto* mat = MaterialSelector::instance;
            if (!mat) throw std::runtime_error("no material selector in this scene");
            if (lua_gettop(L) >= 1) {
                int i = lua::Int(L, 1);
                // Checked before the selector is touched, so a bad number leaves the choice as it
                // was. With 5 materials, 5 is refused and the message gives the range 0..4.
                if (i < 0 || i >= mat->Count())
                    throw std::runtime_error("no material " + std::to_string(i) + " (0.." +
                                             std::to_string(mat->Count() - 1) + ")");
                mat->SetMaterial(static_cast<float>(i));
            }
            // The prefab may be null; the id is still reported then, with an empty name.
            const MaterialPrefabs* m = mat->materialPrefab();
            lua::PushJson(
                L,
                nlohmann::json{{"id", mat->materialPrefabID}, {"name", m ? m->Name : ""}}.dump());
            return 1;
        },
        "material([i]) -> {id, name}: chooses the material of new shapes by its number");

    lua.Register(
        "shape",
        [](lua_State* L) {
            auto* world = WorldController::instance;
            Part* p = world ? world->GetPartById(lua::Int(L, 1)) : nullptr;
            // The cast gives null both for a null part and for a part of another kind, so no
            // world, an unknown id and a part that was not drawn all end in nil.
            auto* s = dynamic_cast<CustomShape*>(p);
            if (!s) {
                lua_pushnil(L);
                return 1;
            }
            nlohmann::json j;
            j["mode"] = DrawModeName(s->drawMode);
            j["shaped"] = s->_shaped;
            nlohmann::json pts = nlohmann::json::array();
            for (Vector2 q : s->StoredPoints()) pts.push_back({q.x, q.y});
            j["points"] = pts;
            ShapeColliderKind kind = s->ColliderKind();
            j["collider"] = ColliderName(kind);
            // Only the field that fits the current collider is added, and only that collider is
            // dereferenced, since a shape carries just one of the three. With the kind None, all
            // three fields are left out.
            if (kind == ShapeColliderKind::Polygon) j["pieces"] = s->polygonCollider->pathCount();
            if (kind == ShapeColliderKind::Circle) j["radius"] = s->circleCollider->radius();
            if (kind == ShapeColliderKind::Box)
                j["size"] = {s->boxCollider->size().x, s->boxCollider->size().y};
            j["material"] = s->partData->partMaterialId;
            j["density"] = s->partData->density;
            // An override with alpha 0 counts as no colour, just like a missing one.
            if (auto& c = s->partData->partColorOverride; c && c->ToColor().a > 0)
                j["color"] = ColorJson(c->ToColor());
            else
                j["color"] = nullptr;
            lua::PushJson(L, j.dump());
            return 1;
        },
        "shape(pid) -> {mode, shaped, points, collider, pieces|radius|size, material, density, "
        "color} of a drawn shape, or nil");
}

}  // namespace bw
