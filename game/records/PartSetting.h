#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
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
    std::optional<std::string> SettingName;  ///< lookup key, exact and case-sensitive
    bw::PartSettingType PartSettingType = bw::PartSettingType::Boolean;
    float Value = 0;
    std::shared_ptr<SerializableVector2> Value2D = std::make_shared<SerializableVector2>(0.f, 0.f);
    int32_t IntValue = 0;
    int32_t IndexValue = 0;
    std::optional<std::string> StringValue;  ///< title of the bound on-screen control
    float Min = 0;
    float Max = 0;
    std::vector<int32_t> indexListPrimary;
    std::vector<int32_t> indexListSecondary;
    std::vector<std::shared_ptr<SerializableVector3>> points;
    std::shared_ptr<StringArray> stringOptions;  ///< absent when null; never modified once set
    std::optional<std::string> UnlockSku;        ///< carried unchanged, never interpreted
    bool CustomControlVisible = false;
    std::shared_ptr<SerializableVector2> customControlAnchor =
        std::make_shared<SerializableVector2>(-1.f, -1.f);  ///< (-1, -1): never placed
    std::shared_ptr<SerializableVector2> defaultScreenPosition =
        std::make_shared<SerializableVector2>(0.f, 0.f);

    /// Binds the mounted switch that shows this setting (run time only, never saved).
    void SetSwitch(Ref<Switch> s) { settingSwitch_ = s; }
    /// The bound switch, or null.
    Ref<Switch> GetSwitch() const { return settingSwitch_; }
    /// Binds the value handle that shows this setting (run time only, never saved).
    void SetHandle(Ref<FloatHandle> h) { settingHandle_ = h; }
    /// The bound value handle, or null.
    Ref<FloatHandle> GetHandle() const { return settingHandle_; }
    /// A new setting that shares only the caption array with this one and is bound to nothing.
    std::shared_ptr<PartSetting> MakeCopy() const;

private:
    Ref<Switch> settingSwitch_;
    Ref<FloatHandle> settingHandle_;
};

}  // namespace bw
