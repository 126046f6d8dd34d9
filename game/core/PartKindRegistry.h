#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bw {

class Object;
struct MaterialPrefabs;

/// What a builder is handed for one library number: the number, its default caption and
/// description, and the material list of the world it is built for.
struct PartBuildInfo {
    int index = 0;
    std::string name;
    std::string description;
    const std::vector<MaterialPrefabs>* materials = nullptr;
};

/// Builds the object tree of a part from its library number (components, looks, settings).
using PartBuilder = std::function<void(Object&, const PartBuildInfo&)>;

/// One part class as its family registers it.
struct PartKind {
    /// The part class, as the catalogue names it ("Part", "DynamicCube", "Balloon", ...).
    std::string kind;
    /// The library numbers this builder makes.
    std::vector<int> numbers;
    /// Every setting name the class reads; a template declaring any other is a mistake.
    std::vector<std::string> settingsRead;
    PartBuilder build;
    /// The library's description of its numbers whose catalogue entry has none (numbers held
    /// before their family was built have none).
    std::string description;
};

/// Maps part classes to their builders. Each family folder fills it with one
/// `Register<Family>Parts(registry)`; a library number whose class has no builder here stays
/// reserved (listed by number, nothing can be made from it).
class PartKindRegistry {
public:
    /// The registry the game's parts library builds from.
    static PartKindRegistry& Shared();

    /// Adds a builder. A number already made by a builder of another class is refused with a
    /// log line; registering the same class for a number again replaces the earlier builder,
    /// so a family may be registered more than once.
    bool Add(PartKind kind);
    /// The builder of class `kind` that makes library number `index`, or null.
    const PartKind* Find(const std::string& kind, int index) const;
    /// Every registration, in the order of their first library number.
    std::vector<const PartKind*> Kinds() const;
    /// Forgets every builder.
    void Clear();

private:
    std::vector<PartKind> kinds_;
    std::map<int, size_t> byNumber_;  // library number → position in kinds_
};

}  // namespace bw
