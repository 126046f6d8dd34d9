#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace bw {

class Object;
class Part;
class PartSetting;

/// A lever on a part that shows where a number setting sits between its `Min` and `Max`.
class FloatHandle : public Component {
public:
    /// The setting it shows (kind `Float`), bound by the part; null until then.
    std::shared_ptr<PartSetting> setting;
    /// The moving lever and its lowest and highest places (their local heights are read).
    Ref<Object> leverTx, leverBottomTx, leverTopTx;

    void SetData(std::shared_ptr<PartSetting> s) { setting = std::move(s); }
    std::shared_ptr<PartSetting> GetData() const { return setting; }
    Part* GetPart() const;
    /// Where the value sits, 0 at `Min` and 1 at `Max`, clamped; 0 when `Min` equals `Max`.
    static float LeverFraction(const PartSetting& s);

    /// The lever follows the value every physics step.
    void FixedUpdate() override;
};

}  // namespace bw
