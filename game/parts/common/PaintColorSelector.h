#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace bw {

/// The paint colour: chosen from a strip of colours, or no colour at all. The paint tool paints
/// with it and new shapes take it.
class PaintColorSelector : public Component {
public:
    /// The live selector, or null.
    static PaintColorSelector* instance;

    /// The chosen colour; fully transparent black (0, 0, 0, 0) is no colour.
    Color setColor = Color::white();
    /// The strip window is open.
    bool paintSelectorWindow = false;
    /// Where the strip's slider stands, 0..1.
    float paintSelectorSlider = 0;
    /// The bottom row of the strip picture, left to right.
    std::vector<Color> colorTextureMap = DefaultStrip();
    /// The preview's colour (white while no colour is chosen).
    Color clearImage = Color::white();
    /// The no-colour mark is shown.
    bool disabledImage = false;

    /// Opens or closes the strip window.
    void ClickButton();
    /// Takes the strip's colour at `v` (0 = left end, 1 = right end); outside 0..1 counts as the
    /// nearest end, not-a-number changes nothing.
    void SetColorFromSlider(float v);
    /// No colour: painting gives parts back their own look. Closes the strip.
    void ClearColor();
    /// True while no colour is chosen.
    bool IsNoColor() const { return setColor.a <= 0; }

    /// White, a rainbow of hues, then greys down to black.
    static std::vector<Color> DefaultStrip();

    void Awake() override;
    void OnDestroy() override;
    ~PaintColorSelector() override;
};

}  // namespace bw
