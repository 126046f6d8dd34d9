-- The save and load panels in the window: a beam and a wheel saved twice (pictures taken of the
-- world), the load panel opened with Ctrl+O showing both rows with thumbnails and dates, a delete
-- asked and declined, and one project loaded back from its row. BW_SHOT_DIR names the folder for
-- the pictures; the saves live under --data-dir.
local out = assert(os.getenv("BW_SHOT_DIR"), "BW_SHOT_DIR is not set")

local ui = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua")
local rect, click = ui.rect, ui.click

local function ctrl(letter)
  key("left ctrl", true) key(letter, true) frames(1)
  key(letter, false) key("left ctrl", false) frames(2)
end

frames(5)
add_part(0, 0, ground_height and ground_height(0) + 2 or 2)
add_part(19, 2, ground_height and ground_height(2) + 2 or 2)
frames(5)

ctrl("s")
rect("Save Panel")
rect("Save Name Field")
screenshot(out .. "/save_panel.png")
click("Save Panel Close")

for _, name in ipairs({"My Car", "Second Car"}) do
  local ok, why = save(name)
  assert(ok, why)
  frames(4)
  assert(alert() and alert().key == "File Saved!", "no File Saved!")
  alert_ack()
  frames(2)
end
local rows = projects()
assert(#rows == 2, "expected two projects, got " .. #rows)
for _, r in ipairs(rows) do
  assert(r.picture and r.width <= 512 and r.height <= 512, r.name .. " has no picture")
end

ctrl("o")
rect("Row My Car")
rect("Row Second Car")
frames(3)
screenshot(out .. "/load_panel.png")

click("Row Delete Second Car")
assert(alert() and alert().key == "Delete 'Second Car'? \nThis cannot be undone.", "no delete question")
click("Cancel")
assert(#projects() == 2, "declining deleted something")

ctrl("o")
click("Row Load My Car")
frames(30)
assert(#parts() == 2, "the project was not loaded")
