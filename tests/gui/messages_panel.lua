-- The messages panel and the achievements page in the window, against the community server the
-- test started on 127.0.0.1 (the game was given it with --server and a signed-in cookie).
-- BW_SHOT_DIR names the folder for the pictures.
local out = assert(os.getenv("BW_SHOT_DIR"), "BW_SHOT_DIR is not set")
local closed = assert(os.getenv("BW_CLOSED_URL"), "BW_CLOSED_URL is not set")

local ui = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua")
local rect, click = ui.rect, ui.click

frames(3)
assert(net_wait(), "the start-up request did not finish")
assert(profile() and profile().name == "Window Tester", "the start-up request gave no profile")

-- The achievements page, opened from the menu as a player does.
click("Menu Button")
click("Achievements Button")
assert(net_wait(), "the tasks did not arrive")
frames(3)
rect("Achievements Panel")
rect("Achievement Row 1")
local tasks = achievements()
assert(#tasks >= 3, "expected the server's tasks, got " .. #tasks)
for _, t in ipairs(tasks) do assert(t.bar >= 0 and t.bar <= 1, t.name .. " bar " .. t.bar) end
screenshot(out .. "/achievements.png")
click("Achievements Close")

-- The service goes away: the connection message, an error row, and the game goes on.
server(closed)
click("Menu Button")
click("Achievements Button")
net_wait()
frames(2)
local a = alert()
assert(a and a.key == "Cannot connect to server.  Please try again later.", "no connection alert")
alert_ack()
click("Achievements Close")
frames(2)
local rows = reports()
assert(#rows >= 1 and rows[1].kind == "error", "no error row")
rect("Error Row 1")
screenshot(out .. "/error_row.png")

-- Three seconds on, the row has slid out.
frames(200)
assert(#reports() == 0, "the error row did not go")
screenshot(out .. "/error_gone.png")
add_part(0, 0, ground_height(0) + 3)
frames(5)
assert(#parts() == 1, "the game did not go on")
