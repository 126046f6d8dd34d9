-- A flight as a player makes it in the window: a person and an airplane placed from the library
-- on a runway, the person walked to the airplane with the arrow keys, seated with a click on the
-- action button's "Sit Down", the engine switched on with a tap on its switch, and the airplane
-- flown off steering with the arrow keys. BW_SHOT_DIR, when set, names the folder for the
-- pictures.
local ui = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua")
local place, shot = ui.place, ui.shot

local function offer()
  local ok, c = pcall(caption, "Action Button")
  return ok and c or nil
end

frames(5)
local cam = camera()
-- High above the landscape's hills, with room to climb.
camera{x = cam.x, y = ground_height(cam.x) + 70, zoom = cam.zoom}
frames(2)
cam = camera()
local x, y = cam.x - 6, cam.y - 3
-- The runway: fixed long beams, end to end.
for i = -1, 7 do
  local beam = add_part(4, x + 8 * i, y)
  set_setting(beam, "Fixed Position", 1)
end
local top = y + 0.25
local plane = place("Riders And Vehicles", "Airplane", x + 4, top + 0.02)
local person = place("Riders And Vehicles", "Person", x - 1.5, top + 1.02)
tap(x + 12, y + 8)  -- a tap on nothing closes any panel
shot("rider_parked.png")

ui.click("Play Button")
frames(3)
key("right", true)
local n = 0
repeat frames(1) n = n + 1 until offer() == "Sit Down" or n > 300
key("right", false)
assert(offer() == "Sit Down", "the airplane offers no seat")
ui.click("Action Button")
frames(3)
assert(part_state(person).mounted == 1, "the person is not seated")
assert(offer() == "Get Up", "no Get Up offer: " .. tostring(offer()))

-- The engine's switch on the nose, tapped where the airplane stands now.
local b = part(plane).bodies[1]
local a = math.rad(b.rotation)
local sx, sy = 1.29, 2.39
tap(b.x + sx * math.cos(a) - sy * math.sin(a), b.y + sx * math.sin(a) + sy * math.cos(a))
assert(part(plane).settings["Control Switch"] == 1, "the engine is off")

-- Fly: the arrow keys hold the nose about 16 degrees up.
local held = nil
local function hold(k)
  if held == k then return end
  if held then key(held, false) end
  if k then key(k, true) end
  held = k
end
local start = part(plane).bodies[1]
for i = 1, 200 do
  local p = part(plane).bodies[1]
  local nose = ((p.rotation + 180) % 360) - 180
  if nose > 20 then hold("right") elseif nose < 12 then hold("left") else hold(nil) end
  frames(1)
end
hold(nil)
local now = part(plane).bodies[1]
assert(now.y > start.y + 3, "the airplane does not climb: " .. (now.y - start.y))
shot("rider_flight.png")
quit(0)
