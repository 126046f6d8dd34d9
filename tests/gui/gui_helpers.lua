-- What the window scripts share: find a control by the name it registered, and press it with
-- the pointer once it has taken its place on screen.
local M = {}

function M.rect(name)
  for _ = 1, 20 do
    local r = control_rect(name)
    if r then return r end
    frames(1)
  end
  error(name .. " is not on screen")
end

function M.click(name)
  local r = M.rect(name)
  pointer_down(r.x, r.y)
  pointer_up(r.x, r.y)
  frames(3)
end

-- One part from the library, placed by a tap at a world point; returns its pid.
function M.place(category, name, x, y)
  local before = #parts()
  M.click("Parts Button")
  M.click("Category " .. category)
  M.click("Part " .. name)
  tap(x, y)
  local ps = parts()
  if #ps ~= before + 1 then error(name .. " was not placed") end
  return ps[#ps].pid
end

-- A picture of the window into the folder BW_SHOT_DIR names; nothing when it is not set.
function M.shot(name)
  local out = os.getenv("BW_SHOT_DIR")
  if out then screenshot(out .. "/" .. name) end
end

return M
