/*
 * Registers the script functions that report on tutorials and examples and start them. The
 * reporting ones build a JSON value from the live objects and push it as the result; the starting
 * ones look a record up by name and pass it to the overlay or the examples window. Problems are
 * thrown as runtime errors that say what was not found or why a load failed. The objects are
 * looked up at the call, so registration may come before the scene is built.
 */
#include <lua.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/script/LuaHost.h"
#include "game/tutorials/ExamplesHelperUI.h"
#include "game/tutorials/TutorialController.h"
#include "game/tutorials/TutorialsScene.h"
#include "game/tutorials/TutorialsUI.h"

namespace bw {

namespace {

nlohmann::json RectJson(const ControlRect& r) {
    return {{"left", r.min.x}, {"bottom", r.min.y}, {"width", r.size.x}, {"height", r.size.y}};
}

// Throws rather than returning null, so the callers can use the list directly.
TutorialController& Controller() {
    if (!TutorialController::instance) throw std::runtime_error("no tutorials in this scene");
    return *TutorialController::instance;
}

}  // namespace

void RegisterTutorialVerbs(LuaHost& lua) {
    lua.Register(
        "tutorial",
        [](lua_State* L) {
            TutorialsUI* ui = TutorialsUI::instance;
            // A hidden overlay counts as no tutorial even though the object exists. The pushed nil
            // is one result, hence the 1.
            if (!ui || !ui->overlayShown || !ui->tutorial) {
                lua_pushnil(L);
                return 1;
            }
            Vector2 screen = Input::screenSize();
            // After the last step the overlay keeps its tutorial and a step index equal to the
            // count, so a tutorial of three steps reports step 4 of 3, with finished true, until
            // it is closed.
            nlohmann::json out = {{"name", ui->tutorial->TutorialName},
                                  {"step", ui->step + 1},
                                  {"steps", ui->tutorial->TutorialSteps.size()},
                                  {"finished", !ui->tutorialStep.has_value()},
                                  {"heading", ui->instructionsText},
                                  {"text", ui->midText},
                                  {"target", ui->targetName},
                                  {"waiting_for", ui->waitingFor()},
                                  {"confirm", ui->ConfirmButton && ui->ConfirmButton->activeSelf()},
                                  {"next", ui->nextTutorial ? ui->nextTutorial->TutorialName : ""},
                                  {"blocked", ui->ClearBlock},
                                  {"darkened", ui->darkenObj},
                                  {"listeners", ui->listeners()},
                                  {"faded", ui->textsFadedIn()}};
            // The boxes keep their last place when the darkening stops, so the hole is left out
            // then.
            if (ui->darkenObj) out["hole"] = RectJson(ui->hole(screen));
            lua::PushJson(L, out.dump());
            return 1;
        },
        "tutorial() -> {name, step, steps, finished, heading, text, target, waiting_for, confirm, "
        "next, blocked, darkened, listeners, faded, hole = {left, bottom, width, height}} or nil: "
        "the running tutorial (step counts from 1; hole in screen pixels while darkened)");
    lua.Register(
        "tutorials",
        [](lua_State* L) {
            // Starting as an array makes an empty list come out as [] rather than null.
            nlohmann::json out = nlohmann::json::array();
            for (const Tutorial& t : Controller().Tutorials)
                out.push_back({{"name", t.TutorialName},
                               {"steps", t.TutorialSteps.size()},
                               {"file", t.TutorialFile}});
            lua::PushJson(L, out.dump());
            return 1;
        },
        "tutorials() -> {{name, steps, file}, ...}: the shipped tutorials in order");
    lua.Register(
        "start_tutorial",
        [](lua_State* L) {
            std::string name = lua::String(L, 1);
            const Tutorial* t = Controller().Find(name);
            if (!t) throw std::runtime_error("start_tutorial: no tutorial \"" + name + "\"");
            if (!TutorialsUI::instance) throw std::runtime_error("no tutorial overlay");
            // A copy, so the load does not depend on the controller's list staying unchanged while
            // the overlay works through it.
            Tutorial copy = *t;
            // An empty string means success; otherwise it is the reason, and it goes into the
            // error.
            if (std::string why = TutorialsUI::instance->LoadTutorial(copy); !why.empty())
                throw std::runtime_error("start_tutorial: " + why);
            return 0;
        },
        "start_tutorial(name): starts that tutorial from its first step, as its help row does");
    lua.Register(
        "examples",
        [](lua_State* L) {
            nlohmann::json out = nlohmann::json::array();
            // Without an examples window the result is an empty list, where tutorials() throws for
            // want of its controller.
            if (auto* h = ExamplesHelperUI::instance)
                for (const ExampleReference& e : h->Examples)
                    out.push_back({{"title", e.ExampleTitle},
                                   {"description", e.ExampleDescription},
                                   {"file", e.FileName}});
            lua::PushJson(L, out.dump());
            return 1;
        },
        "examples() -> {{title, description, file}, ...}: the shipped examples in order");
    lua.Register(
        "load_example",
        [](lua_State* L) {
            std::string name = lua::String(L, 1);
            auto* h = ExamplesHelperUI::instance;
            // A missing window and an unknown name give the same error.
            const ExampleReference* e = h ? h->Find(name) : nullptr;
            if (!e) throw std::runtime_error("load_example: no example \"" + name + "\"");
            ExampleReference copy = *e;
            if (std::string why = h->LoadExample(copy); !why.empty())
                throw std::runtime_error("load_example: " + why);
            return 0;
        },
        "load_example(title or file): loads that example as its row does (the world is "
        "restored a quarter second later)");
}

}  // namespace bw
