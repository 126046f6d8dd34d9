/*
 * Decodes a binary serialization stream into a Graph. Reader::run reads the header and then loops:
 * while an object still has unfilled slots it lets fillTop take the next one, otherwise it reads a
 * top-level record. Nested objects are tracked on an explicit stack of frames, so nesting depth
 * does not consume the call stack. References are only noted on the way and are resolved after the
 * message end, since they may point forward. Stream ids are mapped to graph indices, and the
 * finished graph contains indices only. A failing check throws with a byte offset, which
 * NrbfReader::Read turns into a failed Result.
 */
#include "game/project/NrbfReader.h"

#include <chrono>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/platform/Utf8.h"
#include "game/project/FlatIdMap.h"

namespace bw::nrbf {
namespace {

// Thrown by Reader::fail and caught in NrbfReader::Read, which puts the offset in front of the
// reason.
struct ReadError {
    size_t offset;
    std::string reason;
};

// An object whose slots are still being filled from the records that follow it.
struct Frame {
    uint32_t object;
    // Equals the object's stored values plus pending. With 2 values stored and 3 nulls pending,
    // next is 5.
    uint32_t next;     // next slot to fill
    uint32_t count;    // slots in all
    uint32_t pending;  // nulls announced but not yet stored (arrays only)
};

// A reference by id, resolved once the whole stream is known.
struct Fixup {
    uint32_t object;
    // Position in the object's values, where a placeholder is already stored by the time of
    // resolve.
    uint32_t slot;
    int32_t id;
    // Where the reference record began, kept so that a late failure still points at it.
    size_t offset;
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : begin_(data), p_(data), end_(data + size) {
        // Runs of nulls cost one byte of input for up to 2^31 elements; cap what they may expand
        // to so that a tiny stream cannot make us store billions of empty slots.
        nullBudget_ = 16 * size + 4096;
    }

    // Works once per Reader, as it consumes the input and moves the graph out.
    Graph run() {
        readHeader();
        bool ended = false;
        while (!ended) {
            // Bytes after an unfinished object belong to its slots, so frames take precedence. It
            // also means a message end is accepted only when no object is left open.
            if (!stack_.empty()) {
                fillTop();
                continue;
            }
            // Taken before the code byte is consumed, so that errors point at the start of the
            // record.
            size_t at = offset();
            uint8_t code = u8();
            switch (code) {
                case uint8_t(RecordType::MessageEnd):
                    ended = true;
                    break;
                case uint8_t(RecordType::BinaryLibrary):
                    library();
                    break;
                case uint8_t(RecordType::ClassWithId):
                case uint8_t(RecordType::SystemClassWithMembersAndTypes):
                case uint8_t(RecordType::ClassWithMembersAndTypes):
                case uint8_t(RecordType::BinaryObjectString):
                case uint8_t(RecordType::BinaryArray):
                case uint8_t(RecordType::ArraySinglePrimitive):
                case uint8_t(RecordType::ArraySingleObject):
                case uint8_t(RecordType::ArraySingleString):
                    objectRecord(code, at);
                    break;
                default:
                    unexpected(code, at, "at the top level");
            }
        }
        if (p_ != end_) fail(offset(), std::to_string(end_ - p_) + " bytes after the message end");
        // Must follow the loop: only now are the ids of all objects known.
        resolve();
        return std::move(g_);
    }

private:
    [[noreturn]] void fail(size_t at, std::string reason) {
        throw ReadError{at, std::move(reason)};
    }
    size_t offset() const { return size_t(p_ - begin_); }
    size_t remaining() const { return size_t(end_ - p_); }

    // Has to precede any direct read through p_. It compares with the bytes left instead of
    // advancing the pointer, which could run past the buffer.
    void need(size_t n) {
        if (remaining() < n)
            fail(offset(), "stream ends early (" + std::to_string(n) + " bytes needed, " +
                               std::to_string(remaining()) + " left)");
    }
    uint8_t u8() {
        need(1);
        return *p_++;
    }
    int32_t i32() {
        need(4);
        // Assembled byte by byte, least significant first, so neither the host's byte order nor
        // the alignment of the input matters.
        uint32_t v =
            uint32_t(p_[0]) | uint32_t(p_[1]) << 8 | uint32_t(p_[2]) << 16 | uint32_t(p_[3]) << 24;
        p_ += 4;
        return int32_t(v);
    }
    uint64_t u64() {
        need(8);
        uint64_t v = 0;
        // Starts at the last byte, the most significant one, and shifts it up as the lower ones
        // follow.
        for (int i = 7; i >= 0; --i) v = v << 8 | p_[i];
        p_ += 8;
        return v;
    }

    // A length in 7-bit groups, least significant first: at most 5 bytes and 2^31 - 1.
    int32_t length7() {
        size_t at = offset();
        uint32_t v = 0;
        for (int i = 0; i < 5; ++i) {
            uint8_t b = u8();
            // The fifth group starts at bit 28, so only its low 3 bits fit below 2^31. The mask
            // also covers the continuation bit, ruling out a sixth byte.
            if (i == 4 && (b & 0xF8)) fail(at, "length prefix exceeds 2^31 - 1");
            // For the bytes AC 02 the first gives 0x2C = 44 and the second 2 << 7 = 256, together
            // 300.
            v |= uint32_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) return int32_t(v);
        }
        fail(at, "length prefix longer than 5 bytes");
    }
    std::string string() {
        int32_t n = length7();
        // Checked before the string is built, so a false length cannot cause a large allocation.
        if (size_t(n) > remaining())
            fail(offset(), "string of " + std::to_string(n) + " bytes but only " +
                               std::to_string(remaining()) + " left");
        std::string s(reinterpret_cast<const char*>(p_), size_t(n));
        // The standard formatter refuses such text; accepting it would let us write files that
        // peers cannot read and JSON that no parser takes.
        if (size_t bad = Utf8::ValidPrefix(s); bad != s.size())
            fail(offset() + bad, "string is not valid UTF-8");
        // Advanced only after the check, because the error offset above counts from the start of
        // the text.
        p_ += n;
        return s;
    }
    // Reads a signed 32-bit number and refuses negatives, so that callers can convert it to an
    // unsigned size.
    int32_t count(const char* what) {
        size_t at = offset();
        int32_t n = i32();
        if (n < 0) fail(at, std::string("negative ") + what + " " + std::to_string(n));
        return n;
    }

    void readHeader() {
        if (u8() != uint8_t(RecordType::SerializedStreamHeader))
            fail(0, "not a serialization stream (no header record)");
        // Kept as a stream id for now; resolve turns it into an index.
        rootId_ = i32();
        i32();  // header id: only meaningful for remoting headers
        size_t at = offset();
        // Declarators in one declaration are evaluated from left to right, so major is read first.
        int32_t major = i32(), minor = i32();
        if (major != 1 || minor != 0)
            fail(at, "unsupported stream version " + std::to_string(major) + "." +
                         std::to_string(minor));
    }

    void library() {
        size_t at = offset();
        int32_t id = i32();
        std::string name = string();
        // Two ids with the same name share one graph index, as addLibrary reuses an existing
        // entry; the same id twice is an error.
        if (!libraries_.emplace(id, g_.addLibrary(name)).second)
            fail(at, "library id " + std::to_string(id) + " defined twice");
    }
    int32_t libraryIndex(int32_t id, size_t at) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) fail(at, "unknown library id " + std::to_string(id));
        return it->second;
    }

    // Appends the object and records its stream id. Objects go through here, so this is where an
    // id of 0 or a repeated id is refused. The answer is the graph index, not the id.
    uint32_t newObject(int32_t id, size_t at, Object o) {
        if (id == 0) fail(at, "object id 0");
        uint32_t index = g_.add(std::move(o));
        if (!ids_.insert(Key(id), index))
            fail(at, "object id " + std::to_string(id) + " defined twice");
        return index;
    }

    // Reads the data that follows a type code. Kinds without a case, such as String and Object,
    // have none and consume no bytes.
    TypeInfo additionalInfo(BinaryType bt) {
        TypeInfo t;
        t.binaryType = bt;
        switch (bt) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                size_t at = offset();
                uint8_t c = u8();
                if (!IsKnownPrimitive(c)) fail(at, "unknown primitive type " + std::to_string(c));
                t.primitive = PrimitiveType(c);
                break;
            }
            case BinaryType::SystemClass:
                t.className = string();
                break;
            case BinaryType::Class: {
                t.className = string();
                // Taken after the class name, so that an unknown library is reported at its id.
                size_t at = offset();
                t.library = libraryIndex(i32(), at);
                break;
            }
            default:
                break;
        }
        return t;
    }
    BinaryType binaryType() {
        size_t at = offset();
        uint8_t c = u8();
        if (c > uint8_t(BinaryType::PrimitiveArray))
            fail(at, "unknown member type " + std::to_string(c));
        return BinaryType(c);
    }

    // Reads a class, array or string record whose code was just read; answers its index.
    uint32_t objectRecord(uint8_t code, size_t at) {
        switch (RecordType(code)) {
            case RecordType::ClassWithId: {
                int32_t id = i32();
                size_t metaAt = offset();
                int32_t meta = i32();
                const uint32_t* known = classOfId_.find(Key(meta));
                if (!known)
                    fail(metaAt, "metadata id " + std::to_string(meta) + " names no earlier class");
                // Copied out before classOfId_ is changed by the insertion below.
                uint32_t ci = *known;
                uint32_t index = classObject(id, at, ci);
                // The new object's id also becomes usable as a metadata id, so a later record may
                // name this object instead of the one that declared the class. Registering comes
                // after classObject, which has already refused 0 and repeated ids.
                classOfId_.insert(Key(id), ci);
                return index;
            }
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                int32_t id = i32();
                ClassInfo c;
                c.name = string();
                int32_t n = count("member count");
                // A member needs at least 2 bytes, one for the length of its name and one for its
                // type code. With 10 bytes left, 5 members pass and 6 fail, before anything is
                // reserved.
                if (size_t(n) > remaining() / 2)
                    fail(offset(), "member count " + std::to_string(n) + " exceeds the stream");
                c.memberNames.reserve(n);
                for (int32_t i = 0; i < n; ++i) c.memberNames.push_back(string());
                std::vector<BinaryType> types;
                types.reserve(n);
                // The stream lists all type codes first and the additional data afterwards, so the
                // codes have to be held until the second pass.
                for (int32_t i = 0; i < n; ++i) types.push_back(binaryType());
                c.memberTypes.reserve(n);
                for (int32_t i = 0; i < n; ++i) c.memberTypes.push_back(additionalInfo(types[i]));
                if (code == uint8_t(RecordType::ClassWithMembersAndTypes)) {
                    size_t libAt = offset();
                    c.library = libraryIndex(i32(), libAt);
                }
                // The sign of the declaring object's id is the only mark of a value type in the
                // stream.
                c.valueType = id < 0;
                // The class has to be in the graph before classObject runs, which looks up its
                // member count by index.
                g_.classes.push_back(std::move(c));
                uint32_t ci = uint32_t(g_.classes.size() - 1);
                uint32_t index = classObject(id, at, ci);
                classOfId_.insert(Key(id), ci);
                return index;
            }
            case RecordType::BinaryObjectString: {
                int32_t id = i32();
                Object o;
                o.kind = Object::Kind::String;
                o.text = string();
                return newObject(id, at, std::move(o));
            }
            case RecordType::ArraySinglePrimitive: {
                int32_t id = i32();
                int32_t len = count("array length");
                size_t typeAt = offset();
                uint8_t c = u8();
                if (!IsKnownPrimitive(c))
                    fail(typeAt, "unknown primitive type " + std::to_string(c));
                TypeInfo t{BinaryType::Primitive, PrimitiveType(c), {}, -1};
                return arrayObject(id, at, ArrayKind::SinglePrimitive, len, std::move(t));
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                int32_t id = i32();
                int32_t len = count("array length");
                bool str = code == uint8_t(RecordType::ArraySingleString);
                TypeInfo t{
                    str ? BinaryType::String : BinaryType::Object, PrimitiveType::None, {}, -1};
                return arrayObject(id, at, str ? ArrayKind::SingleString : ArrayKind::SingleObject,
                                   len, std::move(t));
            }
            case RecordType::BinaryArray: {
                int32_t id = i32();
                size_t shapeAt = offset();
                uint8_t shape = u8();
                int32_t rank = i32();
                // With these two values no lower bounds or further lengths follow, so a single
                // length can be read next.
                if (shape != 0 || rank != 1)
                    fail(shapeAt, "only single-dimension arrays are supported (kind " +
                                      std::to_string(shape) + ", rank " + std::to_string(rank) +
                                      ")");
                int32_t len = count("array length");
                // The type code is read first, then its additional data directly behind it.
                TypeInfo t = additionalInfo(binaryType());
                return arrayObject(id, at, ArrayKind::Binary, len, std::move(t));
            }
            default:
                unexpected(code, at, "where an object was expected");
        }
    }

    // Picks the message for a record that cannot be handled here. Codes up to 17 other than 2 and
    // 3 are reported as misplaced, with the caller's place in the text; a code such as 18 is
    // unknown anywhere.
    [[noreturn]] void unexpected(uint8_t code, size_t at, const char* where) {
        switch (code) {
            case 2:
            case 3:
                fail(at, "class record without member types (kind " + std::to_string(code) +
                             ") is not supported");
            case 21:
            case 22:
                fail(at, "method call records are not supported");
            default:
                break;
        }
        if (code <= 17 && code != 2 && code != 3)
            fail(at, "record kind " + std::to_string(code) + " " + where);
        fail(at, "unknown record kind " + std::to_string(code));
    }

    // Creates the object without values and leaves filling them to fillTop through a new frame.
    // The record's id and metadata must already be consumed, so that the next byte belongs to the
    // first member.
    uint32_t classObject(int32_t id, size_t at, uint32_t classIndex) {
        Object o;
        o.kind = Object::Kind::Class;
        o.classIndex = classIndex;
        uint32_t n = uint32_t(g_.classes[classIndex].memberNames.size());
        // Each member takes at least one byte, so this reservation is backed by the input.
        if (n > remaining()) fail(offset(), "class has more members than the stream has bytes");
        o.values.reserve(n);
        uint32_t index = newObject(id, at, std::move(o));
        // A class without members is complete at once and needs no frame.
        if (n > 0) stack_.push_back({index, 0, n, 0});
        return index;
    }

    // Primitive elements follow one another without record codes and are read here in one go.
    // Other elements are records that may nest, so they get a frame and are filled by fillTop.
    uint32_t arrayObject(int32_t id, size_t at, ArrayKind kind, int32_t len, TypeInfo t) {
        Object o;
        o.kind = Object::Kind::Array;
        o.arrayKind = kind;
        o.length = len;
        o.elementType = std::move(t);
        if (o.elementType.binaryType == BinaryType::Primitive) {
            PrimitiveType pt = o.elementType.primitive;
            int size = PrimitiveSize(pt);
            // Variable-length elements take at least a byte each.
            if (uint64_t(len) * uint64_t(size ? size : 1) > remaining())
                fail(offset(), "array of " + std::to_string(len) + " " + PrimitiveName(pt) +
                                   " exceeds the " + std::to_string(remaining()) + " bytes left");
            o.values.reserve(size_t(len));
            for (int32_t i = 0; i < len; ++i) o.values.push_back(primitive(pt));
            return newObject(id, at, std::move(o));
        }
        uint32_t index = newObject(id, at, std::move(o));
        // No space is reserved for the declared length, because nothing has shown yet that the
        // stream backs it; the values grow as elements arrive.
        if (len > 0) stack_.push_back({index, 0, uint32_t(len), 0});
        return index;
    }

    // Reads one value into the 64-bit form used throughout the graph: signed integers
    // sign-extended, unsigned ones and Single zero-extended. FromJson::value builds the same
    // layout, so the two must stay in step.
    Value primitive(PrimitiveType t) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.type = t;
        switch (t) {
            case PrimitiveType::Boolean: {
                size_t at = offset();
                uint8_t b = u8();
                if (b > 1) fail(at, "boolean byte " + std::to_string(b));
                v.bits = b;
                break;
            }
            case PrimitiveType::Byte:
                v.bits = u8();
                break;
            case PrimitiveType::SByte:
                // The step through int8_t and int64_t extends the sign: the byte FF becomes -1,
                // with all 64 bits set.
                v.bits = uint64_t(int64_t(int8_t(u8())));
                break;
            case PrimitiveType::Int16: {
                need(2);
                // The bytes FE FF combine to 0xFFFE, which as int16_t is -2.
                v.bits = uint64_t(int64_t(int16_t(uint16_t(p_[0] | p_[1] << 8))));
                p_ += 2;
                break;
            }
            case PrimitiveType::UInt16: {
                need(2);
                v.bits = uint16_t(p_[0] | p_[1] << 8);
                p_ += 2;
                break;
            }
            case PrimitiveType::Int32:
                v.bits = uint64_t(int64_t(i32()));
                break;
            case PrimitiveType::UInt32:
            case PrimitiveType::Single:
                // The cast to uint32_t prevents sign extension. The Single -1.0 has to stay
                // 0x00000000BF800000, not gain set upper bits.
                v.bits = uint32_t(i32());
                break;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                v.bits = u64();
                break;
            case PrimitiveType::Char:
                v.bits = utf8Char();
                break;
            case PrimitiveType::Decimal:
                // The text goes to the graph's table and the value holds its position there.
                g_.decimals.push_back(string());
                v.bits = g_.decimals.size() - 1;
                break;
            default:
                fail(offset(), "unknown primitive type");
        }
        return v;
    }

    // Reads one character of 1 to 4 bytes and answers its code point. The lead byte gives the
    // number of continuation bytes.
    uint32_t utf8Char() {
        size_t at = offset();
        uint8_t b = u8();
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        if (extra < 0) fail(at, "invalid UTF-8 character");
        // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
        // bytes. For E2 82 AC that leaves 2, and the loop then makes 0x82 and finally 0x20AC.
        uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) {
            uint8_t c = u8();
            if ((c & 0xC0) != 0x80) fail(at, "invalid UTF-8 character");
            cp = cp << 6 | (c & 0x3F);
        }
        // The bit tests above let overlong forms such as C0 80 through, so the whole sequence is
        // also put to the UTF-8 check.
        if (!Utf8::IsValid({reinterpret_cast<const char*>(begin_) + at, size_t(extra) + 1}))
            fail(at, "invalid UTF-8 character");
        return cp;
    }

    // A class has a type for each member, an array one type for all its elements. The reference
    // points into the graph's vectors and must not be kept across a call that adds a class or an
    // object.
    const TypeInfo& slotType(const Object& o, uint32_t slot) const {
        return o.kind == Object::Kind::Class ? g_.classes[o.classIndex].memberTypes[slot]
                                             : o.elementType;
    }

    void store(Frame& f, Value v) {
        Object& o = g_.objects[f.object];
        // Pending nulls must become real elements first, or the value would land too early. With 2
        // values stored and 3 pending, the resize gives 5 and the new value gets index 5.
        if (f.pending) {
            o.values.resize(o.values.size() + f.pending);
            f.pending = 0;
        }
        o.values.push_back(v);
        ++f.next;
    }

    // Takes a run of nulls for the frame's next slots. The count is 64-bit and signed, so a
    // negative one from the stream is caught by the first test, and a run may not go past the
    // object's last slot.
    void nulls(Frame& f, int64_t n, size_t at) {
        if (n < 1 || n > int64_t(f.count - f.next))
            fail(at, "run of " + std::to_string(n) + " nulls where " +
                         std::to_string(f.count - f.next) + " slots are left");
        const Object& o = g_.objects[f.object];
        // A class keeps one value per member, so its nulls are stored at once; the member names
        // already read bound their number.
        if (o.kind == Object::Kind::Class) {
            for (int64_t i = 0; i < n; ++i) store(f, Value{});
            return;
        }
        // The budget is charged when a run is announced, since any later element forces it into
        // storage.
        if (uint64_t(n) > nullBudget_)
            fail(at, "runs of nulls larger than the stream can describe");
        nullBudget_ -= uint64_t(n);
        // Only counted for now. If no element follows, the run stays unstored and Object::element
        // answers null for those positions.
        f.pending += uint32_t(n);
        f.next += uint32_t(n);
    }

    // Fills the next slot of the innermost unfinished object.
    void fillTop() {
        // An index, not a reference, because reading a nested object may push a frame and move the
        // stack's storage.
        size_t fi = stack_.size() - 1;
        // Pending nulls of an array are dropped with the frame, which leaves them implied by its
        // length.
        if (stack_[fi].next == stack_[fi].count) {
            stack_.pop_back();
            return;
        }
        const TypeInfo& t = slotType(g_.objects[stack_[fi].object], stack_[fi].next);
        // A slot declared as primitive holds the bare value; reading a record code here would
        // swallow its first byte.
        if (t.binaryType == BinaryType::Primitive) {
            Value v = primitive(t.primitive);
            store(stack_[fi], v);
            return;
        }
        size_t at = offset();
        uint8_t code = u8();
        switch (code) {
            // A library record fills no slot, so nothing is stored and the next call tries the
            // same slot again.
            case uint8_t(RecordType::BinaryLibrary):
                library();
                return;
            case uint8_t(RecordType::ObjectNull):
                store(stack_[fi], Value{});
                return;
            case uint8_t(RecordType::ObjectNullMultiple256):
                nulls(stack_[fi], u8(), at);
                return;
            case uint8_t(RecordType::ObjectNullMultiple):
                nulls(stack_[fi], i32(), at);
                return;
            case uint8_t(RecordType::MemberReference): {
                int32_t id = i32();
                Frame& f = stack_[fi];
                // The slot is worked out before store runs and includes the pending nulls, which
                // store is about to write in front of it. Even a reference to an object already
                // read takes this path.
                fixups_.push_back(
                    {f.object, uint32_t(g_.objects[f.object].values.size() + f.pending), id, at});
                // Index 0 is a placeholder that resolve overwrites; it only keeps the slot
                // occupied.
                store(f, Value{Value::Kind::Object, PrimitiveType::None, 0});
                return;
            }
            case uint8_t(RecordType::MemberPrimitiveTyped): {
                size_t typeAt = offset();
                uint8_t c = u8();
                if (!IsKnownPrimitive(c))
                    fail(typeAt, "unknown primitive type " + std::to_string(c));
                // The value carries the type named in the stream, as the slot's declared type is
                // not a primitive one.
                Value v = primitive(PrimitiveType(c));
                store(stack_[fi], v);
                return;
            }
            case uint8_t(RecordType::ClassWithId):
            case uint8_t(RecordType::SystemClassWithMembersAndTypes):
            case uint8_t(RecordType::ClassWithMembersAndTypes):
            case uint8_t(RecordType::BinaryObjectString):
            case uint8_t(RecordType::BinaryArray):
            case uint8_t(RecordType::ArraySinglePrimitive):
            case uint8_t(RecordType::ArraySingleObject):
            case uint8_t(RecordType::ArraySingleString): {
                // The nested object may push its own frame: store into ours first, by index.
                uint32_t parent = stack_[fi].object;
                uint32_t slot = uint32_t(g_.objects[parent].values.size() + stack_[fi].pending);
                // Storing a null writes out any pending run and occupies the slot, so that the
                // index computed above exists when the child is filled in.
                store(stack_[fi], Value{});
                // This may enlarge both the stack and the object list, so everything after it goes
                // through indices. If the child has slots of its own, its frame is now on top and
                // is completed before the parent continues.
                uint32_t child = objectRecord(code, at);
                g_.objects[parent].values[slot] = Value::Object(child);
                return;
            }
            default:
                unexpected(code, at, "where a member value was expected");
        }
    }

    // Replaces placeholders by graph indices and sets the root. A missing target is reported at
    // the reference, a missing root at the end of the stream.
    void resolve() {
        for (const Fixup& f : fixups_) {
            const uint32_t* index = ids_.find(Key(f.id));
            if (!index)
                fail(f.offset, "reference to object " + std::to_string(f.id) +
                                   " that the stream never defines");
            g_.objects[f.object].values[f.slot] = Value::Object(*index);
        }
        const uint32_t* root = ids_.find(Key(rootId_));
        if (!root) fail(offset(), "root object " + std::to_string(rootId_) + " is never defined");
        g_.root = *root;
    }

    const uint8_t* begin_;
    // Next unread byte; it stays between begin_ and end_ because reads check the remaining size
    // first.
    const uint8_t* p_;
    const uint8_t* end_;
    // Array nulls that may still be announced, shared by the whole stream: 100 bytes of input
    // allow 16 * 100 + 4096 = 5696.
    uint64_t nullBudget_;
    int32_t rootId_ = 0;
    Graph g_;
    // Unfinished objects, innermost last.
    std::vector<Frame> stack_;
    std::vector<Fixup> fixups_;
    // Going through uint32_t keeps negative ids distinct and within 32 bits: -1 becomes
    // 0xFFFFFFFF, not a 64-bit value with all bits set.
    static uint64_t Key(int32_t id) { return uint32_t(id); }  // never FlatIdMap::kEmpty
    // Mixes the clock with this reader's address, so the seed does not depend on the stream. It
    // reads no other member and can therefore run during construction.
    uint64_t Seed() const {
        auto now = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        return now * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<uintptr_t>(this);
    }
    // Has to be declared before the two maps: members are initialised in declaration order, and
    // both maps take this value.
    const uint64_t seed_ = Seed();
    FlatIdMap ids_{seed_};        // object index by stream id
    FlatIdMap classOfId_{seed_};  // class index by the id of an object that declared or used it
    // Graph library index by stream id.
    std::unordered_map<int32_t, int32_t> libraries_;
};

}  // namespace

// The input is needed only during the call, since strings and values are copied into the graph.
// Running out of memory is reported as a failure as well, with offset 0 because no position
// applies.
Result<Graph> NrbfReader::Read(const uint8_t* data, size_t size) {
    try {
        Reader r(data, size);
        return Result<Graph>::Ok(r.run());
    } catch (const ReadError& e) {
        return Result<Graph>::Fail("offset " + std::to_string(e.offset) + ": " + e.reason);
    } catch (const std::bad_alloc&) {
        return Result<Graph>::Fail("offset 0: out of memory");
    }
}

}  // namespace bw::nrbf
