#include "game/records/PartData.h"

namespace bw {

std::shared_ptr<PartSetting> PartData::GetSetting(std::string_view name) const {
    for (const auto& s : partSettings)
        if (s && s->SettingName && *s->SettingName == name) return s;
    return nullptr;
}

void PartData::AddSetting(const PartSetting& s) { partSettings.push_back(s.MakeCopy()); }

std::shared_ptr<PartData> PartData::Copy() const {
    auto c = std::make_shared<PartData>();
    c->PartSku = PartSku ? PartSku : std::optional<std::string>("");
    c->PartPrefab = PartPrefab;
    c->PartName = PartName;
    c->PartDescription = PartDescription;
    c->pid = pid;
    c->partMaterialId = partMaterialId;
    c->density = density;
    c->Z_layer = Z_layer;
    c->savedVelocities.reserve(savedVelocities.size());
    for (const auto& v : savedVelocities) c->savedVelocities.push_back(v ? v->MakeCopy() : nullptr);
    c->savedAngularVelocities = savedAngularVelocities;
    c->lastPositions.reserve(lastPositions.size());
    for (const auto& p : lastPositions) c->lastPositions.push_back(p ? p->MakeCopy() : nullptr);
    c->lastRotations = lastRotations;
    if (partColorOverride) c->partColorOverride = partColorOverride->MakeCopy();
    c->partSettings.reserve(partSettings.size());
    for (const auto& s : partSettings) c->partSettings.push_back(s ? s->MakeCopy() : nullptr);
    return c;
}

}  // namespace bw
