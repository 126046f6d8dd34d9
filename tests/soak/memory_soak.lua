-- A long run must not exhaust memory: 20,000 headless frames of a 500-part machine playing, with
-- the memory in use at the end within 10 % of what it was after 2,000 frames.
-- Run: boxwright --headless --data-dir DIR --script tests/soak/memory_soak.lua (ctest -L soak)
local function rss_kb()
  local f = assert(io.open("/proc/self/status"))
  for line in f:lines() do
    local kb = line:match("^VmRSS:%s+(%d+)")
    if kb then f:close() return tonumber(kb) end
  end
  f:close()
  error("no VmRSS in /proc/self/status")
end

-- 25 rows of 20: beams and wheels alternating, stacked so they fall, collide and settle.
local records, pid = {}, 110000000
for row = 0, 24 do
  for col = 0, 19 do
    pid = pid + 1
    records[#records + 1] = {PartPrefab = (col + row) % 2 == 0 and 1 or 19, pid = pid,
                         lastPositions = {{col * 1.3 - 13, 2 + row * 1.2, 0}}}
  end
end
load_data({zoom = 20, cameraLocation = {0, 12}, partsData = records})
frames(2)
assert(#parts() == 500, "the machine has " .. #parts() .. " parts")
play()

local total, warm = 20000, 2000
-- A drawn picture now and then, so the renderer's own memory is part of the run; the first two
-- also set up the drawing (a one-off cost that belongs in the starting figure: software GL
-- takes about 20 MB more at the second picture of a 500-part world, then stays flat).
local picture = os.tmpname()
local function draw() pcall(screenshot, picture) end
frames(warm - 1)
draw()
frames(1)
draw()
local base = rss_kb()
log(("soak: %d kB after %d frames"):format(base, warm))
local done, peak = warm, base
while done < total do
  frames(1000)
  done = done + 1000
  draw()
  local now = rss_kb()
  peak = math.max(peak, now)
  log(("soak: %d kB after %d frames"):format(now, done))
end
os.remove(picture)
local final = rss_kb()
local growth = (final - base) / base
log(("soak: %d kB at the end, %+.1f %% against frame %d (peak %d kB)"):format(final, growth * 100, warm, peak))
if growth > 0.10 then error(("memory grew %.1f %% over %d frames"):format(growth * 100, total - warm)) end
