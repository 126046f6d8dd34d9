/*
 * Turns an object graph into the bytes of a record stream without recursing over the graph. A
 * queue holds the objects that get a top-level record, and a stack of frames holds the classes and
 * arrays whose slots are still being written. Writing a slot may push a frame for an inline child
 * or append a child to the queue, and the stack is drained before the next queued object starts.
 * Ids are handed out on first reference and shared by both paths, so an object is written once and
 * referenced afterwards. An inconsistency throws WriteError, which the public entry turns into a
 * failed result.
 */
#include "game/project/NrbfWriter.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/platform/Utf8.h"

namespace bw::nrbf {
namespace {

struct WriteError {
    std::string reason;
};

// Good for one run(): ids, queue and output are never reset, and run() moves the output away.
class Writer {
public:
    // In all three tables 0 means "not written or referenced yet"; that works because no id handed
    // out is ever 0.
    explicit Writer(const Graph& g)
        : g_(g),
          ids_(g.objects.size(), 0),
          classMeta_(g.classes.size(), 0),
          libIds_(g.libraries.size(), 0) {}

    std::vector<uint8_t> run() {
        // Must come before ids_ and objects are indexed with the root.
        if (g_.root >= g_.objects.size()) fail("root index out of range");
        // Only a starting capacity, 64 KiB or 40 bytes per object, whichever is more: 1,000
        // objects reserve 65,536 bytes, 10,000 reserve 400,000.
        out_.reserve(std::max<size_t>(1 << 16, g_.objects.size() * 40));
        u8(uint8_t(RecordType::SerializedStreamHeader));
        i32(1);
        i32(-1);
        i32(1);
        i32(0);
        // Every library first, so that any class record may name any of them.
        for (size_t lib = 0; lib < g_.libraries.size(); ++lib) library(int32_t(lib));
        // The root's id is fixed by hand, so assign() finds it set and returns 1 even for a value
        // type, which would otherwise get a negative id. nextId_ starts at 2 to keep 1 free for
        // it.
        ids_[g_.root] = 1;
        queue_.push_back(g_.root);
        // Indexed on purpose: step() appends to queue_ while this loop runs, which could
        // invalidate iterators. The size is read anew each round, so objects found on the way are
        // written too.
        for (size_t next = 0; next < queue_.size(); ++next) {
            writeObject(queue_[next]);
            while (!stack_.empty()) step();
        }
        u8(uint8_t(RecordType::MessageEnd));
        return std::move(out_);
    }

private:
    // An object whose slots are partly written: `next` is the first slot still to write, and the
    // frame is finished when it reaches `count`.
    struct Frame {
        uint32_t object;
        uint32_t next;
        uint32_t count;
    };

    [[noreturn]] void fail(std::string r) { throw WriteError{std::move(r)}; }

    void u8(uint8_t v) { out_.push_back(v); }
    // Least significant byte first, whatever the machine's own byte order.
    void i32(int32_t v) {
        uint32_t u = uint32_t(v);
        uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
        out_.insert(out_.end(), b, b + 4);
    }
    void u64(uint64_t v) {
        for (int i = 0; i < 8; ++i) out_.push_back(uint8_t(v >> (8 * i)));
    }
    // Writes the length in bytes, not characters, and then the text without a terminator.
    void string(std::string_view s) {
        if (s.size() > 0x7FFFFFFF) fail("string longer than 2^31 - 1 bytes");
        // Peers refuse a stream with such text: better no file than one nobody can read.
        if (!Utf8::IsValid(s)) fail("string is not valid UTF-8");
        uint32_t n = uint32_t(s.size());
        // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes
        // 0xAC 0x02. The do-while makes an empty string still write its single 0 byte.
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            u8(n ? b | 0x80 : b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // Writes a library record the first time an index is asked for. A negative index means no
    // library and is ignored. As run() asks for every library up front, later calls write nothing
    // and only check the index.
    void library(int32_t lib) {
        if (lib < 0) return;
        if (size_t(lib) >= g_.libraries.size()) fail("library index out of range");
        if (libIds_[lib]) return;
        libIds_[lib] = nextId_++;
        u8(uint8_t(RecordType::BinaryLibrary));
        i32(libIds_[lib]);
        string(g_.libraries[lib]);
    }
    void librariesOf(const TypeInfo& t) {
        if (t.binaryType == BinaryType::Class && t.library >= 0) library(t.library);
    }

    // Writes what a type needs beyond its BinaryType code, which the caller has already written.
    // Strings, objects and arrays of them need nothing more.
    void typeInfo(const TypeInfo& t) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                // Size 0 covers Char and Decimal as well as invalid kinds, so those two are let
                // through by name.
                if (PrimitiveSize(t.primitive) == 0 && t.primitive != PrimitiveType::Char &&
                    t.primitive != PrimitiveType::Decimal)
                    fail("member of unknown primitive type");
                u8(uint8_t(t.primitive));
                break;
            case BinaryType::SystemClass:
                string(t.className);
                break;
            case BinaryType::Class:
                // Checked before libIds_ is indexed with it below.
                if (t.library < 0 || size_t(t.library) >= g_.libraries.size())
                    fail("class type " + t.className + " without a library");
                string(t.className);
                i32(libIds_[t.library]);
                break;
            default:
                break;
        }
    }

    // Writes the bare value without a type code. The slot's declared type must match exactly: an
    // Int32 in an Int64 slot fails rather than being widened, since a reader would take the wrong
    // number of bytes.
    void primitive(PrimitiveType t, const Value& v) {
        if (!IsKnownPrimitive(uint8_t(t))) fail("value of unknown primitive type");
        if (v.kind != Value::Kind::Primitive || v.type != t)
            fail(std::string("a ") + PrimitiveName(t) + " slot holds another value");
        switch (t) {
            case PrimitiveType::Boolean:
                u8(v.bits ? 1 : 0);
                break;
            case PrimitiveType::Byte:
            case PrimitiveType::SByte:
                u8(uint8_t(v.bits));
                break;
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16:
                // Keeping the low bytes undoes the sign extension in Value: an Int16 of -2 is
                // written as FE FF.
                u8(uint8_t(v.bits));
                u8(uint8_t(v.bits >> 8));
                break;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single:
                i32(int32_t(uint32_t(v.bits)));
                break;
            case PrimitiveType::Char:
                utf8(uint32_t(v.bits));
                break;
            case PrimitiveType::Decimal:
                // For a Decimal the bits are an index, and the number itself is written as its
                // text.
                if (v.bits >= g_.decimals.size()) fail("decimal index out of range");
                string(g_.decimals[v.bits]);
                break;
            default:
                // What remains are the 8-byte kinds: Double, Int64, UInt64, TimeSpan and DateTime.
                u64(v.bits);
                break;
        }
    }
    // Encodes one code point in one to four bytes; U+20AC, for example, becomes E2 82 AC.
    // Surrogates are refused because they have no valid UTF-8 form.
    void utf8(uint32_t cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) fail("a Char slot holds a surrogate");
        if (cp < 0x80) {
            u8(uint8_t(cp));
        } else if (cp < 0x800) {
            u8(uint8_t(0xC0 | cp >> 6));
            u8(uint8_t(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            u8(uint8_t(0xE0 | cp >> 12));
            u8(uint8_t(0x80 | (cp >> 6 & 0x3F)));
            u8(uint8_t(0x80 | (cp & 0x3F)));
        } else if (cp < 0x110000) {
            u8(uint8_t(0xF0 | cp >> 18));
            u8(uint8_t(0x80 | (cp >> 12 & 0x3F)));
            u8(uint8_t(0x80 | (cp >> 6 & 0x3F)));
            u8(uint8_t(0x80 | (cp & 0x3F)));
        } else {
            fail("a Char slot holds no character");
        }
    }

    // Writes an object's record where it is first referenced; its slots follow through frames.
    void writeObject(uint32_t index) {
        const Object& o = g_.objects[index];
        int32_t id = 0;
        switch (o.kind) {
            case Object::Kind::String:
                id = assign(index);
                u8(uint8_t(RecordType::BinaryObjectString));
                i32(id);
                string(o.text);
                return;
            case Object::Kind::Class: {
                if (o.classIndex >= g_.classes.size()) fail("class index out of range");
                const ClassInfo& c = g_.classes[o.classIndex];
                // step() indexes the values and the member types with one counter, so the counts
                // must agree before a frame is pushed.
                if (o.values.size() != c.memberNames.size() ||
                    c.memberTypes.size() != c.memberNames.size())
                    fail("object of " + c.name + " has " + std::to_string(o.values.size()) +
                         " values for " + std::to_string(c.memberNames.size()) + " members");
                // The class was described by an earlier object, so this record only names that
                // object's id and leaves the member names and types out.
                if (classMeta_[o.classIndex]) {
                    id = assign(index);
                    u8(uint8_t(RecordType::ClassWithId));
                    i32(id);
                    i32(classMeta_[o.classIndex]);
                } else {
                    // Library records have to be complete before this record starts, as they
                    // cannot stand inside it.
                    library(c.library);
                    for (const auto& t : c.memberTypes) librariesOf(t);
                    id = assign(index);
                    // Later objects of the class refer to this object's id, so it is kept even
                    // when negative.
                    classMeta_[o.classIndex] = id;
                    u8(uint8_t(c.library < 0 ? RecordType::SystemClassWithMembersAndTypes
                                             : RecordType::ClassWithMembersAndTypes));
                    i32(id);
                    string(c.name);
                    i32(int32_t(c.memberNames.size()));
                    for (const auto& n : c.memberNames) string(n);
                    for (const auto& t : c.memberTypes) u8(uint8_t(t.binaryType));
                    for (const auto& t : c.memberTypes) typeInfo(t);
                    if (c.library >= 0) i32(libIds_[c.library]);
                }
                // An object without members is complete here and needs no frame.
                if (!o.values.empty()) stack_.push_back({index, 0, uint32_t(o.values.size())});
                return;
            }
            case Object::Kind::Array:
                break;
        }
        // Fewer values than the length are allowed, more are not.
        if (o.length < 0 || o.values.size() > size_t(o.length))
            fail("array holds more values than its length");
        const TypeInfo& t = o.elementType;
        bool prim = t.binaryType == BinaryType::Primitive;
        switch (o.arrayKind) {
            case ArrayKind::SinglePrimitive:
                if (!prim) fail("primitive array of non-primitive elements");
                id = assign(index);
                u8(uint8_t(RecordType::ArraySinglePrimitive));
                i32(id);
                i32(o.length);
                u8(uint8_t(t.primitive));
                break;
            case ArrayKind::SingleObject:
            case ArrayKind::SingleString:
                id = assign(index);
                u8(uint8_t(o.arrayKind == ArrayKind::SingleObject ? RecordType::ArraySingleObject
                                                                  : RecordType::ArraySingleString));
                i32(id);
                i32(o.length);
                break;
            case ArrayKind::Binary:
                if (t.binaryType == BinaryType::Class &&
                    (t.library < 0 || size_t(t.library) >= g_.libraries.size()))
                    fail("array element class without a library");
                librariesOf(t);
                id = assign(index);
                u8(uint8_t(RecordType::BinaryArray));
                i32(id);
                u8(0);
                i32(1);
                i32(o.length);
                u8(uint8_t(t.binaryType));
                typeInfo(t);
                break;
        }
        // Primitive elements refer to no other object, so they are written straight away without a
        // frame.
        if (prim) {
            for (int32_t i = 0; i < o.length; ++i) {
                Value v = o.element(i);
                primitive(t.primitive, v);
            }
            return;
        }
        // Counts the full length, not just the stored values, so that the unstored tail is written
        // as well.
        if (o.length > 0) stack_.push_back({index, 0, uint32_t(o.length)});
    }

    // Ids are given where an object is first referenced; value types count down from -1.
    int32_t assign(uint32_t index) {
        // Calling this again for the same object returns the id it already has.
        if (!ids_[index]) {
            const Object& o = g_.objects[index];
            bool value = o.kind == Object::Kind::Class && o.classIndex < g_.classes.size() &&
                         g_.classes[o.classIndex].valueType;
            // Both signs draw on one counter: with nextId_ at 5 a value type gets -5 and the next
            // object 6.
            ids_[index] = value ? -(nextId_++) : nextId_++;
        }
        return ids_[index];
    }

    // Picks the shortest record for n nulls, where n is at least 1: one byte for a single null,
    // two for up to 255, five beyond that.
    void nullRun(uint32_t n) {
        if (n == 1) {
            u8(uint8_t(RecordType::ObjectNull));
        } else if (n < 256) {
            u8(uint8_t(RecordType::ObjectNullMultiple256));
            u8(uint8_t(n));
        } else {
            u8(uint8_t(RecordType::ObjectNullMultiple));
            i32(int32_t(n));
        }
    }

    // Writes one slot, or one run of nulls, of the innermost open object, or closes that object
    // when no slots are left.
    void step() {
        Frame& f = stack_.back();
        if (f.next == f.count) {
            stack_.pop_back();
            return;
        }
        const Object& o = g_.objects[f.object];
        bool isClass = o.kind == Object::Kind::Class;
        const TypeInfo& t = isClass ? g_.classes[o.classIndex].memberTypes[f.next] : o.elementType;
        Value v = isClass ? o.values[f.next] : o.element(int32_t(f.next));
        if (t.binaryType == BinaryType::Primitive) {
            primitive(t.primitive, v);
            ++f.next;
            return;
        }
        if (v.kind == Value::Kind::Null) {
            uint32_t n = 1;
            // Only array elements are merged into a run; class members get a null record each. In
            // an array of 5 with just element 0 set, one record covers the other 4.
            if (!isClass)
                while (f.next + n < f.count && o.element(int32_t(f.next + n)).isNull()) ++n;
            f.next += n;
            nullRun(n);
            return;
        }
        // Advance first: once writeObject() has pushed a frame, `f` may dangle, and on return this
        // slot must count as done.
        ++f.next;
        if (v.kind == Value::Kind::Primitive) {
            // A boxed primitive where an object may stand.
            u8(uint8_t(RecordType::MemberPrimitiveTyped));
            u8(uint8_t(v.type));
            primitive(v.type, v);
            return;
        }
        uint32_t child = v.object();
        if (child >= g_.objects.size()) fail("object index out of range");
        if (!ids_[child]) {
            const Object& c = g_.objects[child];
            // Strings and value types go inline, as the standard formatter writes them; other
            // objects follow at the top level, in the order they were first referenced.
            if (c.kind == Object::Kind::String ||
                (c.kind == Object::Kind::Class && c.classIndex < g_.classes.size() &&
                 g_.classes[c.classIndex].valueType)) {
                writeObject(child);  // may push a frame: `f` is not used after this
                return;
            }
            // The id is given now though the record comes later, so the reference below can be
            // written. A set id also keeps the object from being queued twice.
            assign(child);
            queue_.push_back(child);
        }
        u8(uint8_t(RecordType::MemberReference));
        i32(ids_[child]);
    }

    const Graph& g_;
    std::vector<int32_t> ids_;
    // Per class, the id of the object whose record carried the class description.
    std::vector<int32_t> classMeta_;
    std::vector<int32_t> libIds_;
    std::vector<Frame> stack_;
    std::vector<uint32_t> queue_;
    std::vector<uint8_t> out_;
    int32_t nextId_ = 2;
};

}  // namespace

// Only WriteError becomes a failed result; other exceptions, such as running out of memory, pass
// through to the caller.
Result<std::vector<uint8_t>> NrbfWriter::Write(const Graph& g) {
    try {
        Writer w(g);
        return Result<std::vector<uint8_t>>::Ok(w.run());
    } catch (const WriteError& e) {
        return Result<std::vector<uint8_t>>::Fail(e.reason);
    }
}

}  // namespace bw::nrbf
