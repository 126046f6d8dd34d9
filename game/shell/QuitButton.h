#pragma once
#include <functional>

namespace bw {

class Scene;
class UIButton;

/// Asked before the game ends from the menu while the world holds parts: what is not saved in a
/// project goes with the game.
inline constexpr const char* kQuitQuestion =
    "Quit Boxwright? Whatever you built and did not save is lost.";

/// Puts "Quit" at the end of the menu panel, before its Close. A press closes the menu and ends the
/// game through `quit` at once when the world is empty, else after the player confirms
/// `kQuitQuestion`. `hasWork` tells whether anything would be lost. Without a `quit` no button is
/// made (there is nothing to end it with) and null is returned.
UIButton* AddQuitButton(Scene& scene, std::function<void()> quit, std::function<bool()> hasWork);

/// The window's own close button, as the menu's Quit: true when the game may end at once (the
/// world is empty, or no Quit button was made); otherwise the player is asked `kQuitQuestion`
/// (once: closing again while it shows changes nothing) and false is returned.
bool QuitNowOrAsk();

}  // namespace bw
