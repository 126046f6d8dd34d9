#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace bw {

class Scene;
class UIButton;

/// Asked before the game ends from the menu while the world holds parts: what is not saved in a
/// project goes with the game.
inline constexpr const char* kQuitQuestion =
    "Quit Boxwright? Whatever you built and did not save is lost.";

/// The one keeper of how the game ends: the menu's Quit and the window's own close button both
/// ask it, so they cannot disagree about whether there is work to lose.
class QuitButton : public Component {
public:
    /// The live keeper, or null (then nothing stands between a close request and the end).
    static QuitButton* instance;

    /// Ends the game.
    std::function<void()> quit;
    /// True while something would be lost by ending now (the world holds parts).
    std::function<bool()> hasWork;

    /// True when the game may end at once (nothing to lose); otherwise asks `kQuitQuestion`, whose
    /// confirmation ends the game, once (asking again while it shows changes nothing), and returns
    /// false.
    bool QuitNowOrAsk();
    /// What a press on Quit does: ends the game at once or asks first.
    void Press();

    void Awake() override;
    void OnDestroy() override;
    ~QuitButton() override;
};

/// Puts "Quit" at the end of the menu panel, before its Close, with the keeper on it. A press
/// closes the menu and ends the game through `quit` at once when `hasWork` says nothing would be
/// lost, else after the player confirms `kQuitQuestion`. Without a `quit` nothing is made (there
/// is nothing to end the game with) and null is returned.
UIButton* AddQuitButton(Scene& scene, std::function<void()> quit, std::function<bool()> hasWork);

/// The window's own close button, as the menu's Quit: `QuitButton::QuitNowOrAsk` of the live
/// keeper; true without one.
bool QuitNowOrAsk();

}  // namespace bw
