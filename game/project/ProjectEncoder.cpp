/*
 * Walks a WorldData tree and builds the nrbf::Graph that stands for it. ToGraph makes a fresh
 * Encoder, whose run sizes the tables and calls world, which descends through parts, joints, ropes
 * and logic. The record methods turn a pointer into a Value that is either null or a reference to
 * an object added to the graph. Lookup tables keep repeats out: memo_ by address, strings_ by
 * text, and one slot per kind for class records. Member lists and value lists are matched by
 * position alone, so both must change together.
 */
#include "game/project/ProjectEncoder.h"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "game/project/FlatIdMap.h"
#include "game/project/ProjectNames.h"

namespace bw {
namespace {

using nrbf::ArrayKind;
using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::Graph;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

// Record kinds whose class record is made once, on first use.
enum class K {
    // The numeric values only pick slots in kinds_ and never reach the graph, so the order is free
    // as long as Count, which gives that array its length, stays last.
    SerializableVector2,
    SerializableVector3,
    SerializableColor,
    PartSetting,
    PartData,
    JointPartPair,
    JointData,
    RopeData,
    LogicPartReference,
    LogicAndOrReference,
    LogicConnection,
    LogicData,
    WorldData,
    PartSettingType,
    NewJointType,
    RopeType,
    LogicConnectionType,
    Count
};

// Which kind of list: the element decides the list class and the _items array.
enum class ListOf { Int32, PartSetting, SerializableVector3, JointPartPair };

// Holds all state of one encoding. Its tables store indexes into g_ and mean nothing without that
// graph, which run hands away at the end, so an Encoder serves a single run.
class Encoder {
public:
    // The library is added before any type is described, because cls and clsArray copy lib_ into
    // what they return; a type made earlier would carry -1, the value used for types without a
    // library.
    Encoder() { lib_ = g_.addLibrary(project::kAssemblyName); }

    Graph run(const WorldData& w) {
        // Sized once from the project: growing the tables record by record costs more than
        // writing the records (a part is about ten objects, a setting five).
        size_t settings = 0;
        for (const auto& p : w.partsData)
            if (p) settings += p->partSettings.size();
        // An estimate, not a limit. With 100 parts, 300 settings, 50 joints and 10 ropes it gives
        // 16 + 1000 + 1500 + 480 = 2996; points in a setting's list are objects too and are not
        // counted.
        const size_t objects = 16 + w.partsData.size() * 10 + settings * 5 +
                               (w.jointsData.size() + w.ropesData.size()) * 8;
        g_.objects.reserve(objects);
        memo_.reserve(objects);
        strings_.reserve(w.partsData.size() * 3 + settings + 16);
        g_.root = world(w);
        // g_ is a member, so without std::move the return would copy the whole graph.
        return std::move(g_);
    }

private:
    // --- types ----------------------------------------------------------------------------
    static TypeInfo prim(PrimitiveType p) { return {BinaryType::Primitive, p, {}, -1}; }
    // Names a class of the project library as a member's type. It adds no class record, so a
    // member can name a kind whose record is made later or, if all its values are null, not at
    // all.
    TypeInfo cls(const char* name) const {
        return {BinaryType::Class, PrimitiveType::None, name, lib_};
    }
    TypeInfo clsArray(const char* name) const {
        return {BinaryType::Class, PrimitiveType::None, std::string(name) + "[]", lib_};
    }
    static TypeInfo str() { return {BinaryType::String, PrimitiveType::None, {}, -1}; }
    static TypeInfo primArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, -1}; }
    static TypeInfo strArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, -1}; }
    // Builds the full generic name, with the element's own library inside the double brackets, as
    // in "[[PartSetting, Assembly-CSharp, ...]]". The text serves both as a member's type, through
    // list, and as the class name in listOf, so both have to come from here to agree.
    static std::string listName(ListOf l) {
        std::string e = l == ListOf::Int32
                            ? std::string("System.Int32, ") + project::kCoreLibraryName
                            : std::string(elementName(l)) + ", " + project::kAssemblyName;
        return std::string(project::kListPrefix) + "[[" + e + "]]";
    }
    static const char* elementName(ListOf l) {
        switch (l) {
            case ListOf::PartSetting:
                return "PartSetting";
            case ListOf::SerializableVector3:
                return "SerializableVector3";
            case ListOf::JointPartPair:
                return "JointPartPair";
            default:
                return "System.Int32";
        }
    }
    static TypeInfo list(ListOf l) {
        return {BinaryType::SystemClass, PrimitiveType::None, listName(l), -1};
    }

    // One class record per kind, made the first time it is needed.
    uint32_t classOf(const std::string& name,
                     std::initializer_list<std::pair<const char*, TypeInfo>> members,
                     int32_t library) {
        // The name alone is the key: a second call with the same name returns the first record and
        // ignores the members and library passed with it.
        auto it = classes_.find(name);
        if (it != classes_.end()) return it->second;
        ClassInfo c;
        c.name = name;
        c.library = library;
        for (const auto& m : members) {
            c.memberNames.emplace_back(m.first);
            c.memberTypes.push_back(m.second);
        }
        g_.classes.push_back(std::move(c));
        uint32_t index = uint32_t(g_.classes.size() - 1);
        classes_.emplace(name, index);
        return index;
    }
    // Runs make on the first call for k and remembers the result, which spares later records the
    // building of a member list and the lookup by name. A slot holds index + 1 so that 0 can mean
    // "not made yet": WorldData, the first class made, has index 0 and is stored as 1.
    template <class Make>
    uint32_t kind(K k, Make make) {
        uint32_t& slot = kinds_[int(k)];
        if (!slot) slot = 1 + make();
        return slot - 1;
    }
    // Adds the object and returns its index in the graph. The values must follow the member list
    // given to classOf one for one; nothing here checks their number or types. Only world starts
    // with none and fills them in later.
    uint32_t newClass(uint32_t classIndex, std::vector<Value> values) {
        Object o;
        o.kind = Object::Kind::Class;
        o.classIndex = classIndex;
        o.values = std::move(values);
        return g_.add(std::move(o));
    }
    uint32_t newArray(ArrayKind kind, TypeInfo element, std::vector<Value> values) {
        Object o;
        o.kind = Object::Kind::Array;
        o.arrayKind = kind;
        o.length = int32_t(values.size());
        o.elementType = std::move(element);
        o.values = std::move(values);
        return g_.add(std::move(o));
    }

    // --- values ---------------------------------------------------------------------------
    static Value i(int32_t v) { return Value::Int32(v); }
    static Value f(float v) { return Value::Single(v); }
    static Value b(bool v) { return Value::Boolean(v); }

    // Strings are immutable, so equal texts share one object, as interned texts do.
    Value text(const std::string* s) {
        // An absent text becomes a null reference, while a present but empty one gets a string
        // object like any other, so the two stay distinct.
        if (!s) return Value::Null();
        auto it = strings_.find(*s);
        if (it != strings_.end()) return Value::Object(it->second);
        uint32_t index = g_.addString(*s);
        strings_.emplace(*s, index);
        return Value::Object(index);
    }
    Value text(const std::optional<std::string>& s) { return text(s ? &*s : nullptr); }
    Value text(const OptionalText& s) { return text(s.operator->()); }

    // A shared record is written once: the memo maps its address to its object.
    template <class T, class Make>
    Value once(const std::shared_ptr<T>& p, Make make) {
        if (!p) return Value::Null();
        // The key is the bare address, without a type. Records must therefore stay in place while
        // the encoder runs, and two records of different kinds must not sit at one address, or the
        // second would become a reference to the first.
        const uint64_t key = reinterpret_cast<uintptr_t>(p.get());
        if (const uint32_t* known = memo_.find(key)) return Value::Object(*known);
        // make adds the children first and the record itself last, and the memo learns of it only
        // afterwards. Records must form no cycle: one that led back to itself would call make
        // again without end.
        uint32_t index = make(*p);
        memo_.insert(key, index);
        return Value::Object(index);
    }

    // Wraps one enumeration value in a new object on every call; it has no address, so there is no
    // memo entry. Two settings whose type is 3 get two objects, each holding Int32 3, under one
    // class record.
    Value enumValue(K k, const char* name, int32_t v) {
        uint32_t c = kind(k, [&] {
            uint32_t e = classOf(name, {{project::kEnumValue, prim(PrimitiveType::Int32)}}, lib_);
            g_.classes[e].valueType = true;
            return e;
        });
        return Value::Object(newClass(c, {i(v)}));
    }

    // Used by both v2 overloads, so vectors behind a pointer and vectors held in place share one
    // class record.
    uint32_t newV2(const SerializableVector2& v) {
        uint32_t c = kind(K::SerializableVector2, [&] {
            return classOf("SerializableVector2",
                           {{"x", prim(PrimitiveType::Single)}, {"y", prim(PrimitiveType::Single)}},
                           lib_);
        });
        return newClass(c, {f(v.x), f(v.y)});
    }
    Value v2(const std::shared_ptr<SerializableVector2>& p) {
        return once(p, [&](const SerializableVector2& v) { return newV2(v); });
    }
    // Kept inside its record, so never shared: no memo entry.
    Value v2(const InlineVector2& v) { return v ? Value::Object(newV2(*v)) : Value::Null(); }
    // A null pointer gives a null reference through once; rope relies on this for its two knot
    // points.
    Value v3(const std::shared_ptr<SerializableVector3>& p) {
        return once(p, [&](const SerializableVector3& v) {
            uint32_t c = kind(K::SerializableVector3, [&] {
                return classOf("SerializableVector3",
                               {{"x", prim(PrimitiveType::Single)},
                                {"y", prim(PrimitiveType::Single)},
                                {"z", prim(PrimitiveType::Single)}},
                               lib_);
            });
            return newClass(c, {f(v.x), f(v.y), f(v.z)});
        });
    }
    Value color(const std::shared_ptr<SerializableColor>& p) {
        return once(p, [&](const SerializableColor& v) {
            uint32_t c = kind(K::SerializableColor, [&] {
                return classOf("SerializableColor",
                               {{"r", prim(PrimitiveType::Single)},
                                {"g", prim(PrimitiveType::Single)},
                                {"b", prim(PrimitiveType::Single)},
                                {"a", prim(PrimitiveType::Single)}},
                               lib_);
            });
            return newClass(c, {f(v.r), f(v.g), f(v.b), f(v.a)});
        });
    }

    // An empty vector becomes an array of length 0, not null. There is no memo entry, so equal
    // arrays are written separately.
    Value floats(const std::vector<float>& v) {
        std::vector<Value> values;
        values.reserve(v.size());
        for (float x : v) values.push_back(f(x));
        return Value::Object(
            newArray(ArrayKind::SinglePrimitive, prim(PrimitiveType::Single), std::move(values)));
    }
    Value strings(const std::shared_ptr<StringArray>& p) {
        // Going through once, unlike floats, lets settings that hold the same caption array refer
        // to one object, and keeps a null array null.
        return once(p, [&](const StringArray& a) {
            std::vector<Value> values;
            values.reserve(a.size());
            for (const auto& s : a) values.push_back(text(s));
            return newArray(ArrayKind::SingleString, str(), std::move(values));
        });
    }
    template <class T, class Each>
    Value records(const char* element, const std::vector<std::shared_ptr<T>>& v, Each each) {
        // Null results are kept, so each entry stays at its position in the vector. The elements
        // are added to the graph before the array that refers to them.
        std::vector<Value> values;
        values.reserve(v.size());
        for (const auto& p : v) values.push_back(each(p));
        return Value::Object(newArray(ArrayKind::Binary, cls(element), std::move(values)));
    }

    // A list as the generic list writes itself: _items grows 4, 8, 16, ... with nulls or zeros
    // past _size; every empty list shares one empty _items array, as the platform's lists do.
    Value listOf(ListOf l, std::vector<Value> values) {
        int32_t size = int32_t(values.size());
        uint32_t items;
        if (size == 0) {
            // There is one shared array per list kind rather than one for all, because the element
            // type is part of the array.
            auto& shared = emptyItems_[int(l)];
            if (!shared)
                shared =
                    1 +
                    newArray(l == ListOf::Int32 ? ArrayKind::SinglePrimitive : ArrayKind::Binary,
                             l == ListOf::Int32 ? prim(PrimitiveType::Int32) : cls(elementName(l)),
                             {});
            items = shared - 1;
        } else {
            // Finds the smallest of 4, 8, 16, ... that holds size: 3 or 4 elements give 4, 5 give
            // 8, 9 give 16.
            int32_t capacity = 4;
            while (capacity < size) capacity *= 2;
            if (l == ListOf::Int32) {
                // Integers have no null, so the spare slots are written out as zeros: 5 ids become
                // 8 values, and newArray takes the length 8 from them.
                values.resize(size_t(capacity), i(0));
                items = newArray(ArrayKind::SinglePrimitive, prim(PrimitiveType::Int32),
                                 std::move(values));
            } else {
                items = newArray(ArrayKind::Binary, cls(elementName(l)), std::move(values));
                // newArray has set the length to the number of real elements, so it can be raised
                // only after that call. Spare slots are not stored as values: 3 points leave 3
                // values and a length of 4, and the missing tail stands for nulls.
                g_.objects[items].length = capacity;
            }
        }
        TypeInfo itemsType =
            l == ListOf::Int32 ? primArray(PrimitiveType::Int32) : clsArray(elementName(l));
        uint32_t& c = listClass_[int(l)];
        if (!c)
            c = 1 + classOf(listName(l),
                            {{"_items", itemsType},
                             {"_size", prim(PrimitiveType::Int32)},
                             {"_version", prim(PrimitiveType::Int32)}},
                            -1);
        // Five elements give _size 5 and _version 5 over 8 slots. The version equals what a list
        // reaches when it is filled by that many Add calls.
        return Value::Object(newClass(c - 1, {Value::Object(items), i(size), i(size)}));
    }
    Value ints(const std::vector<int32_t>& v) {
        std::vector<Value> values;
        values.reserve(v.size());
        for (int32_t x : v) values.push_back(i(x));
        return listOf(ListOf::Int32, std::move(values));
    }

    // --- records --------------------------------------------------------------------------
    Value setting(const std::shared_ptr<PartSetting>& p) {
        return once(p, [&](const PartSetting& s) {
            // The class is asked for before any child is built, here and in the methods below, so
            // on first use it is added ahead of new classes its children need.
            uint32_t c = kind(K::PartSetting, [&] {
                return classOf("PartSetting",
                               {{"SettingName", str()},
                                {"PartSettingType", cls("PartSettingType")},
                                {"Value", prim(PrimitiveType::Single)},
                                {"Value2D", cls("SerializableVector2")},
                                {"IntValue", prim(PrimitiveType::Int32)},
                                {"IndexValue", prim(PrimitiveType::Int32)},
                                {"StringValue", str()},
                                {"Min", prim(PrimitiveType::Single)},
                                {"Max", prim(PrimitiveType::Single)},
                                {"indexListPrimary", list(ListOf::Int32)},
                                {"indexListSecondary", list(ListOf::Int32)},
                                {"points", list(ListOf::SerializableVector3)},
                                {"stringOptions", strArray()},
                                {"UnlockSku", str()},
                                {"CustomControlVisible", prim(PrimitiveType::Boolean)},
                                {"customControlAnchor", cls("SerializableVector2")},
                                {"defaultScreenPosition", cls("SerializableVector2")}},
                               lib_);
            });
            // Points are built ahead of the value list, so their objects precede the setting's
            // texts and other children. Null points keep their place as null entries.
            std::vector<Value> points;
            points.reserve(s.points.size());
            for (const auto& pt : s.points) points.push_back(v3(pt));
            // One value for each of the 17 members above, in the same order. The braces also fix
            // evaluation from left to right, which keeps the order of added objects the same for
            // the same project; plain function arguments would not promise that.
            return newClass(
                c, {text(s.SettingName),
                    enumValue(K::PartSettingType, "PartSettingType", int32_t(s.PartSettingType)),
                    f(s.Value), v2(s.Value2D), i(s.IntValue), i(s.IndexValue), text(s.StringValue),
                    f(s.Min), f(s.Max), ints(s.indexListPrimary), ints(s.indexListSecondary),
                    listOf(ListOf::SerializableVector3, std::move(points)),
                    strings(s.stringOptions), text(s.UnlockSku), b(s.CustomControlVisible),
                    v2(s.customControlAnchor), v2(s.defaultScreenPosition)});
        });
    }

    // A part's settings are a generic list, while its saved motion and positions are plain arrays.
    // The settings therefore go through listOf, which leaves spare slots, and the others through
    // records or floats at their exact length.
    Value part(const std::shared_ptr<PartData>& p) {
        return once(p, [&](const PartData& d) {
            uint32_t c = kind(K::PartData, [&] {
                return classOf("PartData",
                               {{"PartName", str()},
                                {"PartDescription", str()},
                                {"PartSku", str()},
                                {"PartPrefab", prim(PrimitiveType::Int32)},
                                {"pid", prim(PrimitiveType::Int32)},
                                {"partMaterialId", prim(PrimitiveType::Int32)},
                                {"buoyancy", prim(PrimitiveType::Single)},
                                {"density", prim(PrimitiveType::Single)},
                                {"savedVelocities", clsArray("SerializableVector2")},
                                {"savedAngularVelocities", primArray(PrimitiveType::Single)},
                                {"Z_layer", prim(PrimitiveType::Int32)},
                                {"lastPositions", clsArray("SerializableVector3")},
                                {"lastRotations", primArray(PrimitiveType::Single)},
                                {"partColorOverride", cls("SerializableColor")},
                                {"partSettings", list(ListOf::PartSetting)}},
                               lib_);
            });
            std::vector<Value> settings;
            settings.reserve(d.partSettings.size());
            for (const auto& s : d.partSettings) settings.push_back(setting(s));
            // v2 is overloaded and cannot be passed by name alone, so it is wrapped in a lambda
            // that picks the overload from the pointer type.
            return newClass(
                c, {text(d.PartName), text(d.PartDescription), text(d.PartSku), i(d.PartPrefab),
                    i(d.pid), i(d.partMaterialId), f(d.buoyancy), f(d.density),
                    records("SerializableVector2", d.savedVelocities,
                            [&](const auto& v) { return v2(v); }),
                    floats(d.savedAngularVelocities), i(d.Z_layer),
                    records("SerializableVector3", d.lastPositions,
                            [&](const auto& v) { return v3(v); }),
                    floats(d.lastRotations), color(d.partColorOverride),
                    listOf(ListOf::PartSetting, std::move(settings))});
        });
    }

    // Parts and bodies are named by number, so a pair holds no reference to a PartData object; ids
    // are written as they stand, whether or not a part has them.
    Value pair(const std::shared_ptr<JointPartPair>& p) {
        return once(p, [&](const JointPartPair& j) {
            uint32_t c = kind(K::JointPartPair, [&] {
                return classOf("JointPartPair",
                               {{"joint_pair_id", prim(PrimitiveType::Int32)},
                                {"part_id_a", prim(PrimitiveType::Int32)},
                                {"part_id_b", prim(PrimitiveType::Int32)},
                                {"body_id_a", prim(PrimitiveType::Int32)},
                                {"body_id_b", prim(PrimitiveType::Int32)},
                                {"collider_ids_a", list(ListOf::Int32)},
                                {"collider_ids_b", list(ListOf::Int32)},
                                {"joint_created", prim(PrimitiveType::Boolean)}},
                               lib_);
            });
            return newClass(c, {i(j.joint_pair_id), i(j.part_id_a), i(j.part_id_b), i(j.body_id_a),
                                i(j.body_id_b), ints(j.collider_ids_a), ints(j.collider_ids_b),
                                b(j.joint_created)});
        });
    }

    Value joint(const std::shared_ptr<JointData>& p) {
        return once(p, [&](const JointData& j) {
            uint32_t c = kind(K::JointData, [&] {
                return classOf("JointData",
                               {{"joint_id", prim(PrimitiveType::Int32)},
                                {"part_pair_list", list(ListOf::JointPartPair)},
                                {"centerPosition", cls("SerializableVector3")},
                                {"jointType", cls("NewJointType")},
                                {"JointName", str()},
                                {"_useMotor", prim(PrimitiveType::Boolean)},
                                {"_motorSpeed", prim(PrimitiveType::Single)},
                                {"_useLimits", prim(PrimitiveType::Boolean)},
                                {"_limitLow", prim(PrimitiveType::Single)},
                                {"_limitHigh", prim(PrimitiveType::Single)}},
                               lib_);
            });
            // Pairs are built before the joint's other children, like a setting's points. They
            // pass through the memo, so a pair held by two joints is one object.
            std::vector<Value> pairs;
            pairs.reserve(j.part_pair_list.size());
            for (const auto& pp : j.part_pair_list) pairs.push_back(pair(pp));
            // The motor speed and the limits are written even when _useMotor or _useLimits is
            // false, so switching them off does not lose the numbers.
            return newClass(c, {i(j.joint_id), listOf(ListOf::JointPartPair, std::move(pairs)),
                                v3(j.centerPosition),
                                enumValue(K::NewJointType, "NewJointType", int32_t(j.jointType)),
                                text(j.JointName), b(j._useMotor), f(j._motorSpeed),
                                b(j._useLimits), f(j._limitLow), f(j._limitHigh)});
        });
    }

    Value rope(const std::shared_ptr<RopeData>& p) {
        return once(p, [&](const RopeData& r) {
            // p_a and p_b stay in the member list although their values are always null, because
            // the value list below still gives each of them a place.
            uint32_t c = kind(K::RopeData, [&] {
                return classOf("RopeData",
                               {{"rope_id", prim(PrimitiveType::Int32)},
                                {"part_a_id", prim(PrimitiveType::Int32)},
                                {"part_b_id", prim(PrimitiveType::Int32)},
                                {"body_a_id", prim(PrimitiveType::Int32)},
                                {"body_b_id", prim(PrimitiveType::Int32)},
                                {"anchorOffset1", cls("SerializableVector3")},
                                {"anchorOffset2", cls("SerializableVector3")},
                                {"maxDistance", prim(PrimitiveType::Single)},
                                {"ropeType", cls("RopeType")},
                                {"p_a", cls("SerializableVector3")},
                                {"p_b", cls("SerializableVector3")}},
                               lib_);
            });
            return newClass(
                c, {i(r.rope_id), i(r.part_a_id), i(r.part_b_id), i(r.body_a_id), i(r.body_b_id),
                    v3(r.anchorOffset1), v3(r.anchorOffset2), f(r.maxDistance),
                    enumValue(K::RopeType, "RopeType", int32_t(r.ropeType)),
                    // The knot points are the rope tools' own while tying: files carry them
                    // absent, as every reader of the format expects.
                    v3(nullptr), v3(nullptr)});
        });
    }

    Value partRef(const std::shared_ptr<LogicPartReference>& p) {
        return once(p, [&](const LogicPartReference& r) {
            uint32_t c = kind(K::LogicPartReference, [&] {
                return classOf("LogicPartReference",
                               {{"PartId", prim(PrimitiveType::Int32)},
                                {"AnchoredPosition", cls("SerializableVector2")}},
                               lib_);
            });
            return newClass(c, {i(r.PartId), v2(r.AnchoredPosition)});
        });
    }
    Value gate(const std::shared_ptr<LogicAndOrReference>& p) {
        // Type is written as a bare integer, not as an enumeration object like ConnectionType, and
        // the member list declares it to match.
        return once(p, [&](const LogicAndOrReference& r) {
            uint32_t c = kind(K::LogicAndOrReference, [&] {
                return classOf("LogicAndOrReference",
                               {{"LogicId", prim(PrimitiveType::Int32)},
                                {"AnchoredPosition", cls("SerializableVector2")},
                                {"Type", prim(PrimitiveType::Int32)},
                                {"IsOn", prim(PrimitiveType::Boolean)}},
                               lib_);
            });
            return newClass(c, {i(r.LogicId), v2(r.AnchoredPosition), i(r.Type), b(r.IsOn)});
        });
    }
    Value connection(const std::shared_ptr<LogicConnection>& p) {
        return once(p, [&](const LogicConnection& r) {
            uint32_t c = kind(K::LogicConnection, [&] {
                return classOf("LogicConnection",
                               {{"OutputPartID", prim(PrimitiveType::Int32)},
                                {"OutputID", prim(PrimitiveType::Int32)},
                                {"InputPartID", prim(PrimitiveType::Int32)},
                                {"InputID", prim(PrimitiveType::Int32)},
                                {"ConnectionType", cls("LogicConnectionType")},
                                {"SendOn", prim(PrimitiveType::Boolean)}},
                               lib_);
            });
            // Both ends are plain numbers; only ConnectionType becomes an object, a new one for
            // each connection.
            return newClass(c, {i(r.OutputPartID), i(r.OutputID), i(r.InputPartID), i(r.InputID),
                                enumValue(K::LogicConnectionType, "LogicConnectionType",
                                          int32_t(r.ConnectionType)),
                                b(r.SendOn)});
        });
    }
    Value logic(const std::shared_ptr<LogicData>& p) {
        // Null logic data becomes a null reference, while logic data with nothing in it becomes an
        // object with three arrays of length 0.
        return once(p, [&](const LogicData& l) {
            uint32_t c = kind(K::LogicData, [&] {
                return classOf("LogicData",
                               {{"PartReferences", clsArray("LogicPartReference")},
                                {"AndOrReferences", clsArray("LogicAndOrReference")},
                                {"Connections", clsArray("LogicConnection")}},
                               lib_);
            });
            return newClass(c, {records("LogicPartReference", l.PartReferences,
                                        [&](const auto& r) { return partRef(r); }),
                                records("LogicAndOrReference", l.AndOrReferences,
                                        [&](const auto& r) { return gate(r); }),
                                records("LogicConnection", l.Connections,
                                        [&](const auto& r) { return connection(r); })});
        });
    }

    // Takes the world by reference and skips the memo: it is made once per run, and no record
    // method refers back to it.
    uint32_t world(const WorldData& w) {
        uint32_t c = kind(K::WorldData, [&] {
            return classOf("WorldData",
                           {{"environmentDataId", prim(PrimitiveType::Int32)},
                            {"zoom", prim(PrimitiveType::Single)},
                            {"cameraLocation", cls("SerializableVector2")},
                            {"FollowingID", prim(PrimitiveType::Int32)},
                            {"partsData", clsArray("PartData")},
                            {"jointsData", clsArray("JointData")},
                            {"ropesData", clsArray("RopeData")},
                            {"logicData", cls("LogicData")},
                            {"GlobalProjectID", prim(PrimitiveType::Int32)},
                            {"VersionNumber", prim(PrimitiveType::Int32)}},
                           lib_);
        });
        // The root comes first so that it is object 1, as the standard formatter numbers it.
        uint32_t root = newClass(c, {});
        // The children are added here, after the still empty root, with one value for each of the
        // ten members above.
        std::vector<Value> values = {
            i(w.environmentDataId),
            f(w.zoom),
            v2(w.cameraLocation),
            i(w.FollowingID),
            records("PartData", w.partsData, [&](const auto& p) { return part(p); }),
            records("JointData", w.jointsData, [&](const auto& j) { return joint(j); }),
            records("RopeData", w.ropesData, [&](const auto& r) { return rope(r); }),
            logic(w.logicData),
            i(w.GlobalProjectID),
            i(w.VersionNumber)};
        // The root is reached again by index, because a reference taken before the children were
        // added could dangle once the object table grew.
        g_.objects[root].values = std::move(values);
        return root;
    }

    Graph g_;
    int32_t lib_ = -1;
    // Index of each class record by its full name, list classes included; consulted only while the
    // slot of a kind or list is still empty.
    std::unordered_map<std::string, uint32_t> classes_;
    FlatIdMap memo_;  // object of each record written, by its address
    std::unordered_map<std::string, uint32_t> strings_;
    // Four slots for the four ListOf values, here and in listClass_; a new list kind needs both
    // arrays longer.
    uint32_t emptyItems_[4] = {0, 0, 0, 0};  // 1 + index of the shared empty _items, per list kind
    uint32_t listClass_[4] = {0, 0, 0, 0};   // 1 + class index, per list kind
    uint32_t kinds_[int(K::Count)] = {};     // 1 + class index, per record kind
};

}  // namespace

// Each call needs a new Encoder: addresses remembered from an earlier project could belong to
// other records by now.
nrbf::Graph ProjectEncoder::ToGraph(const WorldData& world) { return Encoder().run(world); }

}  // namespace bw
