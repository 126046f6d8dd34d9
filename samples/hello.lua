-- The smallest automation script: steps the game and prints what it sees.
log("Hello from Boxwright")
for i = 1, 3 do
  frames(30)
  log(string.format("after %d frames the game clock reads %.2f s", i * 30, time()))
end
