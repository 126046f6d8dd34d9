/*
 * Maps primitive and binary type codes to sizes and names, and packs typed numbers into the 64-bit
 * payload of Value. The lookup by name is built on the validity test and the name table, so a new
 * primitive kind needs an entry in both before it can be found by name, and one in the size table
 * if its length is fixed. Nothing here keeps state.
 */
#include "game/project/NrbfTypes.h"

#include <cstring>

namespace bw::nrbf {

// None and unknown codes also give 0, so a 0 alone does not tell a variable-length kind from an
// invalid one.
int PrimitiveSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

// Code 4 is a gap in PrimitiveType, so a plain range test would let it through.
bool IsKnownPrimitive(uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

const char* PrimitiveName(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        default:
            return "";
    }
}

PrimitiveType PrimitiveFromName(const std::string& name) {
    for (uint8_t c = 1; c <= 16; ++c) {
        // Without this skip an empty name would match code 4, whose name is also empty, and return
        // an invalid kind instead of None.
        if (!IsKnownPrimitive(c)) continue;
        auto t = static_cast<PrimitiveType>(c);
        if (name == PrimitiveName(t)) return t;
    }
    return PrimitiveType::None;
}

const char* BinaryTypeName(BinaryType t) {
    switch (t) {
        case BinaryType::Primitive:
            return "Primitive";
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "SystemClass";
        case BinaryType::Class:
            return "Class";
        case BinaryType::ObjectArray:
            return "ObjectArray";
        case BinaryType::StringArray:
            return "StringArray";
        case BinaryType::PrimitiveArray:
            return "PrimitiveArray";
    }
    return "";
}

Value Value::Int32(int32_t v) {
    // Going through int64_t extends the sign: -1 is stored as 0xFFFFFFFFFFFFFFFF, not
    // 0x00000000FFFFFFFF.
    return {Kind::Primitive, PrimitiveType::Int32, static_cast<uint64_t>(static_cast<int64_t>(v))};
}

Value Value::Single(float v) {
    uint32_t u;
    // memcpy takes over the bit pattern without breaking the aliasing rules: 1.0f is stored as
    // 0x3F800000.
    std::memcpy(&u, &v, 4);
    return {Kind::Primitive, PrimitiveType::Single, u};
}

Value Value::Boolean(bool v) { return {Kind::Primitive, PrimitiveType::Boolean, v ? 1u : 0u}; }

float Value::asSingle() const {
    // The pattern sits in the low 32 bits, as Single() left it.
    uint32_t u = static_cast<uint32_t>(bits);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

}  // namespace bw::nrbf
