#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/records/InlineVector2.h"
#include "game/records/OptionalText.h"
#include "game/records/PartSettingType.h"
#include "game/records/SerializableVector2.h"
#include "game/records/SerializableVector3.h"

namespace bw {

class Switch;
class FloatHandle;

/// Captions of an Options setting: shared between copies of one template's setting.
using StringArray = std::vector<std::optional<std::string>>;

/// A named, typed setting of a part: its configuration and, while playing, its signal.
class PartSetting {
public:
    // What every restore reads of every setting comes first, so that it shares as few cache
    // lines as can be: a large world's restore waits on memory, not on arithmetic.
    OptionalText SettingName;  ///< lookup key, exact and case-sensitive
    bw::PartSettingType PartSettingType = bw::PartSettingType::Boolean;
    float Value = 0;
    InlineVector2 Value2D{0.f, 0.f};
    float Min = 0;
    float Max = 0;
    int32_t IntValue = 0;
    bool CustomControlVisible = false;
    std::vector<std::shared_ptr<SerializableVector3>> points;
    int32_t IndexValue = 0;
    OptionalText StringValue;  ///< title of the bound on-screen control
    std::vector<int32_t> indexListPrimary;
    std::vector<int32_t> indexListSecondary;
    std::shared_ptr<StringArray> stringOptions;     ///< absent when null; never modified once set
    OptionalText UnlockSku;                         ///< carried unchanged, never interpreted
    InlineVector2 customControlAnchor{-1.f, -1.f};  ///< (-1, -1): never placed
    InlineVector2 defaultScreenPosition{0.f, 0.f};

    /// Binds the mounted switch that shows this setting (run time only, never saved).
    void SetSwitch(Ref<Switch> s) { bound().settingSwitch = s; }
    /// The bound switch, or null.
    Ref<Switch> GetSwitch() const { return bound_.p ? bound_.p->settingSwitch : nullptr; }
    /// Binds the value handle that shows this setting (run time only, never saved).
    void SetHandle(Ref<FloatHandle> h) { bound().settingHandle = h; }
    /// The bound value handle, or null.
    Ref<FloatHandle> GetHandle() const { return bound_.p ? bound_.p->settingHandle : nullptr; }
    /// A new setting that shares only the caption array with this one and is bound to nothing.
    std::shared_ptr<PartSetting> MakeCopy() const;

private:
    // Only settings of mounted parts are ever bound: the saved copies of a large world (undo
    // steps, files) carry one pointer for it instead of both handles.
    struct Bindings {
        Ref<Switch> settingSwitch;
        Ref<FloatHandle> settingHandle;
    };
    struct BindingsHolder {
        std::unique_ptr<Bindings> p;
        BindingsHolder() = default;
        BindingsHolder(const BindingsHolder& o)
            : p(o.p ? std::make_unique<Bindings>(*o.p) : nullptr) {}
        BindingsHolder(BindingsHolder&&) = default;
        BindingsHolder& operator=(const BindingsHolder& o) {
            if (this != &o) p = o.p ? std::make_unique<Bindings>(*o.p) : nullptr;
            return *this;
        }
        BindingsHolder& operator=(BindingsHolder&&) = default;
    };
    Bindings& bound() {
        if (!bound_.p) bound_.p = std::make_unique<Bindings>();
        return *bound_.p;
    }
    BindingsHolder bound_;
};

}  // namespace bw
