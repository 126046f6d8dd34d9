#include "game/records/PartData.h"

namespace bw {

std::shared_ptr<PartSetting> PartData::GetSetting(std::string_view name) const {
    // Behaviours read their settings by name every step and a restore matches every template
    // setting by name: a linear search over the names is what large worlds pay most for.
    size_t entries = 0;
    for (const auto& s : partSettings) entries += reinterpret_cast<uintptr_t>(s.get());
    NameIndex* ix = names_.index.get();
    if (!ix || ix->data != partSettings.data() || ix->size != partSettings.size() ||
        ix->entries != entries) {
        if (!ix) {
            names_.index = std::make_unique<NameIndex>();
            ix = names_.index.get();
        }
        ix->data = partSettings.data();
        ix->size = partSettings.size();
        ix->entries = entries;
        ix->first.clear();
        for (size_t i = 0; i < partSettings.size(); ++i) {
            const auto& s = partSettings[i];
            if (s && s->SettingName) ix->first.try_emplace(*s->SettingName, i);
        }
    }
    auto it = ix->first.find(name);
    if (it == ix->first.end()) return nullptr;
    const auto& s = partSettings[it->second];
    // A name changed in place since: fall back to the plain search for this one.
    if (!s || !s->SettingName || *s->SettingName != name) {
        for (const auto& t : partSettings)
            if (t && t->SettingName && *t->SettingName == name) return t;
        return nullptr;
    }
    return s;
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
