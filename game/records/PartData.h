#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/records/PartSetting.h"
#include "game/records/SerializableColor.h"
#include "game/records/SerializableVector2.h"
#include "game/records/SerializableVector3.h"

namespace bw {

/// Everything about one part that a project keeps: identity, look, rewind point and settings.
/// Per-body arrays are indexed like the part's bodies; entries read from a file may be null.
class PartData {
public:
    // What every restore reads comes first (the texts last), so that it shares as few cache
    // lines as can be: a large world's restore waits on memory, not on arithmetic.
    int32_t PartPrefab = 0;      ///< template index in the parts library
    int32_t pid = -1;            ///< part identifier; -1 until one is given
    int32_t partMaterialId = 0;  ///< material index; -1: the selector's choice
    float buoyancy = 1;
    float density = 1;
    std::vector<std::shared_ptr<SerializableVector2>> savedVelocities;
    std::vector<float> savedAngularVelocities;  ///< degrees per second
    int32_t Z_layer = 0;                        ///< depth layer -2..2
    std::vector<std::shared_ptr<SerializableVector3>> lastPositions;
    std::vector<float> lastRotations;                      ///< degrees about the depth axis
    std::shared_ptr<SerializableColor> partColorOverride;  ///< all zero or null: not painted
    std::vector<std::shared_ptr<PartSetting>> partSettings;

    /// The first setting whose name equals `name` exactly, or null. Found through an index by
    /// name, rebuilt whenever the list itself changed (added, removed or replaced entries);
    /// names of settings already listed are not expected to change in place.
    std::shared_ptr<PartSetting> GetSetting(std::string_view name) const;
    /// Appends a copy of `s`.
    void AddSetting(const PartSetting& s);
    /// A detached duplicate for a capture: fresh vectors, copied settings, buoyancy 1, and an
    /// absent PartSku written as "".
    std::shared_ptr<PartData> Copy() const;

private:
    // One hash per entry, in list order: a lookup compares small integers next to each other
    // instead of reaching into every setting of a large world. Made on the first lookup, so
    // copies that are only kept (undo steps) do not carry one.
    struct NameIndex {
        static constexpr size_t kInline = 12;
        const std::shared_ptr<PartSetting>* data = nullptr;
        size_t size = 0;
        size_t entries = 0;  // sum of the entries' addresses: a replaced entry changes it
        uint32_t inlineHashes[kInline] = {};
        std::vector<uint32_t> moreHashes;  // past the inline ones
        uint32_t& hash(size_t i) { return i < kInline ? inlineHashes[i] : moreHashes[i - kInline]; }
    };
    // A cache, not part of the record: copies start without one.
    struct IndexHolder {
        std::unique_ptr<NameIndex> index;
        IndexHolder() = default;
        IndexHolder(const IndexHolder&) {}
        IndexHolder& operator=(const IndexHolder&) {
            index.reset();
            return *this;
        }
    };
    mutable IndexHolder names_;

public:
    std::optional<std::string> PartName;         ///< display name
    std::optional<std::string> PartDescription;  ///< library text
    std::optional<std::string> PartSku;          ///< opaque, carried unchanged
};

}  // namespace bw
