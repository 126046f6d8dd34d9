/*
 * Turns the live world into undo steps and back into restorable data, and estimates what the steps
 * cost in memory. CaptureWorld compares each live part with the previous step's copy through
 * SameAsCopy and shares that copy when nothing changed, otherwise it copies the part anew. This
 * makes the records inside a step immutable in practice, since several steps may point to the same
 * one; CopyForRestore therefore duplicates parts and logic before they go back to the world.
 * RecordBytes and StepFrameBytes split the cost between shareable part records and what belongs to
 * one step.
 */
#include "game/history/WorldCapture.h"

#include <bit>
#include <unordered_map>

namespace bw {

namespace {

// Compares bit patterns, not values: 0.0 and -0.0 count as different, while a NaN equals a NaN
// with the same bits. With == a NaN field would make its part look changed at every capture.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

bool Same(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
    return true;
}

// A vector the copy may have filled in: a missing live one stands for `absent`.
bool Same(const InlineVector2& live, const InlineVector2& copy, SerializableVector2 absent) {
    // The copy must hold a value even when the live one is missing. With absent {-1, -1}, a
    // missing live anchor matches a copy holding (-1, -1), but not a copy that is missing too.
    const SerializableVector2& a = live ? *live : absent;
    return copy && Same(a.x, copy->x) && Same(a.y, copy->y);
}

bool Same(const std::shared_ptr<SerializableVector2>& a,
          const std::shared_ptr<SerializableVector2>& b) {
    // Two nulls are equal; a null and a record are not.
    if (!a || !b) return !a && !b;
    return Same(a->x, b->x) && Same(a->y, b->y);
}

bool Same(const std::shared_ptr<SerializableVector3>& a,
          const std::shared_ptr<SerializableVector3>& b) {
    if (!a || !b) return !a && !b;
    return Same(a->x, b->x) && Same(a->y, b->y) && Same(a->z, b->z);
}

template <class T>
bool SameList(const std::vector<std::shared_ptr<T>>& a, const std::vector<std::shared_ptr<T>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
    return true;
}

// Has to cover each field that a setting's copy carries: a field left out here would let a changed
// setting pass as unchanged, and the new step would keep the old value. Extend it together with
// PartSetting.
bool SameSetting(const PartSetting& live, const PartSetting& copy) {
    return live.SettingName == copy.SettingName && live.PartSettingType == copy.PartSettingType &&
           Same(live.Value, copy.Value) && live.IntValue == copy.IntValue &&
           live.IndexValue == copy.IndexValue && live.StringValue == copy.StringValue &&
           Same(live.Min, copy.Min) && Same(live.Max, copy.Max) &&
           live.CustomControlVisible == copy.CustomControlVisible &&
           live.UnlockSku == copy.UnlockSku && live.stringOptions == copy.stringOptions &&
           live.indexListPrimary == copy.indexListPrimary &&
           live.indexListSecondary == copy.indexListSecondary &&
           Same(live.Value2D, copy.Value2D, {0, 0}) &&
           Same(live.customControlAnchor, copy.customControlAnchor, {-1, -1}) &&
           SameList(live.points, copy.points);
}

constexpr size_t kShared = 16;  // a shared record's control block

// Counts only text stored outside the string object, plus its terminator: a capacity of 15 adds 0,
// a capacity of 31 adds 32. A missing text adds 0.
size_t Bytes(const std::optional<std::string>& s) {
    // Short texts live inside the string object.
    return s && s->capacity() > 15 ? s->capacity() + 1 : 0;
}

size_t Bytes(const PartSetting& s) {
    // A setting's texts are shared with the live setting it was copied from.
    size_t n = sizeof(PartSetting) + kShared;
    n += (s.indexListPrimary.capacity() + s.indexListSecondary.capacity()) * sizeof(int32_t);
    n += s.points.capacity() * sizeof(s.points[0]) +
         s.points.size() * (sizeof(SerializableVector3) + kShared);
    return n;  // the caption array is shared with the template's setting
}

}  // namespace

// Mirrors PartData::Copy() rather than testing plain equality, so a change to what Copy() fills in
// or resets needs the same change here. The argument order matters, because the defaults are
// applied to the live side only.
bool SameAsCopy(const PartData& live, const PartData& c) {
    // Buoyancy is tested on the copy alone, against 1, so a different live buoyancy does not make
    // the part count as changed.
    if (live.PartPrefab != c.PartPrefab || live.pid != c.pid ||
        live.partMaterialId != c.partMaterialId || !Same(live.density, c.density) ||
        live.Z_layer != c.Z_layer || !Same(c.buoyancy, 1.f))
        return false;
    // A missing live sku stands for an empty text in the copy. The name and description below get
    // no such default: missing matches only missing.
    if (c.PartSku != (live.PartSku ? live.PartSku : std::optional<std::string>(""))) return false;
    if (live.PartName != c.PartName || live.PartDescription != c.PartDescription) return false;
    if (!SameList(live.savedVelocities, c.savedVelocities) ||
        !SameList(live.lastPositions, c.lastPositions) ||
        !Same(live.savedAngularVelocities, c.savedAngularVelocities) ||
        !Same(live.lastRotations, c.lastRotations))
        return false;
    const auto& lc = live.partColorOverride;
    const auto& cc = c.partColorOverride;
    // From here on, a null on one side only means a difference, and two nulls match; both pointers
    // are set before either is dereferenced.
    if (!lc || !cc) {
        if (lc || cc) return false;
    } else if (!Same(lc->r, cc->r) || !Same(lc->g, cc->g) || !Same(lc->b, cc->b) ||
               !Same(lc->a, cc->a)) {
        return false;
    }
    if (live.partSettings.size() != c.partSettings.size()) return false;
    for (size_t i = 0; i < live.partSettings.size(); ++i) {
        const auto& a = live.partSettings[i];
        const auto& b = c.partSettings[i];
        if (!a || !b) {
            if (a || b) return false;
        } else if (!SameSetting(*a, *b)) {
            return false;
        }
    }
    return true;
}

// Counts the record in full however many steps share it, so a total over several steps must add
// each distinct record once.
size_t RecordBytes(const PartData& d) {
    size_t n = sizeof(PartData) + kShared + Bytes(d.PartName) + Bytes(d.PartDescription) +
               Bytes(d.PartSku);
    n += d.savedVelocities.capacity() * sizeof(d.savedVelocities[0]) +
         d.savedVelocities.size() * (sizeof(SerializableVector2) + kShared);
    n += d.lastPositions.capacity() * sizeof(d.lastPositions[0]) +
         d.lastPositions.size() * (sizeof(SerializableVector3) + kShared);
    n += (d.savedAngularVelocities.capacity() + d.lastRotations.capacity()) * sizeof(float);
    if (d.partColorOverride) n += sizeof(SerializableColor) + kShared;
    n += d.partSettings.capacity() * sizeof(d.partSettings[0]);
    for (const auto& s : d.partSettings)
        if (s) n += Bytes(*s);
    return n;
}

size_t StepFrameBytes(const WorldData& w) {
    size_t n = sizeof(WorldData) + kShared + sizeof(SerializableVector2) + kShared;
    n += w.partsData.capacity() * sizeof(w.partsData[0]);
    // One element size serves both lists because both hold shared pointers. The joint and rope
    // records themselves are not counted, as they belong to the live world.
    n += (w.jointsData.capacity() + w.ropesData.capacity()) * sizeof(w.jointsData[0]);
    if (w.logicData) {
        const LogicData& l = *w.logicData;
        n += sizeof(LogicData) + kShared;
        n += l.PartReferences.size() * (sizeof(LogicPartReference) + kShared + 8);
        n += l.AndOrReferences.size() * (sizeof(LogicAndOrReference) + kShared + 8);
        n += l.Connections.size() * (sizeof(LogicConnection) + kShared + 8);
    }
    return n;
}

// The previous step must stay alive during the call, since the map points at the shared pointers
// inside its part list. Without a previous step the map stays empty and each part is copied.
std::shared_ptr<WorldData> CaptureWorld(const CaptureSource& s, const WorldData* previous) {
    // The last step's copies by part id; each may stand in for one live part only, so that no
    // graph ever holds one record twice (ids read from a file need not be unique).
    std::unordered_map<int32_t, const std::shared_ptr<PartData>*> earlier;
    if (previous) {
        earlier.reserve(previous->partsData.size());
        // With a repeated pid, emplace keeps the first entry and ignores later ones.
        for (const auto& p : previous->partsData)
            if (p) earlier.emplace(p->pid, &p);
    }
    std::vector<std::shared_ptr<PartData>> parts;
    parts.reserve(s.parts.size());
    for (const auto& p : s.parts) {
        if (!p) continue;
        if (auto it = earlier.find(p->pid); it != earlier.end() && it->second) {
            const std::shared_ptr<PartData>& kept = *it->second;
            // The entry is used up before the comparison, whether or not it matches. If two live
            // parts both have pid 7, the first may keep the earlier copy, while the second finds
            // null here and gets a fresh one.
            it->second = nullptr;
            if (SameAsCopy(*p, *kept)) {
                parts.push_back(kept);
                continue;
            }
        }
        parts.push_back(p->Copy());
    }

    // Joints and ropes are shared, not copied: an undo step holds the live records.
    std::vector<std::shared_ptr<JointData>> joints;
    joints.reserve(s.joints.size());
    for (const auto& [j, position] : s.joints) {
        if (!j) continue;
        // Writes into the live record, so earlier steps that share this joint see the new center
        // as well.
        j->centerPosition = SerializableVector3::From(position);
        joints.push_back(j);
    }
    std::vector<std::shared_ptr<RopeData>> ropes;
    for (const auto& r : s.ropes)
        if (r) ropes.push_back(r);

    auto logic = std::make_shared<LogicData>();
    for (const auto& r : s.logicParts)
        if (r) logic->PartReferences.push_back(r->MakeCopy());
    for (const auto& g : s.logicGates)
        if (g) logic->AndOrReferences.push_back(g->MakeCopy());
    for (const auto& c : s.logicConnections)
        if (c) logic->Connections.push_back(c->MakeCopy());

    return std::make_shared<WorldData>(s.followingId, std::move(parts), std::move(logic),
                                       std::move(joints), std::move(ropes), s.environmentDataId,
                                       s.zoom, s.cameraLocation, 0);
}

std::shared_ptr<WorldData> CopyForRestore(const WorldData& step) {
    // The copied WorldData still points to the step's own records; the lines below replace the
    // part, camera and logic pointers with duplicates. Skipping one would let the running world
    // alter the history.
    auto out = std::make_shared<WorldData>(step);
    for (auto& p : out->partsData)
        if (p) p = p->Copy();
    if (step.cameraLocation) out->cameraLocation = step.cameraLocation->MakeCopy();
    if (step.logicData) {
        auto logic = std::make_shared<LogicData>();
        // Null entries are kept as null, so the lists have the same length and order as in the
        // step, unlike in CaptureWorld, which drops them.
        for (const auto& r : step.logicData->PartReferences)
            logic->PartReferences.push_back(r ? r->MakeCopy() : nullptr);
        for (const auto& g : step.logicData->AndOrReferences)
            logic->AndOrReferences.push_back(g ? g->MakeCopy() : nullptr);
        for (const auto& c : step.logicData->Connections)
            logic->Connections.push_back(c ? c->MakeCopy() : nullptr);
        out->logicData = std::move(logic);
    }
    return out;
}

}  // namespace bw
