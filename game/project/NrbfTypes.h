#pragma once
#include <cstdint>
#include <string>

namespace bw::nrbf {

/// Primitive kinds of the record stream, with their stream codes.
enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

/// How a member or an array element is typed, with its stream codes.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// Record kinds of the stream that this codec reads and writes.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

/// Bytes a primitive takes in the stream; 0 for the variable-length ones (Char, Decimal).
int PrimitiveSize(PrimitiveType t);
/// True for the codes that name a primitive this codec knows.
bool IsKnownPrimitive(uint8_t code);
/// The stream name of a primitive kind ("Int32"), or "" for an unknown code.
const char* PrimitiveName(PrimitiveType t);
/// The primitive kind of a stream name, or None.
PrimitiveType PrimitiveFromName(const std::string& name);
/// The stream name of a binary type ("Class").
const char* BinaryTypeName(BinaryType t);

/// The declared type of a member or of an array's elements.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  ///< for Primitive and PrimitiveArray
    std::string className;                          ///< for SystemClass and Class
    int32_t library = -1;                           ///< for Class: index in Graph::libraries
    bool operator==(const TypeInfo&) const = default;
};

/// One slot of a class or array: nothing, a primitive, or an object of the graph.
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::None;  ///< for Primitive
    /// Primitive: the value's bits (integers sign-extended, Single and Double as IEEE bits, Char
    /// as its code point, Decimal as an index in Graph::decimals). Object: the object's index.
    uint64_t bits = 0;

    static Value Null() { return {}; }
    static Value Object(uint32_t index) { return {Kind::Object, PrimitiveType::None, index}; }
    static Value Int32(int32_t v);
    static Value Single(float v);
    static Value Boolean(bool v);
    bool isNull() const { return kind == Kind::Null; }
    bool isObject() const { return kind == Kind::Object; }
    bool isPrimitive(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
    uint32_t object() const { return static_cast<uint32_t>(bits); }
    int32_t asInt32() const { return static_cast<int32_t>(bits); }
    float asSingle() const;
    bool asBoolean() const { return bits != 0; }
};

}  // namespace bw::nrbf
