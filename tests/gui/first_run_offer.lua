-- A newcomer's first start in the window (the game started with --player-start): once the start
-- screen has gone the alert offers the first tutorial, and a click on its Confirm starts it.
-- Started again on the same data folder (BW_RUN=again) the game offers nothing. BW_SHOT_DIR
-- names the folder for the pictures.
local ui = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua")
local again = os.getenv("BW_RUN") == "again"

frames(2)
assert(start_screen().shown, "a player's start shows no start screen")
-- The offer is made when the game starts, so the second start is settled at once.
if again then
  local offer = alert()
  assert(offer == nil, "offered again: " .. tostring(offer and offer.key))
  quit(0)
end
local n = 0
repeat frames(10) n = n + 10 until not start_screen().shown or n > 600
assert(not start_screen().shown, "the start screen stays up")
frames(3)

local offer = alert()
assert(offer and offer.type == "Choose", "no offer after the start screen")
assert(offer.key == "New here? Take the first tutorial and build a cart.", offer.key)
assert(tutorial() == nil, "a tutorial runs before the offer is answered")
ui.shot("offer.png")

ui.click("Confirm")
assert(alert() == nil, "the offer stays up")
local t = tutorial()
assert(t and t.name == tutorials()[1].name and t.step == 1, "the first tutorial did not start")
frames(20)
assert(tutorial().darkened and tutorial().target ~= "", "the first step shows no spotlight")
ui.shot("offer_taken.png")
quit(0)
