/*
 * Converts an object graph to JSON and back. Writing walks libraries, classes and objects in
 * order, and positions in those lists are the only identities, so references are plain indices.
 * Reading goes through FromJson, which builds libraries, then classes, then objects, because each
 * stage is checked against the ones before it. Both directions must agree on key names, type names
 * and the bit layout of primitive values. Problems found while reading are thrown from any depth
 * and become a failed Result in GraphFromJson.
 */
#include "game/project/NrbfJson.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace bw::nrbf {
namespace {

using nlohmann::json;

// Carries the message from a failing check up to GraphFromJson, so the nested readers can return
// plain values instead of results.
struct JsonError {
    std::string text;
};
[[noreturn]] void Fail(std::string t) { throw JsonError{std::move(t)}; }

// The optional keys depend on the kind and match those that FromJson::type requires, so the two
// conditions must change together. A system class gets a "class" but no "library".
json TypeToJson(const TypeInfo& t) {
    json j = {{"kind", BinaryTypeName(t.binaryType)}};
    if (t.binaryType == BinaryType::Primitive || t.binaryType == BinaryType::PrimitiveArray)
        j["primitive"] = PrimitiveName(t.primitive);
    if (t.binaryType == BinaryType::SystemClass || t.binaryType == BinaryType::Class)
        j["class"] = t.className;
    if (t.binaryType == BinaryType::Class) j["library"] = t.library;
    return j;
}

// NaNs keep their bits ("NaN:ffc00000"), so that a dump packs back to the same file.
json FloatJson(double d, uint64_t bits, int hexDigits) {
    // The bit pattern comes in separately because a NaN's payload and sign can be lost when a
    // float is widened to double.
    if (std::isnan(d)) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "NaN:%0*llx", hexDigits, (unsigned long long)bits);
        return buf;
    }
    // JSON has no literal for infinities, so they travel as strings that FromJson::real
    // recognises.
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    return d;
}

json ValueToJson(const Graph& g, const Value& v) {
    switch (v.kind) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Object:
            return {{"ref", v.object()}};
        case Value::Kind::Primitive:
            break;
    }
    // The value's own type decides the form, not the declared type of the slot that holds it.
    switch (v.type) {
        case PrimitiveType::Boolean:
            return v.bits != 0;
        case PrimitiveType::Single:
            // A Single occupies the low 32 bits, hence 8 hex digits; a Double needs 16. The digit
            // count also tells nanBits which width it is reading.
            return FloatJson(v.asSingle(), v.bits, 8);
        case PrimitiveType::Double: {
            double d;
            std::memcpy(&d, &v.bits, 8);
            return FloatJson(d, v.bits, 16);
        }
        case PrimitiveType::Decimal:
            // The bits of a Decimal are an index into the graph's decimal texts, not a number. An
            // index past the table is written as null.
            return v.bits < g.decimals.size() ? json(g.decimals[v.bits]) : json();
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
        case PrimitiveType::Char:
            // Returning the unsigned bits keeps a UInt64 above 2^63 - 1 positive in the JSON.
            return v.bits;
        default:
            // Signed types are held sign-extended to 64 bits, so an SByte of -1, held as
            // sixty-four set bits, comes out as -1.
            return int64_t(v.bits);
    }
}

}  // namespace

json GraphToJson(const Graph& g) {
    json j;
    j["root"] = g.root;
    j["libraries"] = g.libraries;
    json classes = json::array();
    for (const auto& c : g.classes) {
        json members = json::array();
        // The names and types are parallel lists; memberTypes must be at least as long as
        // memberNames.
        for (size_t i = 0; i < c.memberNames.size(); ++i)
            members.push_back({{"name", c.memberNames[i]}, {"type", TypeToJson(c.memberTypes[i])}});
        json jc = {{"name", c.name}, {"library", c.library}, {"members", members}};
        // Left out when false; classInfo supplies false for the missing key.
        if (c.valueType) jc["valueType"] = true;
        classes.push_back(std::move(jc));
    }
    j["classes"] = std::move(classes);
    json objects = json::array();
    for (const auto& o : g.objects) {
        json jo;
        json values = json::array();
        // Only stored values are listed. An array of length 5 with 2 stored values gets 2 entries
        // here, and its "length" implies the 3 trailing nulls.
        for (const auto& v : o.values) values.push_back(ValueToJson(g, v));
        switch (o.kind) {
            case Object::Kind::String:
                jo = {{"string", o.text}};
                break;
            case Object::Kind::Class:
                jo = {{"class", o.classIndex}, {"values", values}};
                break;
            case Object::Kind::Array: {
                // Indexed by ArrayKind, so the order must follow the enumeration. FromJson::object
                // has the same table for the way back.
                static const char* kinds[] = {"SinglePrimitive", "SingleObject", "SingleString",
                                              "Binary"};
                jo = {{"array", kinds[int(o.arrayKind)]},
                      {"element", TypeToJson(o.elementType)},
                      {"length", o.length},
                      {"values", values}};
                break;
            }
        }
        objects.push_back(std::move(jo));
    }
    j["objects"] = std::move(objects);
    return j;
}

namespace {

// Holds the graph under construction while the document is walked. An instance serves for one run,
// since run moves the graph out at the end.
class FromJson {
public:
    Graph run(const json& j) {
        if (!j.is_object()) Fail("the document is not an object");
        for (const auto& l : list(j, "libraries")) {
            if (!l.is_string()) Fail("a library name is not a string");
            g_.libraries.push_back(l.get<std::string>());
        }
        for (const auto& c : list(j, "classes")) g_.classes.push_back(classInfo(c));
        const json& objects = list(j, "objects");
        // The final object count is passed along because an object may refer to a later one: with
        // 3 objects, object 0 may hold {"ref": 2} before object 2 has been read.
        for (const auto& o : objects) g_.objects.push_back(object(o, objects.size()));
        // An empty object list fails here, as no root index lies below 0.
        g_.root = index(at(j, "root"), objects.size(), "root");
        return std::move(g_);
    }

private:
    // The reference points into the caller's document, which has to outlive its use. On a JSON
    // value that is not an object the search finds nothing, so that too is reported as a missing
    // key.
    static const json& at(const json& j, const char* key) {
        auto it = j.find(key);
        if (it == j.end()) Fail(std::string("missing \"") + key + "\"");
        return *it;
    }
    static const json& list(const json& j, const char* key) {
        const json& l = at(j, key);
        if (!l.is_array()) Fail(std::string("\"") + key + "\" is not a list");
        return l;
    }
    // Accepts 0 to bound - 1: for a bound of 3, 2 passes while 3, -1 and 1.0 fail. The unsigned
    // test comes first so that the conversion is tried only on a suitable number.
    static uint32_t index(const json& v, size_t bound, const char* what) {
        if (!v.is_number_unsigned() || v.get<uint64_t>() >= bound)
            Fail(std::string(what) + " is not an index below " + std::to_string(bound));
        return uint32_t(v.get<uint64_t>());
    }
    // Signed, unlike the other indices, because -1 stands for the system library.
    int32_t library(const json& v) {
        if (!v.is_number_integer()) Fail("a library is not a number");
        int64_t l = v.get<int64_t>();
        if (l < -1 || l >= int64_t(g_.libraries.size()))
            Fail("library " + std::to_string(l) + " does not exist");
        return int32_t(l);
    }
    static std::string text(const json& j, const char* key) {
        const json& v = at(j, key);
        if (!v.is_string()) Fail(std::string("\"") + key + "\" is not a string");
        return v.get<std::string>();
    }

    TypeInfo type(const json& j) {
        if (!j.is_object()) Fail("a type is not an object");
        TypeInfo t;
        std::string kind = text(j, "kind");
        bool found = false;
        // Searches by the same names TypeToJson writes. The loop relies on the kinds being
        // numbered without gaps from 0 up to PrimitiveArray.
        for (uint8_t b = 0; b <= uint8_t(BinaryType::PrimitiveArray); ++b)
            if (kind == BinaryTypeName(BinaryType(b))) {
                t.binaryType = BinaryType(b);
                found = true;
            }
        if (!found) Fail("unknown type kind \"" + kind + "\"");
        if (t.binaryType == BinaryType::Primitive || t.binaryType == BinaryType::PrimitiveArray) {
            t.primitive = PrimitiveFromName(text(j, "primitive"));
            // None is how the name lookup reports an unknown primitive, so it cannot be used as a
            // type in the JSON.
            if (t.primitive == PrimitiveType::None)
                Fail("unknown primitive \"" + text(j, "primitive") + "\"");
        }
        if (t.binaryType == BinaryType::SystemClass || t.binaryType == BinaryType::Class)
            t.className = text(j, "class");
        if (t.binaryType == BinaryType::Class) {
            t.library = library(at(j, "library"));
            // The library check lets -1 through for the sake of system classes, but a type of kind
            // Class has to name a real entry.
            if (t.library < 0) Fail("class type " + t.className + " without a library");
        }
        return t;
    }

    ClassInfo classInfo(const json& j) {
        if (!j.is_object()) Fail("a class is not an object");
        ClassInfo c;
        c.name = text(j, "name");
        c.library = library(at(j, "library"));
        // The key may be absent; if it is present with a type other than Boolean, the JSON library
        // throws and GraphFromJson reports its message.
        c.valueType = j.value("valueType", false);
        for (const auto& m : list(j, "members")) {
            if (!m.is_object()) Fail("a member is not an object");
            // Name and type are added in the same pass, which keeps the two lists equally long;
            // object relies on that when it pairs values with types.
            c.memberNames.push_back(text(m, "name"));
            c.memberTypes.push_back(type(at(m, "type")));
        }
        return c;
    }

    // Reads one slot according to its declared type. The argument objects is the number of objects
    // in the whole document, the bound for references.
    Value value(const json& v, const TypeInfo& t, size_t objects) {
        if (t.binaryType != BinaryType::Primitive) {
            if (v.is_null()) return Value::Null();
            // The size test refuses extra keys, so {"ref": 1, "x": 2} is an error rather than a
            // reference.
            if (v.is_object() && v.size() == 1 && v.contains("ref"))
                return Value::Object(index(v["ref"], objects, "a reference"));
            Fail("a value of a " + std::string(BinaryTypeName(t.binaryType)) +
                 " slot is neither null nor {\"ref\": i}");
        }
        Value r;
        r.kind = Value::Kind::Primitive;
        r.type = t.primitive;
        switch (t.primitive) {
            case PrimitiveType::Boolean:
                if (!v.is_boolean()) Fail("a Boolean is not true or false");
                r.bits = v.get<bool>();
                return r;
            case PrimitiveType::Single: {
                uint32_t u;
                // The form with explicit bits has to be tried first, because real rejects such a
                // string.
                if (nanBits(v, 8, r.bits)) return r;
                float f = float(real(v));
                std::memcpy(&u, &f, 4);
                // Going through a 32-bit integer leaves the upper half zero: 1.0 becomes
                // 0x000000003F800000.
                r.bits = u;
                return r;
            }
            case PrimitiveType::Double: {
                if (nanBits(v, 16, r.bits)) return r;
                double d = real(v);
                std::memcpy(&r.bits, &d, 8);
                return r;
            }
            case PrimitiveType::Decimal:
                if (!v.is_string()) Fail("a Decimal is not a string");
                // The JSON holds decimal texts in place, so the table is rebuilt in reading order
                // and the value keeps the position of its text.
                g_.decimals.push_back(v.get<std::string>());
                r.bits = g_.decimals.size() - 1;
                return r;
            default:
                break;
        }
        // True for signed and unsigned integers alike; a number written as 1.0 is a float to the
        // JSON library and is refused.
        if (!v.is_number_integer())
            Fail(std::string("a ") + PrimitiveName(t.primitive) + " is not an integer");
        struct Range {
            PrimitiveType t;
            int64_t lo;
            // Unsigned so that the full UInt64 range fits, while lo stays signed for the negative
            // limits.
            uint64_t hi;
        };
        static const Range ranges[] = {
            {PrimitiveType::Byte, 0, 255},
            {PrimitiveType::SByte, -128, 127},
            {PrimitiveType::Int16, -32768, 32767},
            {PrimitiveType::UInt16, 0, 65535},
            {PrimitiveType::Int32, INT32_MIN, INT32_MAX},
            {PrimitiveType::UInt32, 0, UINT32_MAX},
            {PrimitiveType::Char, 0, 0x10FFFF},
            {PrimitiveType::UInt64, 0, UINT64_MAX},
        };
        for (const auto& range : ranges) {
            if (range.t != t.primitive) continue;
            bool ok;
            // The JSON library stores integers as signed or unsigned, and each needs its own
            // comparison. An unsigned 200 for an SByte fails as 200 > 127; no lower test is needed
            // there because each lo is 0 or less. A signed -5 passes for an SByte and fails for a
            // Byte, whose lo is 0.
            if (v.is_number_unsigned()) {
                ok = v.get<uint64_t>() <= range.hi;
            } else {
                int64_t x = v.get<int64_t>();
                ok = x >= range.lo && (x < 0 || uint64_t(x) <= range.hi);
            }
            if (!ok) Fail(std::string("a ") + PrimitiveName(t.primitive) + " is out of range");
            // A negative number is sign-extended to 64 bits, the same form NrbfReader produces for
            // signed types.
            r.bits = v.is_number_unsigned() ? v.get<uint64_t>() : uint64_t(v.get<int64_t>());
            return r;
        }
        // Types absent from the table have the Int64 range. Without this test an unsigned value
        // such as 2^63 would wrap to a negative number below.
        if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX))
            Fail("an integer is out of range");
        r.bits = uint64_t(v.get<int64_t>());  // Int64, TimeSpan, DateTime
        return r;
    }
    // Answers false for anything not shaped like "NaN:" plus the exact digit count, leaving it to
    // real. For a Single that means 12 characters in all. Once the shape fits, a bad digit is an
    // error.
    static bool nanBits(const json& v, int hexDigits, uint64_t& bits) {
        if (!v.is_string()) return false;
        const std::string& t = v.get_ref<const std::string&>();
        if (t.size() != size_t(4 + hexDigits) || t.compare(0, 4, "NaN:") != 0) return false;
        bits = 0;
        for (size_t i = 4; i < t.size(); ++i) {
            // Setting bit 0x20 folds upper case to lower, so both 'C' and 'c' give 12.
            int d = std::isxdigit(uint8_t(t[i]))
                        ? (std::isdigit(uint8_t(t[i])) ? t[i] - '0' : (t[i] | 0x20) - 'a' + 10)
                        : -1;
            if (d < 0) Fail("a NaN with bad bits \"" + t + "\"");
            bits = bits << 4 | uint64_t(d);
        }
        return true;
    }
    static double real(const json& v) {
        if (v.is_number()) return v.get<double>();
        // A bare "NaN" gives the default quiet NaN, for when the exact bits do not matter.
        if (v == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (v == "Infinity") return std::numeric_limits<double>::infinity();
        if (v == "-Infinity") return -std::numeric_limits<double>::infinity();
        Fail("a floating-point value is not a number");
    }

    Object object(const json& j, size_t objects) {
        if (!j.is_object()) Fail("an object is not a JSON object");
        Object o;
        // The key present decides the kind, tested in the order string, class, array; an object
        // with none of them fails for the missing "array".
        if (j.contains("string")) {
            o.kind = Object::Kind::String;
            o.text = text(j, "string");
            return o;
        }
        if (j.contains("class")) {
            o.kind = Object::Kind::Class;
            o.classIndex = index(j["class"], g_.classes.size(), "a class");
            const ClassInfo& c = g_.classes[o.classIndex];
            const json& values = list(j, "values");
            // Besides catching wrong documents, this equality makes the index into memberTypes
            // below valid.
            if (values.size() != c.memberNames.size())
                Fail("an object of " + c.name + " has " + std::to_string(values.size()) +
                     " values for " + std::to_string(c.memberNames.size()) + " members");
            for (size_t i = 0; i < values.size(); ++i)
                o.values.push_back(value(values[i], c.memberTypes[i], objects));
            return o;
        }
        o.kind = Object::Kind::Array;
        std::string kind = text(j, "array");
        static const char* kinds[] = {"SinglePrimitive", "SingleObject", "SingleString", "Binary"};
        bool found = false;
        for (int k = 0; k < 4; ++k)
            if (kind == kinds[k]) {
                o.arrayKind = ArrayKind(k);
                found = true;
            }
        if (!found) Fail("unknown array kind \"" + kind + "\"");
        o.elementType = type(at(j, "element"));
        const json& length = at(j, "length");
        // The range is checked in 64 bits before the length is narrowed to int32_t.
        if (!length.is_number_integer() || length.get<int64_t>() < 0 ||
            length.get<int64_t>() > INT32_MAX)
            Fail("an array length is not a count");
        o.length = int32_t(length.get<int64_t>());
        const json& values = list(j, "values");
        // Fewer values than the length are allowed, the rest being null. Primitive elements cannot
        // be null, so the next check demands the full list for them.
        if (values.size() > size_t(o.length)) Fail("an array holds more values than its length");
        if (o.elementType.binaryType == BinaryType::Primitive && values.size() != size_t(o.length))
            Fail("a primitive array must list all its values");
        for (const auto& v : values) o.values.push_back(value(v, o.elementType, objects));
        return o;
    }

    Graph g_;
};

}  // namespace

Result<Graph> GraphFromJson(const json& j) {
    try {
        return Result<Graph>::Ok(FromJson().run(j));
    } catch (const JsonError& e) {
        return Result<Graph>::Fail(e.text);
    } catch (const json::exception& e) {
        return Result<Graph>::Fail(e.what());
    }
}

}  // namespace bw::nrbf
