-- The shell in the window: an alert asked and answered with the pointer, then the interface
-- switched to Russian through the menu, with a picture of each. BW_SHOT_DIR names the folder.
local out = assert(os.getenv("BW_SHOT_DIR"), "BW_SHOT_DIR is not set")

local click = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua").click

frames(5)
local answered = 0
alert_show("Choose", "Are you sure?", function() answered = answered + 1 end)
frames(3)
assert(alert().type == "Choose")
screenshot(out .. "/alert_en.png")
click("Confirm")
assert(answered == 1 and alert() == nil, "the alert did not answer")

click("Menu Button")
click("Language Button")
click("Russian Button")
assert(language() == "ru", "language is " .. language())
assert(caption("Menu Button") == "Меню")

alert_show("Choose", "Are you sure?")
frames(3)
assert(alert().message == "Вы уверены?")
screenshot(out .. "/alert_ru.png")
click("Cancel")
assert(alert() == nil and answered == 1)

click("Menu Button")
frames(5)
screenshot(out .. "/menu_ru.png")
