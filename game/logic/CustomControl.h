#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "game/core/PartControl.h"
#include "game/core/PrefabController.h"

namespace bw {

/// Base of the on-screen controls a player puts up to drive a machine: bound to one setting of
/// one part, placed at an anchor relative to the screen (0..1, y up) and moved by a grab handle
/// while the world is paused. The anchor is kept in the setting (`customControlAnchor`).
class CustomControl : public PartControl {
public:
    /// Where a control that was never placed goes: the screen centre.
    static constexpr Vector2 defaultPosition{0.5f, 0.5f};
    /// The never-placed mark of `customControlAnchor`.
    static constexpr Vector2 kNeverPlaced{-1.f, -1.f};

    /// Both anchors of the control's rectangle (they are always equal), 0..1, y up.
    Vector2 anchorMin = defaultPosition, anchorMax = defaultPosition;
    /// The caption (the setting's `StringValue`).
    std::string buttonText;
    /// The grab handle is shown (only while the world is paused).
    bool grabButton = true;
    float scale = 1;
    /// True while the player drags the control; pointer anchor minus the anchor at the grab.
    bool Grabbing = false;
    Vector2 buttonOffset;
    /// The anchor when the move began (a grab that moves nothing is no edit).
    Vector2 grabStart;

    /// What kind of control this is.
    virtual PartControlKind kind() const = 0;
    /// Binds and places: the setting's default screen position if it has one, else the stored
    /// anchor, else the screen centre.
    virtual void Setup(Part* p, std::shared_ptr<PartSetting> s);
    /// Base: `Value` = 1 or 0.
    virtual void SetState(bool s);
    /// Base: `Value` = f.
    virtual void SetValue(float f);
    /// Per-frame work of the kind, after a move; base: nothing.
    virtual void ControlUpdate() {}

    /// Binds without placing: part, setting, the part's `controlsList`, caption, scale 1.
    void SetupFromOverride(Part* p, std::shared_ptr<PartSetting> s);
    /// The grab handle shows while paused; a move in progress ends when play starts.
    void SetPlayState(PlayState ps) override;
    /// Starts (with the pointer where it is) or ends a move. Ignored while the world plays.
    void SetGrab(bool s);
    /// The pointer as a fraction of the screen (x / width, y / height), y up.
    static Vector2 GetMouseAnchorPosition();
    /// While the pointer is on a control the editor ignores pointer input on the world.
    void SetSuppress(bool s);
    bool suppressing() const { return suppressing_; }
    void SetTitle(const std::string& t) { buttonText = t; }
    std::shared_ptr<PartSetting> GetSetting() const { return setting; }
    PartSetting* GetPartSetting() const { return setting.get(); }
    Part* GetPart() const { return part.get(); }
    /// Puts both anchors at `a`, kept within the screen.
    void SetAnchor(Vector2 a);
    Vector2 anchor() const { return anchorMax; }
    /// The name its rectangle registers as: "Control <pid> <setting>".
    std::string ControlName() const;

    void Update() override;
    void OnDisable() override { SetSuppress(false); }
    void OnDestroy() override;
    ~CustomControl() override;

protected:
    /// A mouse button or a finger is down (a finger lifted this frame no longer counts).
    static bool PointerHeld();

private:
    bool suppressing_ = false;
};

}  // namespace bw
