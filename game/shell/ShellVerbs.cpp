/*
 * Gives Lua scripts verbs that read and drive the game's interface. Verbs that name a control
 * share one lookup, which picks a visible object by name from the front-most window, and then act
 * on whichever button or label component it carries. The alert and language verbs instead go
 * through the current `AlertConfirm` and `PhraseCollector` instances, fetched anew at each call,
 * so they follow whichever one exists then. Requests that cannot be met, such as a name nobody has
 * or an answer to the wrong kind of alert, are thrown as `std::runtime_error`.
 */
#include "game/shell/ShellVerbs.h"

#include <lua.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "game/shell/ActionButton.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/ControlView.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/RadioButton.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/SlidingWindowView.h"
#include "game/shell/TextLabel.h"
#include "game/shell/ToggleButton.h"
#include "game/shell/TranslateText.h"
#include "game/shell/UIButton.h"

namespace bw {

namespace {

// These are the same four component types that `Press` handles. A type added here but not there
// would be found by `press(name)` and then silently do nothing.
bool Pressable(const Object& o) {
    return o.GetComponent<UIButton>() || o.GetComponent<RadioButton>() ||
           o.GetComponent<ToggleButton>() || o.GetComponent<ActionButton>();
}

// An object waiting to be destroyed counts as gone, even while it is still active.
bool Visible(const Object& o) { return o.activeInHierarchy() && !o.destroyPending(); }

// "Name" or "Parent/Name", so that two windows' "Cancel" buttons can be told apart.
bool Matches(const Object& o, const std::string& what) {
    // The whole string is tried first, so an object whose own name contains a slash can still be
    // found.
    if (o.name == what) return true;
    // Splitting at the last slash walks the path from the object upwards: for "A/B/C" the object
    // must be "C", its direct parent "B" and that one's parent "A". No level may be skipped, but
    // "A" itself may sit at any depth.
    auto slash = what.rfind('/');
    if (slash == std::string::npos || !o.parent()) return false;
    return o.name == what.substr(slash + 1) && Matches(*o.parent(), what.substr(0, slash));
}

// The nearest view decides, starting with the object itself; a control outside every window gets
// 0.
int WindowOrder(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (auto* v = p->GetComponent<SlidingWindowView>()) return v->guiOrder;
    return 0;
}

// The visible control of that name in the front-most window.
Object* FindControl(Scene& scene, const std::string& name, bool pressable) {
    // Stays null when nothing matches; the callers turn that into an error that names the control.
    Object* best = nullptr;
    for (Object* o : scene.objects()) {
        if (!Visible(*o) || !Matches(*o, name)) continue;
        if (pressable && !Pressable(*o)) continue;
        // With `>=` a tie goes to the later object in the scene's list: for matches with orders 0,
        // 5 and 5 the third one is taken.
        if (!best || WindowOrder(*o) >= WindowOrder(*best)) best = o;
    }
    return best;
}

// The first component found takes the press, in the same order as in `Caption`, so an object with
// two kinds of button is read and pressed as the same kind.
void Press(Object& o) {
    if (auto* b = o.GetComponent<UIButton>()) return b->Click();
    if (auto* r = o.GetComponent<RadioButton>()) return r->ClickButton();
    if (auto* t = o.GetComponent<ToggleButton>()) return t->Toggle();
    if (auto* a = o.GetComponent<ActionButton>()) return a->DoAction();
}

// Buttons store their English caption, so it is translated here. A label's text is returned as it
// stands, because it already holds what is shown.
std::string Caption(const Object& o) {
    if (auto* b = o.GetComponent<UIButton>()) return PhraseCollector::Localize(b->text);
    if (auto* r = o.GetComponent<RadioButton>()) return PhraseCollector::Localize(r->buttonText);
    if (auto* t = o.GetComponent<ToggleButton>()) return PhraseCollector::Localize(t->text);
    if (auto* a = o.GetComponent<ActionButton>()) return PhraseCollector::Localize(a->buttonText);
    if (auto* l = o.GetComponent<TextLabel>()) return l->text;
    throw std::runtime_error("caption: \"" + o.name + "\" has no text");
}

// `verb` only goes into the error text, so a script sees which call failed.
AlertConfirm& ShowingAlert(const char* verb) {
    AlertConfirm* a = AlertConfirm::instance;
    if (!a || !a->showing()) throw std::runtime_error(std::string(verb) + ": no alert is showing");
    return *a;
}

// Leaves one new table on top of the stack as the verb's result. Lua lists start at 1, so
// `names[0]` is stored at index 1.
void PushNames(lua_State* L, const std::vector<std::string>& names) {
    lua_createtable(L, static_cast<int>(names.size()), 0);
    for (size_t i = 0; i < names.size(); ++i) {
        lua::PushString(L, names[i]);
        // The table is at -2 because the string lies on top of it; storing the string also pops
        // it.
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
}

// A Lua function kept for an alert's answer; released with the alert's action.
class LuaCallback {
public:
    // Takes over `ref`, which must come from `luaL_ref` on the registry of `L`.
    LuaCallback(lua_State* L, int ref) : L_(L), ref_(ref) {}
    // A copy would release the same registry slot a second time, by when it might hold another
    // value.
    LuaCallback(const LuaCallback&) = delete;
    LuaCallback& operator=(const LuaCallback&) = delete;
    // The Lua state must still be open here, so an action holding a callback has to go before the
    // state is closed.
    ~LuaCallback() { luaL_unref(L_, LUA_REGISTRYINDEX, ref_); }
    /// Protected: a press in the window calls this outside any script, so an error is a log line.
    void Call() const {
        // `lua_pcall` removes the function again and leaves one error value only on failure, so
        // the stack ends at the height it had on both paths.
        lua_rawgeti(L_, LUA_REGISTRYINDEX, ref_);
        if (lua_pcall(L_, 0, 0, 0) != LUA_OK) {
            // Null when the error value is neither a string nor a number, for example after
            // `error({})`.
            const char* err = lua_tostring(L_, -1);
            Log::Line(std::string("Alert action failed: ") + (err ? err : "error"));
            lua_pop(L_, 1);
        }
    }

private:
    lua_State* L_;
    int ref_;
};

}  // namespace

// The verbs keep a bare pointer to `scene`, so it must outlive every call made to them.
void RegisterShellVerbs(LuaHost& lua, Scene& scene) {
    Scene* s = &scene;
    lua.Register(
        "windows",
        [s](lua_State* L) -> int {
            // `SlidingWindowView::OnGUI` draws nothing without visible controls either, so an
            // empty frame is not reported as a window.
            std::vector<std::string> names;
            for (SlidingWindow* w : s->FindAll<SlidingWindow>())
                if (Visible(*w->object()) && HasVisibleControls(*w->object()))
                    names.push_back(w->object()->name);
            PushNames(L, names);
            return 1;
        },
        "windows(): names of the windows on screen (shown and with something to show)");

    lua.Register(
        "buttons",
        [s](lua_State* L) -> int {
            // Names can repeat when two windows have a button of the same name; `press` tells such
            // buttons apart by their parent's name.
            std::vector<std::string> names;
            for (Object* o : s->objects())
                if (Visible(*o) && Pressable(*o)) names.push_back(o->name);
            PushNames(L, names);
            return 1;
        },
        "buttons(): names of the buttons that can be pressed now");

    lua.Register(
        "press",
        [s](lua_State* L) -> int {
            std::string name = lua::String(L, 1);
            // Asking for pressable objects only keeps a label or window of the same name from
            // being picked instead of the button.
            Object* o = FindControl(*s, name, true);
            if (!o) throw std::runtime_error("press: no visible button named \"" + name + "\"");
            Press(*o);
            return 0;
        },
        "press(name): presses the visible button with that name (or \"Window/Name\")");

    lua.Register(
        "caption",
        [s](lua_State* L) -> int {
            std::string name = lua::String(L, 1);
            // Labels have captions too, so the search is not limited to buttons.
            Object* o = FindControl(*s, name, false);
            if (!o) throw std::runtime_error("caption: no visible control named \"" + name + "\"");
            lua::PushString(L, Caption(*o));
            return 1;
        },
        "caption(name): the text a visible control shows, in the current language");

    lua.Register(
        "alert",
        [](lua_State* L) -> int {
            AlertConfirm* a = AlertConfirm::instance;
            // No alert is an ordinary answer here, not an error, so a script can poll for one.
            if (!a || !a->showing()) {
                lua_pushnil(L);
                return 1;
            }
            lua_createtable(L, 0, 4);
            lua::PushString(L, a->alertType == AlertType::Choose ? "Choose" : "Acknowledge");
            lua_setfield(L, -2, "type");
            // The label holds the text as shown; without a label the untranslated message stands
            // in.
            lua::PushString(L, a->msgText ? a->msgText->text : a->message);
            lua_setfield(L, -2, "message");
            lua::PushString(L, a->message);
            lua_setfield(L, -2, "key");
            lua::PushString(L, a->actionURL);
            lua_setfield(L, -2, "url");
            return 1;
        },
        "alert(): nil, or {type=\"Choose\"|\"Acknowledge\", message=shown text, key=English text, "
        "url=}");

    // The callback is kept on the host's own state, since the `L` of a call may be a coroutine
    // that is collected before the player answers the alert.
    lua_State* mainL = lua.L();
    lua.Register(
        "alert_show",
        [mainL](lua_State* L) -> int {
            std::string type = lua::String(L, 1);
            std::string msg = lua::String(L, 2);
            // Checked before the alert is touched, so a wrong type leaves the one now showing as
            // it was.
            if (type != "Choose" && type != "Acknowledge")
                throw std::runtime_error(
                    "alert_show: type must be \"Choose\" or \"Acknowledge\", not \"" + type + "\"");
            AlertConfirm* a = AlertConfirm::instance;
            if (!a) throw std::runtime_error("alert_show: the scene has no alert");
            std::function<void()> action;
            // Anything but a function as third argument, nil included, leaves `action` empty.
            if (lua_isfunction(L, 3)) {
                // The copy is what moves to `mainL`, where `luaL_ref` pops it, so both stacks end
                // balanced. If `L` is `mainL` itself, the move does nothing and `luaL_ref` still
                // takes the copy.
                lua_pushvalue(L, 3);
                lua_xmove(L, mainL, 1);
                // `std::function` needs a copyable target and `LuaCallback` is not one, so the
                // copies share it; the last to go releases the Lua function.
                auto cb = std::make_shared<LuaCallback>(mainL, luaL_ref(mainL, LUA_REGISTRYINDEX));
                action = [cb] { cb->Call(); };
            }
            a->Setup(type == "Choose" ? AlertType::Choose : AlertType::Acknowledge, msg,
                     std::move(action));
            return 0;
        },
        "alert_show(type, message[, fn]): opens the alert; fn runs when it is confirmed or "
        "acknowledged");

    // Makes the three answer verbs from one body. The alert's type is checked first, so
    // `alert_ack` on a choice throws instead of closing it unanswered.
    auto answer = [](const char* verb, AlertType needs, void (AlertConfirm::*press)()) {
        return [verb, needs, press](lua_State*) -> int {
            AlertConfirm& a = ShowingAlert(verb);
            if (a.alertType != needs)
                throw std::runtime_error(std::string(verb) + ": the alert showing is not a " +
                                         (needs == AlertType::Choose ? "choice" : "notice"));
            (a.*press)();
            return 0;
        };
    };
    lua.Register("alert_confirm",
                 answer("alert_confirm", AlertType::Choose, &AlertConfirm::Confirm),
                 "alert_confirm(): presses the confirm button of the alert showing");
    lua.Register("alert_cancel", answer("alert_cancel", AlertType::Choose, &AlertConfirm::Cancel),
                 "alert_cancel(): presses the cancel button of the alert showing");
    lua.Register("alert_ack",
                 answer("alert_ack", AlertType::Acknowledge, &AlertConfirm::Acknowledge),
                 "alert_ack(): presses the acknowledge button of the alert showing");

    lua.Register(
        "language",
        [s](lua_State* L) -> int {
            if (!lua_isnoneornil(L, 1)) {
                std::string code = lua::String(L, 1);
                if (code.empty()) throw std::runtime_error("language: code must not be empty");
                // The order matters: the setting is stored, then the collector refreshes its code,
                // and the labels are redone last. Buttons need no such step, as their English
                // captions are translated when drawn.
                Settings::SetString("language", code);
                if (auto* pc = PhraseCollector::instance) pc->RefreshLanguageCode();
                for (TranslateText* t : s->FindAll<TranslateText>()) t->RefreshLocalization();
            }
            auto* pc = PhraseCollector::instance;
            // Without a collector the stored setting is reported.
            lua::PushString(L, pc ? pc->language_code : Settings::GetString("language"));
            return 1;
        },
        "language([code]): switches the interface language (\"en\", \"ru\", ...); returns the "
        "current code");

    lua.Register(
        "untranslated",
        [](lua_State* L) -> int {
            auto* pc = PhraseCollector::instance;
            // Gives `list` something to refer to when there is no collector, so the script gets an
            // empty table, not nil.
            const std::vector<std::string> none;
            const auto& list = pc ? pc->untranslated : none;
            lua_createtable(L, static_cast<int>(list.size()), 0);
            for (size_t i = 0; i < list.size(); ++i) {
                lua::PushString(L, list[i]);
                lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
            }
            return 1;
        },
        "untranslated(): the phrases shown in Russian so far that the phrase table has no "
        "Russian for, in the order first met");
}

}  // namespace bw
