-- The pictures the AppStream metainfo shows, taken by the game itself:
--   BOXWRIGHT_SHOTS=DIR boxwright --headless --data-dir TMP --script packaging/screenshots.lua
-- writes DIR/cart.png and DIR/parts.png (1280 x 720). scripts/package runs it.
local dir = os.getenv("BOXWRIGHT_SHOTS") or error("set BOXWRIGHT_SHOTS to the output folder")

-- A cart: a long beam on two wheels with a crate aboard, rolling down the first hill.
local y = ground_height(0) + 1.2
local beam = add_part(5, 0, y)
add_part(19, -1.6, y)
add_part(19, 1.6, y)
for _, x in ipairs{-1.6, 1.6} do
  tool("joint", "wheel")
  tap(x, y)
end
add_part(14, 0, y + 1)
tool("move")
tap(0, y + 6)  -- a tap on the empty sky closes the last part's panel
play()
frames(100)
local at = part(beam).bodies[1]
camera{x = at.x, y = at.y + 1, zoom = 7}
frames(1)
screenshot(dir .. "/cart.png")

-- The parts library, opened from the tool bar as a player would.
pause()
press("Parts Button")
frames(30)
screenshot(dir .. "/parts.png")
log("screenshots written to " .. dir)
