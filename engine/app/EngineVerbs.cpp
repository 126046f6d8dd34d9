/*
 * Adds the Lua verbs with which a script builds boxes, places the camera, reads poses, controls
 * the window and inspects pictures. Table arguments mostly go through small field readers that
 * supply a default for a missing key and throw std::runtime_error for a value of the wrong kind.
 * `box` and `ground` share one builder and one name counter, kept alive by the registered
 * closures. The verbs hold `app` by reference and look up its scene or frontend at each call, so
 * the App must outlive the calls.
 */
#include "engine/app/EngineVerbs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <lua.hpp>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/WindowFrontend.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace bw {

namespace {

// Reads a number from the table at index `t`; a missing or nil key gives `def`. The Lua stack is
// back at its starting height on return and on both throws.
double Field(lua_State* L, int t, const char* key, double def) {
    lua_getfield(L, t, key);
    double v = def;
    if (!lua_isnil(L, -1)) {
        // lua_isnumber also accepts strings that convert, so x="2.5" reads as 2.5.
        if (!lua_isnumber(L, -1)) {
            lua_pop(L, 1);
            throw std::runtime_error(std::string("field '") + key + "' must be a number");
        }
        v = lua_tonumber(L, -1);
    }
    lua_pop(L, 1);
    // Lua arithmetic can yield infinity or NaN, for instance from 1/0 or 0/0; both stop here
    // before reaching transforms or physics.
    if (!std::isfinite(v))
        throw std::runtime_error(std::string("field '") + key + "' must be finite");
    return v;
}

bool BoolField(lua_State* L, int t, const char* key, bool def) {
    lua_getfield(L, t, key);
    // Only nil selects the default, so an explicit false is honoured. Lua's truth rules apply: 0
    // and "" count as true.
    bool v = lua_isnil(L, -1) ? def : lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return v;
}

// A colour as {r, g, b[, a]} with channels 0..1, or as "#rrggbb" / "#rrggbbaa".
Color ColorField(lua_State* L, int t, const char* key, Color def) {
    lua_getfield(L, t, key);
    Color c = def;
    if (lua_istable(L, -1)) {
        // Channels left out keep the default's red, green and blue, but alpha falls back to 1
        // rather than to the default's alpha. With a default of {0.9, 0.55, 0.2}, the table {0.5}
        // gives {0.5, 0.55, 0.2, 1}.
        float ch[4] = {def.r, def.g, def.b, 1};
        for (int i = 0; i < 4; ++i) {
            lua_rawgeti(L, -1, i + 1);
            if (lua_isnumber(L, -1)) ch[i] = static_cast<float>(lua_tonumber(L, -1));
            lua_pop(L, 1);
        }
        c = {ch[0], ch[1], ch[2], ch[3]};
    } else if (lua_type(L, -1) == LUA_TSTRING) {
        std::string s = lua_tostring(L, -1);
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length test admits only the two written forms, since sscanf alone would ignore
        // trailing text. "#ff8000" fills three channels and `a` stays 255, giving about {1, 0.5,
        // 0, 1}; nine characters also set alpha.
        int n = s.size() == 7 || s.size() == 9
                    ? std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a)
                    : 0;
        if (n < 3) {
            lua_pop(L, 1);
            throw std::runtime_error(std::string("field '") + key +
                                     "' must be {r, g, b[, a]} or \"#rrggbb\"");
        }
        c = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    } else if (!lua_isnil(L, -1)) {
        lua_pop(L, 1);
        throw std::runtime_error(std::string("field '") + key + "' must be a colour");
    }
    lua_pop(L, 1);
    return c;
}

void NeedTable(lua_State* L, const char* verb) {
    if (!lua_istable(L, 1))
        throw std::runtime_error(std::string(verb) + ": expects a table, e.g. " + verb +
                                 "{x=0, y=0}");
}

// Boxes of one colour share a material, so a scene of many boxes is a couple of draw calls.
class BoxBuilder {
public:
    Object* Build(Scene& scene, const std::string& name, float x, float y, float w, float h,
                  float angle, float z, bool dynamic, Color color) {
        // Each call makes its own object and mesh; only the material is shared. The outline is in
        // local space, so it follows the box as physics moves it.
        Object* o = scene.CreateObject(name);
        o->transform.SetPosition({x, y, z});
        o->transform.SetEulerAngles({0, 0, angle});
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::make_shared<Mesh>(Mesh::Quad(w, h));
        r->sharedMaterial = MaterialFor(color);
        auto* outline = o->AddComponent<LineRenderer>();
        outline->useWorldSpace = false;
        outline->loop = true;
        outline->SetWidth(0.05f);
        outline->SetColor({0.1f, 0.1f, 0.1f, 1});
        const float hx = w / 2, hy = h / 2, oz = -0.25f;
        // Four corners suffice because `loop` draws the closing side. The negative z puts the
        // outline in front of the face for a camera at z = -10, where the `camera` verb makes one.
        // A 2 by 1 box has corners at x = ±1 and y = ±0.5.
        outline->positions = {{-hx, hy, oz}, {-hx, -hy, oz}, {hx, -hy, oz}, {hx, hy, oz}};
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetBodyType(dynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Static);
        o->AddComponent<BoxCollider2D>()->SetSize({w, h});
        return o;
    }

private:
    // Materials are matched on exact channel values, so "#ff0000" and {1, 0, 0} share one. The map
    // holds a reference to each, so a material lives at least as long as the builder, even after
    // its boxes are gone.
    std::shared_ptr<Material> MaterialFor(Color c) {
        auto key = std::make_tuple(c.r, c.g, c.b, c.a);
        auto& m = materials_[key];
        if (!m) m = std::make_shared<Material>(c);
        return m;
    }
    std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> materials_;
};

// Shared body of `box` and `ground`. Every field is read and checked before `Build` runs, so a bad
// argument leaves the scene as it was.
int MakeBox(App& app, BoxBuilder& builder, int& counter, lua_State* L, const char* verb,
            bool ground) {
    NeedTable(L, verb);
    float x = static_cast<float>(Field(L, 1, "x", 0));
    // The defaults fit together: a ground at y = -1 with height 1 has its top at -0.5, exactly
    // where the bottom of a default box at y = 0 lies.
    float y = static_cast<float>(Field(L, 1, "y", ground ? -1 : 0));
    float w = static_cast<float>(Field(L, 1, "w", ground ? 20 : 1));
    float h = static_cast<float>(Field(L, 1, "h", 1));
    float angle = static_cast<float>(Field(L, 1, "angle", 0));
    float z = static_cast<float>(Field(L, 1, "z", 0));
    // Written as a negated "all in range" test so that NaN, which fails every comparison, would be
    // refused as well.
    if (!(w > 0.01f && h > 0.01f && w < 1e5f && h < 1e5f))
        throw std::runtime_error(std::string(verb) + ": w and h must be between 0.01 and 100000");
    // For a ground the `dynamic` field isn't even read; it is static whatever the table says.
    bool dynamic = !ground && BoolField(L, 1, "dynamic", true);
    Color color = ColorField(L, 1, "color",
                             ground ? Color{0.35f, 0.3f, 0.25f, 1} : Color{0.9f, 0.55f, 0.2f, 1});
    // Only a real string is used as the name; anything else gets the verb plus the shared counter.
    // An unnamed box followed by an unnamed ground become "box1" and "ground2", and named ones
    // don't advance the counter. The text is copied into `name` before the pop, since Lua
    // guarantees its pointer only while the value is on the stack.
    lua_getfield(L, 1, "name");
    std::string name = lua_type(L, -1) == LUA_TSTRING
                           ? lua_tostring(L, -1)
                           : std::string(verb) + std::to_string(++counter);
    lua_pop(L, 1);
    builder.Build(*app.scene, name, x, y, w, h, angle, z, dynamic, color);
    lua_pushstring(L, name.c_str());
    return 1;
}

}  // namespace

void RegisterEngineVerbs(App& app) {
    auto builder = std::make_shared<BoxBuilder>();
    auto counter = std::make_shared<int>(0);
    app.lua.Register(
        "box",
        [&app, builder, counter](lua_State* L) {
            return MakeBox(app, *builder, *counter, L, "box", false);
        },
        "box{x=, y=, w=, h=, angle=, z=, dynamic=true, color={r,g,b} or \"#rrggbb\", name=}: adds "
        "an outlined box; returns its name");
    app.lua.Register(
        "ground",
        [&app, builder, counter](lua_State* L) {
            return MakeBox(app, *builder, *counter, L, "ground", true);
        },
        "ground{x=0, y=-1, w=20, h=1, color=, name=}: adds a static box");

    app.lua.Register(
        "camera",
        [&app](lua_State* L) {
            NeedTable(L, "camera");
            Camera* cam = Camera::Main(*app.scene);
            if (!cam) {
                Object* o = app.scene->CreateObject("Main Camera");
                o->tag = "MainCamera";
                o->transform.SetPosition({0, 0, -10});
                cam = o->AddComponent<Camera>();
            }
            Vector3 p = cam->transform().position();
            // Defaults are the camera's present values, so camera{size=8} changes the zoom and
            // leaves the place and projection alone.
            cam->transform().SetPosition({static_cast<float>(Field(L, 1, "x", p.x)),
                                          static_cast<float>(Field(L, 1, "y", p.y)),
                                          static_cast<float>(Field(L, 1, "z", p.z))});
            float size = static_cast<float>(Field(L, 1, "size", cam->orthographicSize));
            if (!(size > 0)) throw std::runtime_error("camera: size must be above 0");
            cam->orthographicSize = size;
            // The field is the opposite of the stored flag, so it is inverted both ways: with no
            // field given, an orthographic camera reads perspective as false and stays
            // orthographic.
            cam->orthographic = !BoolField(L, 1, "perspective", !cam->orthographic);
            cam->backgroundColor = ColorField(L, 1, "background", cam->backgroundColor);
            return 0;
        },
        "camera{x=, y=, z=-10, size=5, perspective=false, background=}: places the main camera "
        "(made if missing)");

    app.lua.Register(
        "pose",
        [&app](lua_State* L) {
            std::string name = luaL_checkstring(L, 1);
            Object* o = app.scene->Find(name);
            if (!o) throw std::runtime_error("pose: no object named '" + name + "'");
            Vector3 p = o->transform.position();
            float a = o->transform.eulerAngles().z;
            lua_pushnumber(L, p.x);
            lua_pushnumber(L, p.y);
            // Angles above 180 are wrapped to the negative side: 350 becomes -10, while 180 itself
            // stays 180.
            lua_pushnumber(L, a > 180 ? a - 360 : a);
            return 3;
        },
        "pose(name): x, y and angle in degrees (-180..180) of the named object");

    app.lua.Register(
        "screenshot",
        [&app](lua_State* L) {
            if (Status s = app.Screenshot(luaL_checkstring(L, 1)); !s)
                throw std::runtime_error(s.error);
            return 0;
        },
        "screenshot(path): writes the last drawn frame as a PNG");

    app.lua.Register(
        "headless",
        [&app](lua_State* L) {
            lua_pushboolean(L, app.options.headless);
            return 1;
        },
        "headless(): true when the game runs without a window");

    app.lua.Register(
        "window",
        [&app](lua_State* L) {
            // The cast gives null when the frontend isn't a window. A plain query then returns
            // nil, but asking for a change is an error, so a script can't believe it resized
            // something.
            auto* w = dynamic_cast<WindowFrontend*>(app.frontend.get());
            if (!w) {
                if (!lua_isnoneornil(L, 1)) throw std::runtime_error("window: there is no window");
                lua_pushnil(L);
                return 1;
            }
            if (!lua_isnoneornil(L, 1)) {
                NeedTable(L, "window");
                WindowPlacement now = w->placement();
                int width = static_cast<int>(Field(L, 1, "width", now.width));
                int height = static_cast<int>(Field(L, 1, "height", now.height));
                if (width < 1 || height < 1)
                    throw std::runtime_error("window: size must be above 0");
                // Sizes are compared with the stored placement, so a table that only names
                // `fullscreen` triggers no resize. The placement is read afresh on the next line,
                // after any resize.
                if (width != now.width || height != now.height) w->SetWindowSize(width, height);
                w->SetFullScreen(BoolField(L, 1, "fullscreen", w->placement().fullScreen));
            }
            // Read again after the changes, so the returned table describes the window as it now
            // reports itself.
            WindowPlacement p = w->placement();
            Vector2 size = w->windowSize();
            lua_createtable(L, 0, 7);
            // The casts to float give all pairs one type, which the braced list needs; the values
            // go to Lua as integers, cut towards zero. A position the placement doesn't hold is
            // reported as 0.
            for (auto [key, value] :
                 {std::pair{"width", size.x}, std::pair{"height", size.y},
                  std::pair{"windowed_width", float(p.width)},
                  std::pair{"windowed_height", float(p.height)},
                  std::pair{"x", float(p.x.value_or(0))}, std::pair{"y", float(p.y.value_or(0))}}) {
                lua_pushinteger(L, static_cast<lua_Integer>(value));
                lua_setfield(L, -2, key);
            }
            lua_pushboolean(L, p.fullScreen);
            lua_setfield(L, -2, "fullscreen");
            return 1;
        },
        "window([{width=, height=, fullscreen=}]): resizes the game window or sets full screen, "
        "then returns {width, height, windowed_width, windowed_height, x, y, fullscreen}; nil "
        "when headless");

    app.lua.Register(
        "picture_info",
        [](lua_State* L) {
            std::string path = luaL_checkstring(L, 1);
            auto img = Png::Load(path);
            if (!img) throw std::runtime_error("picture_info: no picture in " + path);
            // An optional region in pixels from the lower-left corner, like control_rect's.
            int left = 0, bottom = 0, w = img->width(), h = img->height();
            if (lua_istable(L, 2)) {
                auto field = [L](const char* k, int def) {
                    lua_getfield(L, 2, k);
                    int v = lua_isnumber(L, -1) ? static_cast<int>(lua_tonumber(L, -1)) : def;
                    lua_pop(L, 1);
                    return v;
                };
                // The corner is clamped first and the size then limited to what remains: in a
                // picture 100 wide, left=90 and width=50 give w = 10. A corner at or past the far
                // edge gives an empty region with no colours, not an error.
                left = std::clamp(field("left", 0), 0, img->width());
                bottom = std::clamp(field("bottom", 0), 0, img->height());
                w = std::clamp(field("width", img->width() - left), 0, img->width() - left);
                h = std::clamp(field("height", img->height() - bottom), 0, img->height() - bottom);
            }
            std::unordered_map<uint32_t, int> count;
            const auto& px = img->pixels();
            for (int y = bottom; y < bottom + h; ++y) {
                for (int x = left; x < left + w; ++x) {
                    // Four bytes per pixel, row by row. Widening to size_t before multiplying
                    // keeps the index from overflowing int on a very large picture.
                    size_t i = (static_cast<size_t>(y) * img->width() + x) * 4;
                    // Red, green and blue are packed as 0xRRGGBB and the fourth byte is left out,
                    // so pixels differing only in alpha count as one colour.
                    ++count[(uint32_t(px[i]) << 16) | (uint32_t(px[i + 1]) << 8) | px[i + 2]];
                }
            }
            std::vector<std::pair<uint32_t, int>> top(count.begin(), count.end());
            // Commonest first, ties by the smaller colour value. Without the tie rule the hash
            // map's unspecified order would decide which of several equal colours survive the cut
            // to 16.
            std::sort(top.begin(), top.end(), [](auto& a, auto& b) {
                return a.second != b.second ? a.second > b.second : a.first < b.first;
            });
            if (top.size() > 16) top.resize(16);
            lua_createtable(L, 0, 4);
            lua_pushinteger(L, w);
            lua_setfield(L, -2, "width");
            lua_pushinteger(L, h);
            lua_setfield(L, -2, "height");
            // Taken from the full map, so it counts every distinct colour even when `counts` lists
            // only 16.
            lua_pushinteger(L, static_cast<lua_Integer>(count.size()));
            lua_setfield(L, -2, "colors");
            lua_createtable(L, 0, static_cast<int>(top.size()));
            for (auto& [rgb, n] : top) {
                // Room for '#', six hex digits and the terminator; `rgb` never exceeds 24 bits, so
                // the text always fits.
                char key[8];
                std::snprintf(key, sizeof key, "#%06x", rgb);
                lua_pushinteger(L, n);
                lua_setfield(L, -2, key);
            }
            lua_setfield(L, -2, "counts");
            return 1;
        },
        "picture_info(path[, {left, bottom, width, height}]): {width, height, colors = distinct "
        "count, counts = {[\"#rrggbb\"] = pixels} of the 16 commonest}, of the whole picture or "
        "the region (pixels from the lower-left corner)");
}

}  // namespace bw
