#pragma once
#include <string>
#include <vector>

#include "game/editor/ToolMode.h"

namespace bw {

class ToolHandler;
class ToolUI;

/// One sub-choice of a tool on the bar (the draw tool's polygon, the rope tool's chain).
struct ToolChoice {
    /// Name of the choice's button object, and the caption it shows.
    const char* objectName;
    const char* label;
    /// Its name in `tool(name, choice)`.
    const char* luaName;
    /// What choosing it sets on the bar (the mode, the rope kind or the joint kind).
    void (*choose)(ToolUI&);
    /// What it does, for the pointer's tooltip (null: none).
    const char* tooltip = nullptr;
};

/// A world setting of the editor the bar always offers as a row of choices (how a held part
/// meets the others, how it may turn).
struct ToolSettingRow {
    /// Name of the group's object on the bar.
    const char* objectName;
    std::vector<ToolChoice> choices;
    /// The place of the world's current value among `choices`.
    int (*current)();
    /// What the setting is, for the tooltip of the bar button that opens its choices.
    const char* tooltip = nullptr;
};

/// One tool mode: how the bar, the console and the log show it and which handler runs it. A
/// tool without a bar button (`objectName` null) is entered another way: a sub-choice of another
/// tool, or a press on a part that hands the pointer over for the rest of the press.
struct ToolRow {
    ToolMode mode;
    /// The mode's name in the console and the log ("MoveCamera").
    const char* name;
    /// The bar button's object name, caption and tooltip (null name: no button).
    const char* objectName = nullptr;
    const char* label = nullptr;
    const char* tooltip = nullptr;
    /// The key that picks the tool from the keyboard, as the tooltip names it (null: none).
    const char* key = nullptr;
    /// Names the console knows it by (lower case), the first being the usual one; a part's
    /// `PressTarget::PressTool` names a tool this way too.
    std::vector<std::string> luaNames = {};
    /// The tab of sub-choices under the button (empty: none).
    const char* tabName = nullptr;
    std::vector<ToolChoice> choices = {};
    /// The mode comes from the sub-choice alone; otherwise the button selects `mode` first.
    bool choiceSetsMode = false;
    /// Entered by a press on a part: the pointer goes back to the move tool at the release.
    bool endsWithPress = false;
    /// Runs the tool; null: the plain behaviour (place on empty space, hold what is hit).
    ToolHandler* handler = nullptr;
    /// The bar shows the button; false while what the tool makes is not built (the console
    /// still knows the tool).
    bool shown = true;
};

/// Every tool, bar buttons in bar order.
const std::vector<ToolRow>& ToolRows();
/// The editor's world settings on the bar, in bar order (collide mode, grab mode).
const std::vector<ToolSettingRow>& ToolSettingRows();
/// The row of a mode, or null when the mode has none yet.
const ToolRow* ToolRowOf(ToolMode m);
/// The row behind bar button `button` (0 = leftmost), or null.
const ToolRow* ToolButtonRow(int button);
/// How many tools have a bar button.
int ToolButtonCount();
/// The row the console name (any case) or a press target's tool name stands for, or null.
const ToolRow* ToolRowNamed(const std::string& name);
/// The bar button index of a row, or -1.
int ToolButtonOf(const ToolRow& row);
/// The handler of a mode (the plain one when the row names none).
ToolHandler& ToolHandlerOf(ToolMode m);

}  // namespace bw
