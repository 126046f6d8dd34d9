#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/project/NrbfTypes.h"

namespace bw::nrbf {

/// A class's metadata: name, library and typed members, in stream order.
struct ClassInfo {
    std::string name;
    int32_t library = -1;  ///< index in Graph::libraries; -1 for the system library
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes;
    /// A value type (an enumeration, a structure): written inline where it is used, as the
    /// standard formatter does, with a negative id. Streams mark them by their negative ids.
    bool valueType = false;
    /// Position of a member by name, or -1.
    int memberIndex(std::string_view n) const;
};

/// How an array is framed in the stream.
enum class ArrayKind : uint8_t { SinglePrimitive, SingleObject, SingleString, Binary };

/// One object of the graph: a class instance, an array or a string.
struct Object {
    enum class Kind : uint8_t { Class, Array, String };
    Kind kind = Kind::Class;
    ArrayKind arrayKind = ArrayKind::SingleObject;
    uint32_t classIndex = 0;    ///< Class: index in Graph::classes
    int32_t length = 0;         ///< Array: declared length; values past `values` are null
    TypeInfo elementType;       ///< Array
    std::vector<Value> values;  ///< Class: one per member; Array: the leading elements
    std::string text;           ///< String (UTF-8 as stored)

    /// Array element i (null past the stored ones).
    Value element(int32_t i) const { return i < int32_t(values.size()) ? values[i] : Value{}; }
};

/// A whole object graph with identities: objects refer to each other by index.
struct Graph {
    std::vector<std::string> libraries;
    std::vector<ClassInfo> classes;
    std::vector<Object> objects;
    std::vector<std::string> decimals;  ///< texts of Decimal primitives
    uint32_t root = 0;

    const Object& at(Value v) const { return objects[v.object()]; }
    const ClassInfo& classOf(const Object& o) const { return classes[o.classIndex]; }
    /// Index of a library by name, added when new.
    int32_t addLibrary(std::string_view name);
    /// Appends an object and answers its index.
    uint32_t add(Object o);
    /// A new string object.
    uint32_t addString(std::string text);
};

}  // namespace bw::nrbf
