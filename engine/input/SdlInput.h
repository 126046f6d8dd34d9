#pragma once
#include <SDL.h>

#include <vector>

#include "engine/math/Vector2.h"

namespace bw {

/// Turns the window's SDL events into input events for `Input`, and keeps game controllers open
/// while they are plugged in.
class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Queues what the event means for the game. `windowSize` (window pixels) turns SDL's
    /// top-down coordinates into screen pixels from the lower-left corner and places touches,
    /// which SDL reports normalised. Mouse events that SDL makes up from touches are dropped so a
    /// finger never counts twice.
    void Handle(const SDL_Event& e, Vector2 windowSize);

private:
    std::vector<SDL_GameController*> controllers_;
};

}  // namespace bw
