/*
 * Rebuilds a typed WorldData from a generic object graph, matching classes and members by name.
 * The graph's indexes are checked once up front, and then one reader per record kind walks down
 * from the root, using shared helpers for numbers, strings, arrays and lists. Objects already read
 * are kept in a memo, so shared records stay shared, and a budget limits how much copying of lists
 * and arrays may add up to. A missing member leaves its field at the default or empty, while a
 * value of the wrong type ends the decoding with an error that names the record and member.
 */
#include "game/project/ProjectDecoder.h"

#include <array>
#include <string>
#include <string_view>

#include "game/project/ProjectNames.h"

namespace bw {
namespace {

using nrbf::ArrayKind;
using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::Graph;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::Value;

// Thrown by fail() at any depth and caught in FromGraph, so the readers need no error returns.
struct DecodeError {
    std::string text;
};

// Where a value sits, for the error text: "PartSetting.Value2D".
struct Where {
    const char* record;
    const char* member;
};

// The members a record kind reads, by name; the class record's order does not matter.
template <size_t N>
using Names = std::array<const char*, N>;

// Serves one graph and one run(), as the memo and the budget carry over from read to read. The
// readers call one another only from outer to inner kinds, such as part, setting, vector, so the
// call depth is set by the record kinds and not by the file.
class Decoder {
public:
    explicit Decoder(const Graph& g) : g_(g), memo_(g.objects.size()), slots_(g.classes.size()) {
        // Lists and arrays are copied out by value; an _items array shared by many lists (all
        // empty lists share one) is copied each time. Bound what that may cost in all, so a
        // small file cannot expand into an enormous project.
        uint64_t stored = 0;
        // The extra 1 counts the object itself. A graph with 1,000 stored units gets a budget of 4
        // * 1,000 + 65,536 = 69,536 elements, and the fixed part leaves room for small graphs.
        for (const auto& o : g.objects) stored += o.values.size() + 1;
        budget_ = 4 * stored + 65536;
    }

    std::shared_ptr<WorldData> run() {
        if (g_.root >= g_.objects.size()) fail("the graph has no root object");
        // Graphs may also be built by hand: check every index before following any.
        for (const auto& o : g_.objects) {
            // The order of these tests matters: classOf() is only reached with a valid class
            // index. Equal counts of values and members let a slot found by name index o.values
            // without another check.
            if (o.kind == Object::Kind::Class &&
                (o.classIndex >= g_.classes.size() ||
                 o.values.size() != g_.classOf(o).memberNames.size()))
                fail("the graph has a malformed class object");
            // With this checked, the readers can follow object values without testing the index
            // again.
            for (const auto& v : o.values)
                if (v.isObject() && v.object() >= g_.objects.size())
                    fail("the graph refers past its objects");
            // A negative length would turn into a huge size when converted for reserve().
            if (o.kind == Object::Kind::Array &&
                (o.length < 0 || o.values.size() > size_t(o.length)))
                fail("the graph has a malformed array");
        }
        const Object& root = g_.objects[g_.root];
        // The kind is tested first, since only class objects have a class name to compare.
        if (root.kind != Object::Kind::Class || g_.classOf(root).name != "WorldData")
            fail("the root object is " + describe(root) + ", not a WorldData");
        return world(g_.root);
    }

private:
    [[noreturn]] void fail(std::string t) { throw DecodeError{std::move(t)}; }
    // Puts the place in front, as in "PartSetting.Value2D: expected a Single, found null".
    [[noreturn]] void fail(Where w, const std::string& t) {
        fail(std::string(w.record) + "." + w.member + ": " + t);
    }

    std::string describe(const Object& o) const {
        switch (o.kind) {
            case Object::Kind::String:
                return "a string";
            case Object::Kind::Array:
                return "an array";
            default:
                // Only class objects reach this case, so classOf() is valid here.
                return "a " + g_.classOf(o).name;
        }
    }
    std::string describe(Value v) const {
        if (v.isNull()) return "null";
        if (v.kind == Value::Kind::Primitive)
            return std::string("a ") + nrbf::PrimitiveName(v.type);
        return describe(g_.at(v));
    }

    // Takes n elements from the shared budget. Comparing before subtracting keeps the unsigned
    // budget from wrapping around to a huge number.
    void spend(uint64_t n, Where w) {
        if (n > budget_) fail(w, "lists and arrays expand beyond what the file holds");
        budget_ -= n;
    }

    // The values of a record object's members, looked up by name once per class.
    template <size_t N>
    struct Members {
        const Object& o;
        const std::vector<int>& slot;
        // A member the class lacks reads as null. Readers that accept null can therefore use the
        // value directly, while the others ask has() first.
        Value operator[](size_t i) const { return slot[i] < 0 ? Value{} : o.values[slot[i]]; }
        // Tells a missing member from one that is present but null: the first keeps the field's
        // default, the second is an error for a number or a Boolean.
        bool has(size_t i) const { return slot[i] >= 0; }
    };
    template <size_t N>
    Members<N> members(const Object& o, const Names<N>& names) {
        // The slots are cached per class, not per name list, so a class must always be read with
        // the same names. This holds because the class name is checked before a reader runs and
        // each name belongs to one reader.
        auto& s = slots_[o.classIndex];
        // Empty means not looked up yet; after the lookup there are N entries, with a negative one
        // for each missing member.
        if (s.empty()) {
            const ClassInfo& c = g_.classOf(o);
            s.resize(N);
            for (size_t i = 0; i < N; ++i) s[i] = c.memberIndex(names[i]);
        }
        return {o, s};
    }

    // The class object a record member refers to, or null; anything else is an error.
    const Object* record(Value v, const char* cls, Where w) {
        if (v.isNull()) return nullptr;
        // The kind is tested before the class name, because classOf() needs a class object. The
        // name must match in full.
        if (!v.isObject() || g_.at(v).kind != Object::Kind::Class ||
            g_.classOf(g_.at(v)).name != cls)
            fail(w, std::string("expected a ") + cls + ", found " + describe(v));
        return &g_.at(v);
    }

    // Accepts the exact kind only, with no conversion: an Int64 or a Byte is refused even if its
    // number would fit. The readers for Single and Boolean below work the same way.
    int32_t int32(Value v, Where w) {
        if (!v.isPrimitive(PrimitiveType::Int32))
            fail(w, "expected an Int32, found " + describe(v));
        return v.asInt32();
    }
    float single(Value v, Where w) {
        if (!v.isPrimitive(PrimitiveType::Single))
            fail(w, "expected a Single, found " + describe(v));
        return v.asSingle();
    }
    bool boolean(Value v, Where w) {
        if (!v.isPrimitive(PrimitiveType::Boolean))
            fail(w, "expected a Boolean, found " + describe(v));
        return v.asBoolean();
    }
    // Null is a valid string value and comes back as nullopt, which keeps it apart from an empty
    // string.
    std::optional<std::string> text(Value v, Where w) {
        if (v.isNull()) return std::nullopt;
        if (!v.isObject() || g_.at(v).kind != Object::Kind::String)
            fail(w, "expected a string, found " + describe(v));
        return g_.at(v).text;
    }
    // An enumeration may be stored as a bare Int32 or as an object of the enumeration's class with
    // the number in a member. Both give the same result, but null is refused, as there is no
    // number to take.
    int32_t enumeration(Value v, const char* cls, Where w) {
        if (v.isPrimitive(PrimitiveType::Int32)) return v.asInt32();
        const Object* o = record(v, cls, w);
        if (!o) fail(w, "a null enumeration");
        int i = g_.classOf(*o).memberIndex(project::kEnumValue);
        if (i < 0) fail(w, std::string(cls) + " without value__");
        // The inner number must be an Int32 too.
        return int32(o->values[i], w);
    }

    // An array object's elements, all `length` of them (null past the stored ones).
    const Object* array(Value v, Where w) {
        if (v.isNull()) return nullptr;
        if (!v.isObject() || g_.at(v).kind != Object::Kind::Array)
            fail(w, "expected an array, found " + describe(v));
        const Object* a = &g_.at(v);
        // Charged before the callers reserve memory. An array may declare a length far above the
        // values it stores, and an excessive one has to fail here and not in the allocation. An
        // array read through two references is charged twice, as it is copied twice.
        spend(uint64_t(a->length), w);
        return a;
    }
    // Reads an array of references through `each`, which checks every element's class. Null
    // elements stay in the result as null pointers, so positions are kept; a null array gives an
    // empty vector.
    template <class T, class Each>
    std::vector<std::shared_ptr<T>> records(Value v, Where w, Each each) {
        std::vector<std::shared_ptr<T>> out;
        const Object* a = array(v, w);
        if (!a) return out;
        // Refused as a whole, so that a number array is reported as such and not by its first
        // element.
        if (a->elementType.binaryType == BinaryType::Primitive)
            fail(w, "expected an array of records");
        out.reserve(size_t(a->length));
        for (int32_t i = 0; i < a->length; ++i) out.push_back(each(a->element(i)));
        return out;
    }
    // The element type is checked once for the array, and each element is still checked by
    // single(). A null array gives an empty vector.
    std::vector<float> floats(Value v, Where w) {
        std::vector<float> out;
        const Object* a = array(v, w);
        if (!a) return out;
        if (a->elementType.binaryType != BinaryType::Primitive ||
            a->elementType.primitive != PrimitiveType::Single)
            fail(w, "expected an array of Single");
        out.reserve(size_t(a->length));
        for (int32_t i = 0; i < a->length; ++i) out.push_back(single(a->element(i), w));
        return out;
    }

    // A generic list: only the first _size entries of _items are content.
    template <class Each>
    void list(Value v, Where w, Each each) {
        if (v.isNull()) return;
        // rfind() with position 0 can match only at the start, so this is a prefix test. The rest
        // of the name, which differs with the element type, is not looked at; `each` checks the
        // elements.
        if (!v.isObject() || g_.at(v).kind != Object::Kind::Class ||
            g_.classOf(g_.at(v)).name.rfind(project::kListPrefix, 0) != 0)
            fail(w, "expected a list, found " + describe(v));
        const Object& l = g_.at(v);
        const ClassInfo& c = g_.classOf(l);
        int itemsAt = c.memberIndex("_items"), sizeAt = c.memberIndex("_size");
        if (itemsAt < 0 || sizeAt < 0) fail(w, "a list without _items or _size");
        int32_t size = int32(l.values[sizeAt], w);
        Value items = l.values[itemsAt];
        if (items.isNull()) {
            // A list without an array is accepted only if it is empty.
            if (size != 0) fail(w, "a list of " + std::to_string(size) + " without _items");
            return;
        }
        if (!items.isObject() || g_.at(items).kind != Object::Kind::Array)
            fail(w, "list _items is " + describe(items));
        const Object& a = g_.at(items);
        // Keeps the loop below within the array, and rules out a negative size before it is
        // converted to unsigned.
        if (size < 0 || size > a.length)
            fail(w, "list _size " + std::to_string(size) + " outside its " +
                        std::to_string(a.length) + " _items");
        // Only the used part is charged: with _size 3 and an _items array of 4, this costs 3 and
        // reads elements 0 to 2, and the spare slot is ignored.
        spend(uint64_t(size), w);
        for (int32_t i = 0; i < size; ++i) each(a.element(i));
    }
    // A null entry fails here, since int32() accepts numbers only.
    std::vector<int32_t> ints(Value v, Where w) {
        std::vector<int32_t> out;
        list(v, w, [&](Value e) { out.push_back(int32(e, w)); });
        return out;
    }

    // Records referenced twice come back as one shared record.
    template <class T, class Fill>
    std::shared_ptr<T> once(const Object* o, Fill fill) {
        if (!o) return nullptr;
        size_t index = size_t(o - g_.objects.data());
        if (memo_[index]) return std::static_pointer_cast<T>(memo_[index]);
        auto r = std::make_shared<T>();
        // Stored before the fill, so the slot is taken from the moment the record exists.
        memo_[index] = r;
        fill(*r, *o);
        return r;
    }

    std::shared_ptr<SerializableVector2> v2(Value v, Where w) {
        static const Names<2> names = {"x", "y"};
        // Null passes through record() and once() and comes back as a null pointer, here and in
        // the other record readers.
        return once<SerializableVector2>(record(v, "SerializableVector2", w),
                                         [&](SerializableVector2& r, const Object& o) {
                                             auto m = members(o, names);
                                             Where at{"SerializableVector2", "x"};
                                             // A coordinate the class lacks keeps the default of
                                             // the new record.
                                             if (m.has(0)) r.x = single(m[0], at);
                                             at.member = "y";
                                             if (m.has(1)) r.y = single(m[1], at);
                                         });
    }
    std::shared_ptr<SerializableVector3> v3(Value v, Where w) {
        static const Names<3> names = {"x", "y", "z"};
        return once<SerializableVector3>(
            record(v, "SerializableVector3", w), [&](SerializableVector3& r, const Object& o) {
                auto m = members(o, names);
                // The pointers must stand in the same order as the names, since one index is used
                // for both.
                float* f[3] = {&r.x, &r.y, &r.z};
                for (size_t i = 0; i < 3; ++i)
                    if (m.has(i)) *f[i] = single(m[i], {"SerializableVector3", names[i]});
            });
    }
    std::shared_ptr<SerializableColor> color(Value v, Where w) {
        static const Names<4> names = {"r", "g", "b", "a"};
        return once<SerializableColor>(
            record(v, "SerializableColor", w), [&](SerializableColor& r, const Object& o) {
                auto m = members(o, names);
                float* f[4] = {&r.r, &r.g, &r.b, &r.a};
                for (size_t i = 0; i < 4; ++i)
                    if (m.has(i)) *f[i] = single(m[i], {"SerializableColor", names[i]});
            });
    }

    std::shared_ptr<StringArray> strings(Value v, Where w) {
        if (v.isNull()) return nullptr;
        if (!v.isObject() || g_.at(v).kind != Object::Kind::Array)
            fail(w, "expected an array of strings, found " + describe(v));
        const Object* a = &g_.at(v);
        size_t index = v.object();
        // The memo is asked before the budget is charged, so a string array used by many settings
        // costs its length once and is shared, unlike the arrays that go through array().
        if (memo_[index]) return std::static_pointer_cast<StringArray>(memo_[index]);
        spend(uint64_t(a->length), w);
        auto r = std::make_shared<StringArray>();
        r->reserve(size_t(a->length));
        // Null elements are kept as nullopt, so the positions of the options do not shift.
        for (int32_t i = 0; i < a->length; ++i) r->push_back(text(a->element(i), w));
        memo_[index] = r;
        return r;
    }

    std::shared_ptr<PartSetting> setting(Value v, Where w) {
        // The numbers used below are positions in this list. A name added in the middle moves all
        // later ones, so new names are best put at the end.
        static const Names<17> n = {"SettingName",
                                    "PartSettingType",
                                    "Value",
                                    "Value2D",
                                    "IntValue",
                                    "IndexValue",
                                    "StringValue",
                                    "Min",
                                    "Max",
                                    "indexListPrimary",
                                    "indexListSecondary",
                                    "points",
                                    "stringOptions",
                                    "UnlockSku",
                                    "CustomControlVisible",
                                    "customControlAnchor",
                                    "defaultScreenPosition"};
        return once<PartSetting>(record(v, "PartSetting", w), [&](PartSetting& s, const Object& o) {
            auto m = members(o, n);
            // Builds the place for error messages from the same index that selects the value; both
            // must be changed together.
            auto at = [&](size_t i) { return Where{"PartSetting", n[i]}; };
            // The has() tests let a class without some of these members still load, with the
            // defaults left in place.
            if (m.has(0)) s.SettingName = text(m[0], at(0));
            if (m.has(1))
                s.PartSettingType = PartSettingType(enumeration(m[1], "PartSettingType", at(1)));
            if (m.has(2)) s.Value = single(m[2], at(2));
            if (m.has(3)) s.Value2D = v2(m[3], at(3));
            if (m.has(4)) s.IntValue = int32(m[4], at(4));
            if (m.has(5)) s.IndexValue = int32(m[5], at(5));
            if (m.has(6)) s.StringValue = text(m[6], at(6));
            if (m.has(7)) s.Min = single(m[7], at(7));
            if (m.has(8)) s.Max = single(m[8], at(8));
            if (m.has(9)) s.indexListPrimary = ints(m[9], at(9));
            if (m.has(10)) s.indexListSecondary = ints(m[10], at(10));
            // Points are appended in list order, and a null entry becomes a null pointer, not a
            // gap. Errors name the list as a whole, not the position in it.
            if (m.has(11)) list(m[11], at(11), [&](Value e) { s.points.push_back(v3(e, at(11))); });
            if (m.has(12)) s.stringOptions = strings(m[12], at(12));
            if (m.has(13)) s.UnlockSku = text(m[13], at(13));
            if (m.has(14)) s.CustomControlVisible = boolean(m[14], at(14));
            if (m.has(15)) s.customControlAnchor = v2(m[15], at(15));
            if (m.has(16)) s.defaultScreenPosition = v2(m[16], at(16));
        });
    }

    std::shared_ptr<PartData> part(Value v, Where w) {
        // As in setting(), the position of a name is the index used below.
        static const Names<15> n = {"PartName",
                                    "PartDescription",
                                    "PartSku",
                                    "PartPrefab",
                                    "pid",
                                    "partMaterialId",
                                    "buoyancy",
                                    "density",
                                    "savedVelocities",
                                    "savedAngularVelocities",
                                    "Z_layer",
                                    "lastPositions",
                                    "lastRotations",
                                    "partColorOverride",
                                    "partSettings"};
        return once<PartData>(record(v, "PartData", w), [&](PartData& d, const Object& o) {
            auto m = members(o, n);
            auto at = [&](size_t i) { return Where{"PartData", n[i]}; };
            if (m.has(0)) d.PartName = text(m[0], at(0));
            if (m.has(1)) d.PartDescription = text(m[1], at(1));
            if (m.has(2)) d.PartSku = text(m[2], at(2));
            if (m.has(3)) d.PartPrefab = int32(m[3], at(3));
            if (m.has(4)) d.pid = int32(m[4], at(4));
            if (m.has(5)) d.partMaterialId = int32(m[5], at(5));
            if (m.has(6)) d.buoyancy = single(m[6], at(6));
            if (m.has(7)) d.density = single(m[7], at(7));
            // No has() test is needed here: a missing member reads as null, and null gives an
            // empty vector. The same goes for the other arrays and lists of this record.
            d.savedVelocities =
                records<SerializableVector2>(m[8], at(8), [&](Value e) { return v2(e, at(8)); });
            d.savedAngularVelocities = floats(m[9], at(9));
            if (m.has(10)) d.Z_layer = int32(m[10], at(10));
            d.lastPositions =
                records<SerializableVector3>(m[11], at(11), [&](Value e) { return v3(e, at(11)); });
            d.lastRotations = floats(m[12], at(12));
            // A missing or null colour ends up as a null pointer.
            d.partColorOverride = color(m[13], at(13));
            list(m[14], at(14), [&](Value e) { d.partSettings.push_back(setting(e, at(14))); });
        });
    }

    std::shared_ptr<JointPartPair> pair(Value v, Where w) {
        static const Names<8> n = {"joint_pair_id",  "part_id_a",    "part_id_b",
                                   "body_id_a",      "body_id_b",    "collider_ids_a",
                                   "collider_ids_b", "joint_created"};
        return once<JointPartPair>(
            record(v, "JointPartPair", w), [&](JointPartPair& p, const Object& o) {
                auto m = members(o, n);
                auto at = [&](size_t i) { return Where{"JointPartPair", n[i]}; };
                // Matches the first five names one to one; reordering either list alone would put
                // ids into the wrong fields.
                int32_t* ints5[5] = {&p.joint_pair_id, &p.part_id_a, &p.part_id_b, &p.body_id_a,
                                     &p.body_id_b};
                for (size_t i = 0; i < 5; ++i)
                    if (m.has(i)) *ints5[i] = int32(m[i], at(i));
                // The two id lists are read separately, and nothing requires them to have the same
                // length.
                p.collider_ids_a = ints(m[5], at(5));
                p.collider_ids_b = ints(m[6], at(6));
                if (m.has(7)) p.joint_created = boolean(m[7], at(7));
            });
    }

    std::shared_ptr<JointData> joint(Value v, Where w) {
        static const Names<10> n = {"joint_id",  "part_pair_list", "centerPosition", "jointType",
                                    "JointName", "_useMotor",      "_motorSpeed",    "_useLimits",
                                    "_limitLow", "_limitHigh"};
        return once<JointData>(record(v, "JointData", w), [&](JointData& j, const Object& o) {
            auto m = members(o, n);
            auto at = [&](size_t i) { return Where{"JointData", n[i]}; };
            if (m.has(0)) j.joint_id = int32(m[0], at(0));
            // The pairs go through pair() and its memo, so a pair listed under two joints would be
            // one shared record.
            list(m[1], at(1), [&](Value e) { j.part_pair_list.push_back(pair(e, at(1))); });
            // Set even when the member is missing, and is then a null pointer.
            j.centerPosition = v3(m[2], at(2));
            // enumeration() returns a plain number, and the cast gives it the field's type.
            if (m.has(3)) j.jointType = NewJointType(enumeration(m[3], "NewJointType", at(3)));
            if (m.has(4)) j.JointName = text(m[4], at(4));
            if (m.has(5)) j._useMotor = boolean(m[5], at(5));
            if (m.has(6)) j._motorSpeed = single(m[6], at(6));
            if (m.has(7)) j._useLimits = boolean(m[7], at(7));
            if (m.has(8)) j._limitLow = single(m[8], at(8));
            if (m.has(9)) j._limitHigh = single(m[9], at(9));
        });
    }

    std::shared_ptr<RopeData> rope(Value v, Where w) {
        static const Names<11> n = {
            "rope_id",       "part_a_id",   "part_b_id", "body_a_id", "body_b_id", "anchorOffset1",
            "anchorOffset2", "maxDistance", "ropeType",  "p_a",       "p_b"};
        return once<RopeData>(record(v, "RopeData", w), [&](RopeData& r, const Object& o) {
            auto m = members(o, n);
            auto at = [&](size_t i) { return Where{"RopeData", n[i]}; };
            // The same pairing as in pair(): entry i belongs to name i for the first five names.
            int32_t* ints5[5] = {&r.rope_id, &r.part_a_id, &r.part_b_id, &r.body_a_id,
                                 &r.body_b_id};
            for (size_t i = 0; i < 5; ++i)
                if (m.has(i)) *ints5[i] = int32(m[i], at(i));
            // The two offsets here, and the points p_a and p_b further down, may each come out as
            // null pointers.
            r.anchorOffset1 = v3(m[5], at(5));
            r.anchorOffset2 = v3(m[6], at(6));
            if (m.has(7)) r.maxDistance = single(m[7], at(7));
            if (m.has(8)) r.ropeType = RopeType(enumeration(m[8], "RopeType", at(8)));
            r.p_a = v3(m[9], at(9));
            r.p_b = v3(m[10], at(10));
        });
    }

    std::shared_ptr<LogicPartReference> partRef(Value v, Where w) {
        static const Names<2> n = {"PartId", "AnchoredPosition"};
        return once<LogicPartReference>(
            record(v, "LogicPartReference", w), [&](LogicPartReference& r, const Object& o) {
                auto m = members(o, n);
                if (m.has(0)) r.PartId = int32(m[0], {"LogicPartReference", n[0]});
                // Missing and null positions both give a null pointer, while a missing PartId
                // keeps its default.
                r.AnchoredPosition = v2(m[1], {"LogicPartReference", n[1]});
            });
    }
    std::shared_ptr<LogicAndOrReference> gate(Value v, Where w) {
        static const Names<4> n = {"LogicId", "AnchoredPosition", "Type", "IsOn"};
        return once<LogicAndOrReference>(
            record(v, "LogicAndOrReference", w), [&](LogicAndOrReference& r, const Object& o) {
                auto m = members(o, n);
                auto at = [&](size_t i) { return Where{"LogicAndOrReference", n[i]}; };
                if (m.has(0)) r.LogicId = int32(m[0], at(0));
                r.AnchoredPosition = v2(m[1], at(1));
                // Read as a plain Int32, unlike ConnectionType in connection(): an enumeration
                // object in this place would be refused.
                if (m.has(2)) r.Type = int32(m[2], at(2));
                if (m.has(3)) r.IsOn = boolean(m[3], at(3));
            });
    }
    std::shared_ptr<LogicConnection> connection(Value v, Where w) {
        static const Names<6> n = {"OutputPartID", "OutputID",       "InputPartID",
                                   "InputID",      "ConnectionType", "SendOn"};
        return once<LogicConnection>(
            record(v, "LogicConnection", w), [&](LogicConnection& c, const Object& o) {
                auto m = members(o, n);
                auto at = [&](size_t i) { return Where{"LogicConnection", n[i]}; };
                // Covers the first four names only; the two members after them have other types
                // and are read one by one.
                int32_t* ints4[4] = {&c.OutputPartID, &c.OutputID, &c.InputPartID, &c.InputID};
                for (size_t i = 0; i < 4; ++i)
                    if (m.has(i)) *ints4[i] = int32(m[i], at(i));
                if (m.has(4))
                    c.ConnectionType =
                        LogicConnectionType(enumeration(m[4], "LogicConnectionType", at(4)));
                if (m.has(5)) c.SendOn = boolean(m[5], at(5));
            });
    }
    std::shared_ptr<LogicData> logic(Value v, Where w) {
        static const Names<3> n = {"PartReferences", "AndOrReferences", "Connections"};
        // A world without logic data gets a null pointer here, not an empty record.
        return once<LogicData>(record(v, "LogicData", w), [&](LogicData& l, const Object& o) {
            auto m = members(o, n);
            auto at = [&](size_t i) { return Where{"LogicData", n[i]}; };
            // Each of the three arrays may be missing or null, which gives an empty vector.
            l.PartReferences = records<LogicPartReference>(
                m[0], at(0), [&](Value e) { return partRef(e, at(0)); });
            l.AndOrReferences =
                records<LogicAndOrReference>(m[1], at(1), [&](Value e) { return gate(e, at(1)); });
            l.Connections = records<LogicConnection>(m[2], at(2),
                                                     [&](Value e) { return connection(e, at(2)); });
        });
    }

    // run() has already checked that this index is a class object named WorldData, so the object
    // is used here without going through record().
    std::shared_ptr<WorldData> world(uint32_t root) {
        static const Names<10> n = {
            "environmentDataId", "zoom",      "cameraLocation", "FollowingID",     "partsData",
            "jointsData",        "ropesData", "logicData",      "GlobalProjectID", "VersionNumber"};
        const Object& o = g_.objects[root];
        auto w = std::make_shared<WorldData>();
        memo_[root] = w;
        auto m = members(o, n);
        auto at = [&](size_t i) { return Where{"WorldData", n[i]}; };
        // Members are read in a fixed order, so if a file has several errors, the one reported is
        // the first met in this order.
        if (m.has(0)) w->environmentDataId = int32(m[0], at(0));
        if (m.has(1)) w->zoom = single(m[1], at(1));
        w->cameraLocation = v2(m[2], at(2));
        if (m.has(3)) w->FollowingID = int32(m[3], at(3));
        // Null entries in the arrays of parts, joints and ropes are kept, so code that walks them
        // has to expect null pointers.
        w->partsData = records<PartData>(m[4], at(4), [&](Value e) { return part(e, at(4)); });
        w->jointsData = records<JointData>(m[5], at(5), [&](Value e) { return joint(e, at(5)); });
        w->ropesData = records<RopeData>(m[6], at(6), [&](Value e) { return rope(e, at(6)); });
        w->logicData = logic(m[7], at(7));
        if (m.has(8)) w->GlobalProjectID = int32(m[8], at(8));
        if (m.has(9)) w->VersionNumber = int32(m[9], at(9));
        return w;
    }

    const Graph& g_;
    // One slot per graph object, empty until that object is read. A shared_ptr<void> remembers how
    // to destroy the record it was made from, so mixing types here is fine. The entries go away
    // with the Decoder, and the records live on through the pointers in the result.
    std::vector<std::shared_ptr<void>> memo_;
    // One entry per class of the graph, filled by members(). The outer vector is never resized, so
    // the references that Members keeps stay valid while nested records are read.
    std::vector<std::vector<int>> slots_;
    // Elements that may still be copied out of lists and arrays; it only ever goes down.
    uint64_t budget_;
};

}  // namespace

Result<std::shared_ptr<WorldData>> ProjectDecoder::FromGraph(const nrbf::Graph& g) {
    try {
        // The result holds copies of all texts and numbers and nothing that points into the graph,
        // so the graph may be dropped afterwards.
        return Result<std::shared_ptr<WorldData>>::Ok(Decoder(g).run());
    } catch (const DecodeError& e) {
        // A failure gives up the whole project: the records built so far are released while the
        // exception unwinds, and only the message is returned.
        return Result<std::shared_ptr<WorldData>>::Fail(e.text);
    }
}

}  // namespace bw
