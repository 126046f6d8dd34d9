/*
 * Lets scripts save, replace, list, load and delete projects through the same controllers the
 * panels use, so name rules, alerts and feedback are those a player gets. Each verb looks up the
 * live controller when it is called, not when it is registered, so panels may come and go in
 * between. Names pass through SaveHelper::FileNameOf on the way to a path, which makes a script's
 * name and a typed one reach the same file.
 */
#include "game/project/SaveHelperVerbs.h"

#include <lua.hpp>
#include <stdexcept>
#include <string>

#include "engine/platform/Files.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/script/LuaHost.h"
#include "game/project/LoadFileRowUI.h"
#include "game/project/LoadHelper.h"
#include "game/project/ProjectPaths.h"
#include "game/project/ProjectPictures.h"
#include "game/project/SaveHelper.h"

namespace bw {

namespace {

// Throws with the verb's name in the message when there is no panel, so the verbs can use the
// result without a null check. Loader and Folders work the same way.
SaveHelper& Saver(const char* verb) {
    if (!SaveHelper::instance) throw std::runtime_error(std::string(verb) + ": no save panel");
    return *SaveHelper::instance;
}

LoadHelper& Loader(const char* verb) {
    if (!LoadHelper::instance) throw std::runtime_error(std::string(verb) + ": no load panel");
    return *LoadHelper::instance;
}

ProjectPaths& Folders(const char* verb) {
    if (!ProjectPaths::instance)
        throw std::runtime_error(std::string(verb) + ": no project folders");
    return *ProjectPaths::instance;
}

// ok, and what the player was told when it did not save.
int PushOutcome(lua_State* L, const SaveHelper& s) {
    lua_pushboolean(L, s.lastOutcome().empty());
    lua::PushString(L, s.lastOutcome());
    return 2;
}

// Expects the table on top of the stack. Pushing the value moves the table to -2, and lua_setfield
// pops the value, so the table is on top again for the next field.
void SetField(lua_State* L, const char* key, const std::string& v) {
    lua::PushString(L, v);
    lua_setfield(L, -2, key);
}

// A char pointer would pick this overload, because pointer to bool ranks before a conversion to
// std::string. Text must therefore arrive as a std::string.
void SetField(lua_State* L, const char* key, bool v) {
    lua_pushboolean(L, v);
    lua_setfield(L, -2, key);
}

// "a/b.kvb" gives "b.kvb"; a path without a slash comes back whole.
std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The project file a typed name stands for, inside the saves folder.
std::string FileOf(const char* verb, const std::string& name) {
    return Folders(verb).GetFilePath(SaveHelper::FileNameOf(name));
}

}  // namespace

void RegisterSaveVerbs(LuaHost& lua, Scene& /*scene*/) {
    lua.Register(
        "save",
        [](lua_State* L) -> int {
            SaveHelper& s = Saver("save");
            // The name goes through the panel's field because SaveCheck reads it from there. It
            // has to stay there too: when the file exists, confirming the alert runs Overwrite,
            // which reads the field again.
            s.nameInput = lua::String(L, 1);
            s.SaveCheck();
            return PushOutcome(L, s);
        },
        "save(name): saves the world as the save panel does; returns ok and, when not saved, the "
        "feedback or alert text (an existing name asks \"File exists, overwrite?\")");

    lua.Register(
        "overwrite",
        [](lua_State* L) -> int {
            SaveHelper& s = Saver("overwrite");
            s.nameInput = lua::String(L, 1);
            // Overwrite does not look whether the file exists, so a new name is simply written,
            // without a question.
            s.Overwrite();
            return PushOutcome(L, s);
        },
        "overwrite(name): replaces the project of that name with the world; returns ok, why");

    lua.Register(
        "projects",
        [](lua_State* L) -> int {
            LoadHelper& h = Loader("projects");
            // Rebuilt before the rows are read, so the answer reflects this moment and not the
            // last time the panel was opened.
            h.RefreshNow();
            auto rows = h.liveRows();
            lua_createtable(L, static_cast<int>(rows.size()), 0);
            for (size_t i = 0; i < rows.size(); ++i) {
                const LoadFileRowUI& r = *rows[i];
                lua_createtable(L, 0, 9);
                SetField(L, "name", r.fileName);
                SetField(L, "file", BaseName(r.file));
                SetField(L, "path", r.file);
                SetField(L, "date", r.lastUpdateText);
                SetField(L, "picture", r.previewImage != nullptr);
                // Without a picture, width and height are left out, so a script reads them as nil.
                if (r.previewImage) {
                    lua_pushinteger(L, r.previewImage->width());
                    lua_setfield(L, -2, "width");
                    lua_pushinteger(L, r.previewImage->height());
                    lua_setfield(L, -2, "height");
                }
                SetField(L, "openable", r.openable());
                SetField(L, "shareable", r.shareable);
                SetField(L, "shared", r.alreadySharedObj && r.alreadySharedObj->activeSelf());
                if (!r.openable()) SetField(L, "error", r.decodeError);
                // Lua arrays start at 1, so rows[0] becomes entry 1. The call pops the row's table
                // and leaves the list on top for the next round.
                lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
            }
            return 1;
        },
        "projects(): rebuilds the load panel's list at once; rows {name, file, path, date, "
        "picture, width, height, openable, shareable, shared, error}");

    lua.Register(
        "load_project",
        [](lua_State* L) -> int {
            std::string err =
                Loader("load_project").Load(FileOf("load_project", lua::String(L, 1)));
            // An empty text from Load means success; the script gets that as true and the text as
            // the second result.
            lua_pushboolean(L, err.empty());
            lua::PushString(L, err);
            return 2;
        },
        "load_project(name): loads a saved project as its row's Load does (restored 0.25 s later); "
        "returns ok and, when it cannot be opened, why");

    lua.Register(
        "delete",
        [](lua_State* L) -> int {
            std::string name = lua::String(L, 1);
            std::string file = FileOf("delete", name);
            // Checked first, so no question appears for a project that is not there.
            if (!Files::Exists(file)) {
                lua_pushboolean(L, false);
                return 1;
            }
            Loader("delete").DeleteRequest(
                file, Folders("delete").GetImagePath(SaveHelper::FileNameOf(name)));
            // True says that the request was passed on; the project goes only once the alert is
            // confirmed.
            lua_pushboolean(L, true);
            return 1;
        },
        "delete(name): asks \"Delete '<name>'? ...\" as a row's Delete does (answer with "
        "alert_confirm or alert_cancel); false when there is no such project");
}

}  // namespace bw
