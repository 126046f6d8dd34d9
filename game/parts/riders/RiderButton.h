#pragma once
#include <functional>
#include <string>

namespace bw {

/// The game's one action button as the seats see it. The shell binds the three hooks when it
/// builds the game; unbound (a bare scene), there is no button and offers go nowhere. The button
/// is shared, so it remembers which seat set it up: a seat hides only its own offer.
class RiderButton {
public:
    /// Shows the button with an English caption and the action a press runs (once).
    static inline std::function<void(const std::string&, std::function<void()>)> setup;
    /// Hides the button.
    static inline std::function<void()> hide;
    /// Whether the button is on the screen.
    static inline std::function<bool()> shown;

    /// Sets the button up for `owner`.
    static void Offer(const void* owner, const std::string& caption, std::function<void()> act);
    /// Hides the button when `owner` set up what it shows now.
    static void Withdraw(const void* owner);
    /// The button is on the screen.
    static bool Showing();
    /// The seat whose offer the button shows, or null.
    static const void* Owner();
    /// The caption of the last offer (empty: none yet).
    static const std::string& Caption();
};

}  // namespace bw
