#include "game/records/PartData.h"

namespace bw {

namespace {

uint32_t NameHash(std::string_view name) {
    size_t h = std::hash<std::string_view>{}(name);
    return uint32_t(h ^ (h >> 32)) | 1u;  // never 0: that marks an entry without a name
}
constexpr uint32_t kNoName = 0;

}  // namespace

std::shared_ptr<PartSetting> PartData::GetSetting(std::string_view name) const {
    // Behaviours read their settings by name every step and a restore matches every template
    // setting by name: a search comparing the names themselves is what large worlds pay most for.
    size_t entries = 0;
    for (const auto& s : partSettings) entries += reinterpret_cast<uintptr_t>(s.get());
    if (!names_.index) names_.index = std::make_unique<NameIndex>();
    NameIndex& ix = *names_.index;
    const size_t n = partSettings.size();
    if (ix.data != partSettings.data() || ix.size != n || ix.entries != entries) {
        ix.data = partSettings.data();
        ix.size = n;
        ix.entries = entries;
        ix.moreHashes.resize(n > NameIndex::kInline ? n - NameIndex::kInline : 0);
        for (size_t i = 0; i < n; ++i) {
            const auto& s = partSettings[i];
            ix.hash(i) = s && s->SettingName ? NameHash(*s->SettingName) : kNoName;
        }
    }
    const uint32_t h = NameHash(name);
    for (size_t i = 0; i < n; ++i) {
        if (ix.hash(i) != h) continue;
        const auto& s = partSettings[i];
        if (s && s->SettingName && *s->SettingName == name) return s;
        // Another name with the same hash, or one changed in place since: the plain search.
        for (const auto& t : partSettings)
            if (t && t->SettingName && *t->SettingName == name) return t;
        return nullptr;
    }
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
