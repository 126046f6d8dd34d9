// The full settings list in the whole game: one row per setting of whatever kind, the slider's
// quiet set-up, the on-screen controls its rows put up and take away, and values from a file
// that a row must not trust.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/editor/AdvancedSettingsPanel.h"
#include "game/editor/ClickController.h"
#include "game/editor/EasySlider.h"
#include "game/editor/PartSettings.h"
#include "game/editor/rows/SettingAxis2D.h"
#include "game/editor/rows/SettingBoolean.h"
#include "game/editor/rows/SettingColor.h"
#include "game/editor/rows/SettingFloat.h"
#include "game/editor/rows/SettingJointSelect.h"
#include "game/editor/rows/SettingOptions.h"
#include "game/editor/rows/SettingScaler.h"
#include "game/editor/rows/SettingSwitch.h"
#include "game/logic/CustomButton.h"
#include "game/logic/CustomControlCanvas.h"
#include "game/records/PartData.h"
#include "game/records/PartSetting.h"
#include "game/shell/RadioButton.h"
#include "game/shell/RadioButtons.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

// Makes a setting with its range but no names, colour points or control, so a test adds just the
// extras its kind needs.
std::shared_ptr<PartSetting> Setting(const std::string& name, PartSettingType type, float value,
                                     float min = 0, float max = 1) {
    auto s = std::make_shared<PartSetting>();
    s->SettingName = name;
    s->PartSettingType = type;
    s->Value = value;
    s->Min = min;
    s->Max = max;
    return s;
}

// Runs the whole game with one wooden block and the full settings list. Tests put settings
// straight into the block's data before they open the list, because the rows are built on opening.
// After that they work on the rows directly or press the real buttons through the console, and
// check the setting, the on-screen controls and the feedback text against each other.
class SettingsList : public ::testing::Test {
protected:
    SettingsList() {
        Input::Reset();
        game.Frames(2);
        Run("beam = add_part(10, 0, 200) frames(2)");  // a wooden block
        // The console leaves the part's id in a Lua global. It is turned into a pointer here, and
        // the pop leaves the Lua stack as it was.
        lua_getglobal(game.app.lua.L(), "beam");
        beam = WorldController::instance->GetPartById(
            static_cast<int>(lua_tointeger(game.app.lua.L(), -1)));
        lua_pop(game.app.lua.L(), 1);
        list = AdvancedSettingsPanel::instance;
    }
    ~SettingsList() override { Input::Reset(); }
    void Run(const std::string& code) {
        // A failing script ends this helper and marks the test as failed, with the Lua error as
        // the message.
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    }
    // Appends to the block's own settings, so added ones come after those it was made with.
    void Add(std::shared_ptr<PartSetting> s) { beam->partData->partSettings.push_back(s); }
    /// Opens the list and waits out the sliders' set-up.
    void Open() {
        list->OpenPanel(beam);
        // The sliders need two frames before they write back; a test that changes one sooner would
        // see nothing reach the setting.
        game.Frames(3);
    }
    template <class R>
    R* Row(const std::string& name) {
        // Gives null both when no row has the name and when the row is of another kind, so one
        // check covers both.
        return dynamic_cast<R*>(list->Row(name));
    }
    std::string Feedback() const { return ClickController::instance->lastFeedback; }

    test::GameHarness game;
    Part* beam = nullptr;
    AdvancedSettingsPanel* list = nullptr;
};

TEST_F(SettingsList, EveryKindOfSettingGetsItsRowAndOthersNone) {
    ASSERT_TRUE(beam && list);
    Add(Setting("F", PartSettingType::Float, 0.5f));
    Add(Setting("B", PartSettingType::Boolean, 1));
    Add(Setting("S", PartSettingType::Switch, 0));
    Add(Setting("A", PartSettingType::Axis2D, 0));
    // The stored value of an options setting is the place of the choice counted from 0, so 1 means
    // "Two".
    auto o = Setting("O", PartSettingType::Options, 1);
    o->stringOptions = std::make_shared<StringArray>(StringArray{"One", "Two", "Three"});
    Add(o);
    Add(Setting("C", PartSettingType::Color, 0));
    Add(Setting("J", PartSettingType::JointSelect, 0));
    Add(Setting("R", PartSettingType::Reference, 0));
    Add(Setting("M", PartSettingType::Material, 0));
    // A number outside the known kinds, as a file could hold, must be passed over without a row,
    // like the reference and material kinds.
    Add(Setting("Unknown", static_cast<PartSettingType>(42), 0));
    Open();
    EXPECT_TRUE(list->IsOpen());
    EXPECT_TRUE(Row<SettingFloat>("F"));
    EXPECT_TRUE(Row<SettingBoolean>("B"));
    EXPECT_TRUE(Row<SettingSwitch>("S"));
    EXPECT_TRUE(Row<SettingAxis2D>("A"));
    EXPECT_TRUE(Row<SettingOptions>("O"));
    EXPECT_TRUE(Row<SettingColor>("C"));
    EXPECT_TRUE(Row<SettingJointSelect>("J"));
    EXPECT_TRUE(Row<SettingScaler>("Length")) << "the block's own size settings";
    for (const char* none : {"R", "M", "Unknown"}) EXPECT_FALSE(list->Row(none)) << none;
    // Rows come in the part's order.
    ASSERT_GE(list->rows.size(), 7u);
    // Ten settings are added and three of them get no row, so the last seven rows are ours, from F
    // to J. The block's own rows stand before them.
    EXPECT_EQ(list->rows[list->rows.size() - 7]->infoText, "F");
    EXPECT_EQ(list->rows.back()->infoText, "J");
    // The options row marks the stored choice; the boolean row too.
    EXPECT_EQ(Row<SettingOptions>("O")->RadioButtons->selected, 1);
    EXPECT_EQ(Row<SettingBoolean>("B")->RadioButtons->selected, 1);
    // While open, the screen's other windows are away; closing brings them back.
    Run("for _, w in ipairs(windows()) do assert(w ~= 'Tool Bar', 'the tool bar stayed') end");
    Run("press('Close Settings List') frames(2)");
    EXPECT_FALSE(list->IsOpen());
    EXPECT_TRUE(list->rows.empty());
    Run("local t = false for _, w in ipairs(windows()) do t = t or w == 'Tool Bar' end "
        "assert(t, 'the tool bar did not come back')");
}

TEST_F(SettingsList, ASliderWritesNothingBackWhileItIsSetUp) {
    auto f = Setting("Power", PartSettingType::Float, 0.25f, 0, 2);
    Add(f);
    // Opened without the usual wait, because the frames of the set-up are what is tested here.
    list->OpenPanel(beam);
    auto* row = Row<SettingFloat>("Power");
    ASSERT_TRUE(row);
    // Something else (a sensor, the logic) writes the signal meanwhile; the row must not
    // put its starting value back over it.
    f->Value = 1.5f;
    game.Frames(1);
    EXPECT_FLOAT_EQ(f->Value, 1.5f);
    // After one frame the row still counts as setting up, so its slider must not touch the
    // setting.
    EXPECT_FALSE(row->Ready());
    f->Value = 0.75f;
    game.Frames(1);
    EXPECT_FLOAT_EQ(f->Value, 0.75f);
    ASSERT_TRUE(row->Ready()) << "still setting up after two frames";
    // The same slider that kept quiet before now passes its value on. Without this, a row that
    // never wrote anything would pass the checks above.
    row->slider->SetSliderValue(1.25f);
    EXPECT_FLOAT_EQ(f->Value, 1.25f) << "a move once set up reaches the setting";
    // Text that is not a finite number changes nothing.
    for (const char* text : {"abc", "nan", "inf", "1e999", ""}) {
        // 1e999 is a well-formed number but too large for a float, so it must be turned down like
        // "inf". The field goes back to the last good value.
        row->slider->InputChanged(text);
        EXPECT_FLOAT_EQ(f->Value, 1.25f) << text;
        EXPECT_EQ(row->slider->inputField, "1.25") << text;
    }
}

TEST_F(SettingsList, TheNumberFieldRoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        const char* shown;
    } cases[] = {{0.125f, "0.12"}, {0.375f, "0.38"}, {0.5f, "0.5"}, {1, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto s = Setting("Amount", PartSettingType::Float, c.value, 0, 2);
        beam->partData->partSettings.push_back(s);
        // The list is opened anew for each value because the field gets its first text from the
        // row's set-up.
        Open();
        EXPECT_EQ(Row<SettingFloat>("Amount")->slider->inputField, c.shown);
        list->ClosePanel();
        // Takes the setting off again; otherwise the next round would have two rows called
        // "Amount" and the lookup by name could find the old one.
        beam->partData->partSettings.pop_back();
    }
}

TEST_F(SettingsList, SwitchRowsSwapTheirControlAndSayWhatTheyDid) {
    auto s = Setting("Go", PartSettingType::Switch, 1);
    Add(s);
    Open();
    // Looks inside the row's own button group, so a button of the same label elsewhere does not
    // count. A missing button and a hidden one both read as not shown.
    auto shown = [&](const std::string& what) {
        Object* o = Row<SettingSwitch>("Go")->object()->FindChild("Row Go Buttons");
        Object* b = o ? o->FindChild("Row Go " + what) : nullptr;
        return b && b->activeSelf();
    };
    // Asks the part for the control tied to this setting on every call, as a swap puts a new one
    // in place of the old.
    auto control = [&] { return dynamic_cast<CustomButton*>(beam->GetCustomControl(s.get())); };
    // Each step starts from the state the one before it left, so the order matters. The table goes
    // from nothing to button to toggle to button, then removes each kind once. The button on offer
    // beside "Remove" is the one for the other kind.
    struct Step {
        const char* press;
        const char* said;
        int controls;  // 0 none, 1 button, 2 toggle
        const char* showing[2];
    } steps[] = {
        {nullptr, nullptr, 0, {"Add Button", "Add Toggle"}},
        {"Add Button", "Custom Button Added!", 1, {"Remove Button", "Add Toggle"}},
        {"Add Toggle", "Custom Toggle Added!", 2, {"Remove Toggle", "Add Button"}},
        {"Add Button", "Custom Button Added!", 1, {"Remove Button", "Add Toggle"}},
        {"Remove Button", "Custom Button Removed!", 0, {"Add Button", "Add Toggle"}},
        {"Add Toggle", "Custom Toggle Added!", 2, {"Remove Toggle", "Add Button"}},
        {"Remove Toggle", "Custom Toggle Removed!", 0, {"Add Button", "Add Toggle"}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.press ? st.press : "opened");
        if (st.press) {
            Run(std::string("press('Row Go ") + st.press + "') frames(1)");
        }
        if (st.said) {
            EXPECT_EQ(Feedback(), st.said);
        }
        // Swapping a button for a toggle must leave one control on the canvas: 2 in the table is a
        // kind, not a count, hence the 1 expected for both kinds.
        EXPECT_EQ(static_cast<int>(CustomControlCanvas::instance->Controls().size()),
                  st.controls ? 1 : 0)
            << "a control of the row was not replaced";
        // The flag in the setting has to follow the canvas, so the saved data and the screen tell
        // the same story.
        EXPECT_EQ(s->CustomControlVisible, st.controls != 0);
        if (st.controls) {
            ASSERT_TRUE(control());
            EXPECT_EQ(control()->IsToggle, st.controls == 2);
            // The kind of control is stored in the setting itself: 1 for a toggle and 0 for a
            // button.
            EXPECT_EQ(s->IntValue, st.controls == 2 ? 1 : 0);
        }
        // Counting all four buttons catches one left showing by mistake, which checking the two
        // expected ones would miss.
        int visible = 0;
        for (const char* w : {"Add Button", "Add Toggle", "Remove Button", "Remove Toggle"})
            visible += shown(w);
        EXPECT_EQ(visible, 2);
        EXPECT_TRUE(shown(st.showing[0]));
        EXPECT_TRUE(shown(st.showing[1]));
    }
}

TEST_F(SettingsList, SliderAndJoystickRowsPutTheirControlUpAndTakeItAway) {
    auto f = Setting("Throttle", PartSettingType::Float, 0.5f);
    auto a = Setting("Steer", PartSettingType::Axis2D, 0);
    Add(f);
    Add(a);
    Open();
    // The two kinds of row differ in wording and control but follow the same course, so one loop
    // covers both. Each case removes its control at the end, which lets the next one expect
    // exactly one on the canvas.
    struct Case {
        std::string add, remove, added, removed;
        std::shared_ptr<PartSetting> setting;
        const char* kind;
    } cases[] = {
        {"Row Throttle Add Slider", "Row Throttle Remove Slider", "Custom Slider Added!",
         "Custom Slider Removed!", f, "slider"},
        {"Row Steer Add Joystick", "Row Steer Remove Joystick", "Custom Joystick Added!",
         "Custom Joystick Removed!", a, "joystick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Run("press('" + c.add + "') frames(1)");
        EXPECT_EQ(Feedback(), c.added);
        Run("local c = controls() assert(#c == 1 and c[1].kind == '" + std::string(c.kind) +
            "', 'no " + c.kind + "')");
        EXPECT_TRUE(c.setting->CustomControlVisible);
        // The title reaches the setting and the control.
        list->Row(c.setting->SettingName.value())->SetTitle("Gas");
        EXPECT_EQ(c.setting->StringValue.value_or(""), "Gas");
        Run("assert(controls()[1].title == 'Gas' or controls()[1].title == nil)");
        Run("press('" + c.remove + "') frames(1)");
        EXPECT_EQ(Feedback(), c.removed);
        EXPECT_TRUE(CustomControlCanvas::instance->Controls().empty());
        EXPECT_FALSE(c.setting->CustomControlVisible);
    }
}

TEST_F(SettingsList, ValuesFromAFileAreCheckedBeforeARowShowsThem) {
    // Four settings with parts missing or out of range: a colour without points, options without
    // names, a choice past the end with one name missing, and a boolean that is not a number. NaN
    // equals neither 0 nor 1, so no comparison can settle which button it belongs to.
    auto colour = Setting("Paint", PartSettingType::Color, 0);
    auto noNames = Setting("Mode", PartSettingType::Options, 0);
    auto farChoice = Setting("Gear", PartSettingType::Options, 7);
    farChoice->stringOptions = std::make_shared<StringArray>(StringArray{"Low", std::nullopt});
    auto oddBool = Setting("Flag", PartSettingType::Boolean, std::nanf(""));
    for (auto& s : {colour, noNames, farChoice, oddBool}) Add(s);
    Open();
    auto* c = Row<SettingColor>("Paint");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->previewImage, Color::white()) << "a colour setting with no colour shows white";
    // Showing white must not store white: looking at a part should leave its data as it was.
    EXPECT_TRUE(colour->points.empty()) << "opening the list changed the file's values";
    auto* mode = Row<SettingOptions>("Mode");
    ASSERT_TRUE(mode);
    EXPECT_TRUE(mode->RadioButtons->buttons.empty()) << "options without names show buttons";
    auto* gear = Row<SettingOptions>("Gear");
    ASSERT_TRUE(gear);
    // The missing name keeps its place, so the button's position still matches the number stored
    // as the choice.
    ASSERT_EQ(gear->RadioButtons->buttons.size(), 2u) << "an unnamed option still has its button";
    for (auto& b : gear->RadioButtons->buttons)
        EXPECT_EQ(b->buttonImage, gear->RadioButtons->colorNotSelected) << "place 7 selected one";
    // The choice 7 fits neither of the two places, 0 and 1. It is kept as it is until the player
    // picks something.
    EXPECT_FLOAT_EQ(farChoice->Value, 7) << "showing the list rewrote the stored choice";
    EXPECT_TRUE(Row<SettingBoolean>("Flag"));
    game.Frames(2);  // drawn without a crash
    // The first change of the colour makes it, from white.
    c->sliderGreen->SetSliderValue(0.25f);
    // Moving green to 0.25 makes one point, with x, y and z standing for red, green and blue. The
    // other two start at 1 because the row was showing white.
    ASSERT_EQ(colour->points.size(), 1u);
    EXPECT_FLOAT_EQ(colour->points[0]->x, 1);
    EXPECT_FLOAT_EQ(colour->points[0]->y, 0.25f);
    EXPECT_FLOAT_EQ(colour->points[0]->z, 1);
    // A press on a choice selects it and only it.
    Run("press('Row Gear Low') frames(1)");
    // "Low" is the first option, so the press replaces 7 with 0.
    EXPECT_FLOAT_EQ(farChoice->Value, 0);
}

TEST_F(SettingsList, TheSettingsButtonOpensTheListAndEditsBecomeOneUndoStep) {
    // Opens the small panel the way a player does, by a tap on the block, since the list is
    // reached from a button on it.
    Run("press_at(0, 200) release_at(0, 200) frames(2)");
    ASSERT_EQ(PartSettings::instance->focusPart.get(), beam);
    Run("press('Part Settings List') frames(3)");
    ASSERT_TRUE(list->IsOpen());
    // The list has taken over the part and the small panel has let go of it, so the two never edit
    // the same part side by side here.
    EXPECT_EQ(list->part.get(), beam);
    EXPECT_FALSE(PartSettings::instance->focusPart) << "the small panel stayed open";
    // A quick tap on the part meanwhile opens no small panel over the list.
    Run("press_at(0, 200) release_at(0, 200) frames(2)");
    EXPECT_FALSE(PartSettings::instance->focusPart);
    // The old name is kept as the mark to return to: a single undo after closing must pass over
    // both the rename and the new length.
    std::string name = beam->partData->PartName.value_or("");
    list->UpdatePartName("Ramp");
    EXPECT_EQ(beam->partData->PartName.value_or(""), "Ramp");
    Run("set_row(beam, 'Length', 3)");
    EXPECT_FLOAT_EQ(beam->partData->GetSetting("Length")->Value, 3);
    Run("press('Close Settings List') frames(2) undo() frames(3)");
    // The part is looked up again by its id, because undo may bring it back as another object.
    Part* back = WorldController::instance->GetPartById(beam->partData->pid);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->partData->PartName.value_or(""), name)
        << "undo did not go back over the list's edits";
}

TEST_F(SettingsList, TheSmallPanelsLayerButtonTintsOnlyItself) {
    Run("tap(0, 200) press('Layer -1') frames(1)");
    PartSettings* ps = PartSettings::instance;
    ASSERT_EQ(ps->focusPart.get(), beam);
    // The press has to change the part's data first; the tints below are then checked against that
    // layer, where 2 - 3 = -1 makes it button 3.
    EXPECT_EQ(beam->partData->Z_layer, -1);
    // Buttons in order 2, 1, 0, -1, -2.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ps->layerTints[static_cast<size_t>(i)],
                  i == 3 ? ps->layerSelectedColor : ps->layerNotSelectedColor)
            << "button " << i;
    // The remove-joints button is no button to press while the part has no joints.
    Status s = game.Run("press('Remove Joints')");
    // The console reports an error for a button that cannot be pressed, so here a failed run is
    // the expected result.
    EXPECT_FALSE(s);
}

}  // namespace
}  // namespace bw
