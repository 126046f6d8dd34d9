-- A few boxes fall onto the ground and come to rest: the renderer's manual check.
--   boxwright --script samples/falling_boxes.lua                 (a window; watch them fall)
--   boxwright --headless --frames 120 --screenshot out.png --script samples/falling_boxes.lua
-- The scene stands high above the landscape, so the game's own hills stay out of the picture.
falling_base = (ground_height and ground_height(0) or 0) + 400
local b = falling_base
camera{x = 0, y = b + 2.5, size = 5, background = "#8cc0eb"}
ground{x = 0, y = b - 2.5, w = 24, h = 4, color = "#5a4c3e", name = "ground"}

falling_boxes = {
  box{x = -3.0, y = b + 3.0, w = 1.0, h = 1.0, color = "#e8552e", name = "red box"},
  box{x = -0.6, y = b + 5.0, w = 1.6, h = 0.8, angle = 20, color = "#3a8ee6", name = "blue box"},
  box{x = 0.2, y = b + 7.5, w = 0.9, h = 0.9, angle = 45, color = "#f2c230", name = "yellow box"},
  box{x = 2.8, y = b + 4.0, w = 0.6, h = 1.8, angle = -10, color = "#43b05c", name = "green box"},
  box{x = 2.6, y = b + 8.0, w = 1.2, h = 0.5, color = "#e8552e", name = "second red box"},
}

-- In a window there is time to watch; headless runs go on for --frames.
if not headless() then frames(360) end
