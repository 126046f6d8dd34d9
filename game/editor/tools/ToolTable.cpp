/*
 * Keeps the table that ties each tool mode to its bar button, names, option choices and handler,
 * and a second table for the collide and grab settings. Both are built at the first request and
 * then stay unchanged, so pointers to their rows stay good while the program runs. The lookups
 * walk the tool table in order, by mode, by name or by button place. Choices act through small
 * functions that set a field of the ToolUI or call the WorldController, and ToolHandlerOf turns a
 * mode into the object that handles its presses.
 */
#include "game/editor/tools/ToolTable.h"

#include <algorithm>
#include <cctype>

#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/editor/ToolUI.h"
#include "game/editor/tools/ConnectTorqueTool.h"
#include "game/editor/tools/DrawJointTool.h"
#include "game/editor/tools/DrawRopeTool.h"
#include "game/editor/tools/DrawShapeTool.h"
#include "game/editor/tools/EraseTool.h"
#include "game/editor/tools/MoveTool.h"
#include "game/editor/tools/PaintTool.h"

namespace bw {

namespace {

// The rows keep the addresses of these handlers, so they live as long as the program.
MoveTool gMove;
EraseTool gErase;
PaintTool gPaint;
// The three shape tools share one class and differ only in the controller field they read.
DrawShapeTool gPolygon{&PrefabController::DrawPolygonPrefab};
DrawShapeTool gSquare{&PrefabController::DrawSquarePrefab};
DrawShapeTool gCircle{&PrefabController::DrawCirclePrefab};
DrawRopeTool gRope;
DrawJointTool gJoint;
ConnectTorqueTool gTorque;
// Stands in for a missing handler. The base class defaults take no press, so the editor does its
// own placing and holding.
ToolHandler gPlain;

// The value is a template argument, so a choice can name a plain function such as
// &Mode<ToolMode::DrawCircle> with nothing to capture.
template <ToolMode M>
void Mode(ToolUI& ui) {
    ui.toolMode = M;
}
template <RopeType R>
void Rope(ToolUI& ui) {
    ui.ropeType = R;
}
template <NewJointType J>
void Joint(ToolUI& ui) {
    ui.jointType = J;
}

// Bar buttons in bar order; their place on the bar is the tool's index in the console and the
// bar's radio values.
std::vector<ToolRow> MakeRows() {
    std::vector<ToolRow> rows;
    rows.push_back({.mode = ToolMode::MoveCamera,
                    .name = "MoveCamera",
                    .objectName = "Move Tool",
                    .label = "Move",
                    .tooltip = "Drag the view or a part; tap a part for its settings (1)",
                    .key = "1",
                    .luaNames = {"move", "movecamera"},
                    .handler = &gMove});
    rows.push_back({.mode = ToolMode::Erase,
                    .name = "Erase",
                    .objectName = "Erase Tool",
                    .label = "Erase",
                    .tooltip = "Remove the parts and ropes you touch (2)",
                    .key = "2",
                    .luaNames = {"erase"},
                    .handler = &gErase});
    // Its choices change the mode itself: Circle sets DrawCircle, which has its own row and
    // handler further down. The handler here serves polygons only.
    rows.push_back(
        {.mode = ToolMode::DrawPolygon,
         .name = "DrawPolygon",
         .objectName = "Draw Tool",
         .label = "Draw",
         .tooltip = "Draw a shape on empty space (3)",
         .key = "3",
         .luaNames = {"draw"},
         .tabName = "Draw Options",
         .choices = {{"Draw Polygon", "Polygon", "polygon", &Mode<ToolMode::DrawPolygon>},
                     {"Draw Rectangle", "Rectangle", "rectangle", &Mode<ToolMode::DrawSquare>},
                     {"Draw Circle", "Circle", "circle", &Mode<ToolMode::DrawCircle>}},
         .choiceSetsMode = true,
         .handler = &gPolygon});
    // These choices set only ropeType and the mode stays DrawRope; the tool reads the kind when it
    // ties the first knot, so a later change leaves a begun rope as it is.
    rows.push_back({.mode = ToolMode::DrawRope,
                    .name = "DrawRope",
                    .objectName = "Rope Tool",
                    .label = "Rope",
                    .tooltip = "Tie a rope from one part to another (4)",
                    .key = "4",
                    .luaNames = {"rope", "drawrope"},
                    .tabName = "Rope Options",
                    .choices = {{"Rope Kind", "Rope", "rope", &Rope<RopeType::Rope>},
                                {"Chain Kind", "Chain", "chain", &Rope<RopeType::Chain>},
                                {"Elastic Kind", "Elastic", "elastic", &Rope<RopeType::Elastic>},
                                {"Bar Kind", "Bar", "bar", &Rope<RopeType::Bar>},
                                {"Spring Kind", "Spring", "spring", &Rope<RopeType::Spring>}},
                    .handler = &gRope});
    // Not shown, yet its objectName still counts: it takes button index 4, which puts Paint at 5
    // and Joint at 6. It names no handler and so gets gPlain.
    rows.push_back({.mode = ToolMode::Select,
                    .name = "Select",
                    .objectName = "Select Tool",
                    .label = "Select",
                    .tooltip = "Pick parts without moving the view",
                    .luaNames = {"select"},
                    .shown = false});
    rows.push_back({.mode = ToolMode::Paint,
                    .name = "Paint",
                    .objectName = "Paint Tool",
                    .label = "Paint",
                    .tooltip = "Paint the parts you touch (5)",
                    .key = "5",
                    .luaNames = {"paint"},
                    .handler = &gPaint});
    rows.push_back({.mode = ToolMode::DrawJoint,
                    .name = "DrawJoint",
                    .objectName = "Joint Tool",
                    .label = "Joint",
                    .tooltip = "Join the parts under the pointer (6)",
                    .key = "6",
                    .luaNames = {"joint", "drawjoint"},
                    .tabName = "Joint Options",
                    .choices = {{"Screw Joint", "Screw", "screw", &Joint<NewJointType::Screw>},
                                {"Wheel Joint", "Wheel", "wheel", &Joint<NewJointType::Wheel>},
                                {"Centered Wheel Joint", "Centered Wheel", "centered wheel",
                                 &Joint<NewJointType::CenteredWheel>}},
                    .handler = &gJoint});
    // The last row with an objectName, at index 7, which makes the button count 8.
    rows.push_back({.mode = ToolMode::Explode,
                    .name = "Explode",
                    .objectName = "Explode Tool",
                    .label = "Explode",
                    .tooltip = "Explode",
                    .luaNames = {"explode"},
                    .shown = false});
    // Modes without a button of their own.
    rows.push_back({.mode = ToolMode::DrawSquare, .name = "DrawSquare", .handler = &gSquare});
    // The square and circle rows list no luaNames, so ToolRowNamed does not find them; the choices
    // of the Draw row lead to their modes.
    rows.push_back({.mode = ToolMode::DrawCircle, .name = "DrawCircle", .handler = &gCircle});
    // Has a name but no button: ToolRowNamed finds it under "torque", while ToolButtonOf gives -1.
    rows.push_back({.mode = ToolMode::ConnectTorque,
                    .name = "ConnectTorque",
                    .luaNames = {"torque"},
                    .endsWithPress = true,
                    .handler = &gTorque});
    return rows;
}

// C is the place of the choice in its row, from 0 to 2. Without a world the choice does nothing.
template <int C>
void Collide(ToolUI&) {
    if (auto* w = WorldController::instance) w->SetCollideMode(C);
}
template <int G>
void Grab(ToolUI&) {
    if (auto* w = WorldController::instance) w->SetGrabMode(G);
}

// Field is a pointer to a member of the world, so one function serves both settings; the cast
// takes an enum or a number alike. Without a world it reports 0, the first choice.
template <auto Field>
int Current() {
    auto* w = WorldController::instance;
    return w ? static_cast<int>(w->*Field) : 0;
}

std::vector<ToolSettingRow> MakeSettingRows() {
    std::vector<ToolSettingRow> rows;
    // The numbers follow the order of the entries: Push 0, Overlap 1, Fixed 2. Current reports the
    // mode as a plain number too, so keep order and numbers in step when adding a choice.
    rows.push_back(
        {"Collide Mode",
         {{"Collide Push", "Push", "push", &Collide<0>, "A held part pushes the parts it meets"},
          {"Collide Overlap", "Overlap", "overlap", &Collide<1>,
           "A held part passes through the others, so you can place a wheel over a beam"},
          {"Collide Fixed", "Fixed", "fixed", &Collide<2>,
           "Parts you let go stay where you leave them"}},
         &Current<&WorldController::collideMode>,
         "How a held part meets the others: Push, Overlap or Fixed"});
    rows.push_back({"Grab Mode",
                    {{"Grab Free", "Free", "free", &Grab<0>, "A held part moves and turns freely"},
                     {"Grab No Rotation", "No Rotation", "no rotation", &Grab<1>,
                      "A held part moves without turning"},
                     {"Grab Only Rotation", "Only Rotation", "only rotation", &Grab<2>,
                      "A held part turns about its place without moving"}},
                    &Current<&WorldController::GrabMode>,
                    "How a held part may move: Free, No Rotation or Only Rotation"});
    return rows;
}

// Works on its own copy of the text. The lambda takes unsigned char because tolower is undefined
// for negative values, which a plain char may hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// Returns the same vector at each call; ToolButtonOf compares row addresses and the lookups return
// pointers into it, so a fresh copy would break both.
const std::vector<ToolRow>& ToolRows() {
    static const std::vector<ToolRow> rows = MakeRows();
    return rows;
}

const std::vector<ToolSettingRow>& ToolSettingRows() {
    static const std::vector<ToolSettingRow> rows = MakeSettingRows();
    return rows;
}

// The first row with the mode wins, so a mode should have one row; null when there is none.
const ToolRow* ToolRowOf(ToolMode m) {
    for (const ToolRow& r : ToolRows())
        if (r.mode == m) return &r;
    return nullptr;
}

// Finds the row at a button place, counting the rows that are not shown as well: 0 is Move, 4 is
// Select, and 8 or more gives null, as a negative number does.
const ToolRow* ToolButtonRow(int button) {
    if (button < 0) return nullptr;
    int k = 0;
    // The && stops before k++ on a row without an objectName, so such rows use up no place.
    for (const ToolRow& r : ToolRows())
        if (r.objectName && k++ == button) return &r;
    return nullptr;
}

int ToolButtonCount() {
    const auto& rows = ToolRows();
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const ToolRow& r) { return r.objectName; }));
}

// Matches the whole name in any letter case: "MoveCamera" finds the first row, "Move Tool" finds
// none. Only the argument is lowered, so luaNames in the table must be written in lowercase.
const ToolRow* ToolRowNamed(const std::string& name) {
    std::string n = Lower(name);
    for (const ToolRow& r : ToolRows())
        if (std::find(r.luaNames.begin(), r.luaNames.end(), n) != r.luaNames.end()) return &r;
    return nullptr;
}

// The reverse of ToolButtonRow: the Paint row gives 5. Rows are told apart by address, so a copy
// of a row gives -1, as does a row without an objectName.
int ToolButtonOf(const ToolRow& row) {
    int k = 0;
    for (const ToolRow& r : ToolRows()) {
        if (&r == &row) return r.objectName ? k : -1;
        if (r.objectName) ++k;
    }
    return -1;
}

// A mode without a row, or a row without a handler such as Explode, gets gPlain, so callers have
// no null to test for.
ToolHandler& ToolHandlerOf(ToolMode m) {
    const ToolRow* r = ToolRowOf(m);
    return r && r->handler ? *r->handler : gPlain;
}

// An unknown mode gives empty text rather than null.
const char* ToolModeName(ToolMode m) {
    const ToolRow* r = ToolRowOf(m);
    return r ? r->name : "";
}

}  // namespace bw
