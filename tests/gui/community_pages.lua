-- The account window and the community pages in the window, against the community server the
-- test started on 127.0.0.1 (given with --server). Fields are typed into as a player types,
-- buttons pressed with the pointer; pictures in English and Russian go to BW_SHOT_DIR.
local out = assert(os.getenv("BW_SHOT_DIR"), "BW_SHOT_DIR is not set")

local ui = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua")
local rect, click = ui.rect, ui.click

local function type_into(field, text)
  click(field)
  type_text(text)
  frames(2)
end

local function sent(path)
  local n = 0
  for _, e in ipairs(net_log()) do if e.path == path then n = n + 1 end end
  return n
end

frames(3)
net_wait()

-- Sign-up with different passwords and the policy not agreed: both messages, nothing sent.
click("Menu Button")
click("Account Button")
net_wait()
frames(2)
rect("Account Panel")
type_into("Sign Up Name", "Window Player")
type_into("Sign Up Email", "player@example.org")
type_into("Sign Up Password", "a long password")
type_into("Sign Up Password Confirm", "another password")
click("Sign Up Button")
frames(2)
rect("Sign Up Errors")
assert(sent("/users.xml") == 0, "the sign-up went out")
screenshot(out .. "/signup_errors_en.png")
click("Account Close")

-- An account and a published car, for the pages to show.
assert(sign_up{name = "Window Player", email = "player@example.org", password = "a long password"}.signed_in)
local cart = add_part(4, 0, ground_height(0) + 2)
frames(2)
assert(save("Window Car"))
frames(3)
alert_ack()
assert(publish("Window Car", "Window Car", "A car made in the window"))
frames(2)
alert_ack()

-- The search page from the menu: the row with its picture, then the project page.
click("Menu Button")
click("Community Button")
net_wait()
frames(3)
rect("Result Row 1")
assert(search("Window Car").rows[1].picture, "the row has no picture")
frames(2)
screenshot(out .. "/search_en.png")
click("Result Open 1")
frames(2)
rect("Project Panel")
click("Project Vote Up")
net_wait()
frames(2)
screenshot(out .. "/project_en.png")
click("Project Close")
frames(2)
click("Search Close")

-- Signing out from the account window, then the sign-in panel with a typed, masked password.
click("Menu Button")
click("Account Button")
net_wait()
frames(70)
click("Account Sign Out")
net_wait()
frames(30)
net_wait()
assert(profile() == nil, "still signed in")
rect("Sign In Button")
type_into("Sign In Email", "player@example.org")
type_into("Sign In Password", "a long password")
screenshot(out .. "/signin_en.png")
click("Sign In Button")
net_wait()
frames(3)
assert(profile() and profile().name == "Window Player", "the window's sign-in failed")
rect("Account Name")
click("Account Close")

-- The same pages in Russian.
click("Menu Button")
click("Language Button")
click("Russian Button")
assert(language() == "ru")
click("Menu Button")
click("Community Button")
net_wait()
frames(3)
rect("Result Row 1")
screenshot(out .. "/search_ru.png")
click("Search Close")
assert(sign_out())
click("Menu Button")
click("Account Button")
net_wait()
frames(3)
-- The policy box was ticked by the sign-up above: untick it, and confirm a different password.
click("Sign Up Policy Toggle")
type_into("Sign Up Password Confirm", "typo")
local before = sent("/users.xml")
click("Sign Up Button")
frames(2)
rect("Sign Up Errors")
assert(sent("/users.xml") == before, "the sign-up went out")
screenshot(out .. "/signin_ru.png")
click("Account Close")
