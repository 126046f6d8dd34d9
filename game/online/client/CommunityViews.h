#pragma once
#include "engine/ui/GuiComponent.h"

namespace bw {

/// Draws the account window (sign-in, sign-up, forgotten password, the signed-in boxes, the
/// link-code panel), the name editor and the user policy page while they are shown.
class ProfileView : public GuiComponent {
public:
    void OnGUI() override;
};

/// Draws the community pages: search, the project page, the player's own projects, and the
/// share and publish windows of a local project.
class CommunityView : public GuiComponent {
public:
    void OnGUI() override;
};

}  // namespace bw
