/*
 * Turns service replies into APIReturn records and back by walking each record's Fields() with a
 * Reader or a Writer. Either visitor finds or appends the child element of a field's name, and its
 * Value() picks at compile time how that field's type is converted, going back through Record()
 * for nested records. Depth is passed down these calls to bound the recursion. A bad value throws
 * Unreadable, which Read() turns into a failed Result, so no half-filled reply gets out.
 */
#include "game/online/ReplyXml.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>
#include <type_traits>

#include "engine/platform/Utf8.h"

namespace bw {
namespace {

struct Unreadable {
    std::string why;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

template <class T>
constexpr const char* ItemName() {
    if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return "int";
    } else {
        return T::kItemName;
    }
}

// Indexed by the value of ProjectVote in both directions, so the order must match the enum.
constexpr const char* kVoteNames[] = {"Empty", "Up", "Down"};

std::string_view Trimmed(std::string_view s) {
    const char* ws = " \t\r\n";
    // With a blank, "12" and a line feed, the first kept position is 1 and the last 2, so 2 - 1 +
    // 1 = 2 characters remain. The result points into s, which is why callers keep the text in a
    // local variable.
    const size_t a = s.find_first_not_of(ws);
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

// All character data directly inside the element (text and CDATA pieces, in order).
std::string InnerText(pugi::xml_node n) {
    // Text can come in several pieces: "a", a CDATA section with "b", then "c" gives "abc", where
    // taking just the first piece would lose the rest.
    std::string out;
    for (pugi::xml_node c : n.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    return out;
}

class Reader {
public:
    Reader(pugi::xml_node node, int depth) : node_(node), depth_(depth) {}

    template <class T>
    void operator()(const char* name, T& field) {
        // A missing element leaves the field as it was. child() gives the first match, so later
        // elements of the same name are ignored.
        if (pugi::xml_node c = node_.child(name)) Value(c, field, depth_);
    }

    template <class R>
    static void Record(pugi::xml_node n, R& record, int depth) {
        // A UserPolicy can nest without end through its links. The reply is depth 0, its policy 1,
        // a section 2 and the policy linked from it 3, so a section at depth 32 is still read and
        // a link inside it, at 33, is refused.
        if (depth > ReplyXml::kMaxDepth) throw Unreadable{"nested too deep"};
        Reader r(n, depth);
        record.Fields(r);
    }

private:
    template <class T>
    static void Value(pugi::xml_node n, T& field, int depth) {
        if constexpr (std::is_same_v<T, std::string>) {
            field = InnerText(n);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            const std::string text = InnerText(n);
            const std::string_view t = Trimmed(text);
            // An empty element keeps the field's default instead of failing.
            if (t.empty()) return;
            int32_t v = 0;
            auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            // from_chars stops at the first character it cannot use, so "12a" parses as 12 with
            // end short of the text; comparing end refuses it. A value past the int32_t range is
            // reported through ec.
            if (ec != std::errc() || end != t.data() + t.size())
                throw Unreadable{std::string(n.name()) + ": not an integer"};
            field = v;
        } else if constexpr (std::is_same_v<T, float>) {
            const std::string text = InnerText(n);
            const std::string_view t = Trimmed(text);
            if (t.empty()) return;
            float v = 0;
            auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            // from_chars accepts "inf" and "nan", so finiteness is tested separately.
            if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v))
                throw Unreadable{std::string(n.name()) + ": not a number"};
            field = v;
        } else if constexpr (std::is_same_v<T, bool>) {
            const std::string text = InnerText(n);
            const std::string_view t = Trimmed(text);
            if (t == "true" || t == "1")
                field = true;
            else if (t == "false" || t == "0")
                field = false;
            else if (!t.empty())
                throw Unreadable{std::string(n.name()) + ": not a boolean"};
        } else if constexpr (std::is_same_v<T, ProjectVote>) {
            const std::string text = InnerText(n);
            const std::string_view t = Trimmed(text);
            if (t.empty()) return;
            for (int i = 0; i < 3; ++i)
                if (t == kVoteNames[i]) {
                    field = static_cast<ProjectVote>(i);
                    return;
                }
            throw Unreadable{std::string(n.name()) + ": unknown vote"};
        } else if constexpr (IsOptional<T>::value) {
            // Reached only when the element exists, so even an empty one makes the optional
            // present. That keeps an empty list distinct from an absent one.
            field.emplace();
            Value(n, *field, depth);
        } else if constexpr (IsShared<T>::value) {
            field = std::make_shared<typename T::element_type>();
            Value(n, *field, depth);
        } else if constexpr (IsVector<T>::value) {
            using Item = typename T::value_type;
            field.clear();
            for (pugi::xml_node c = n.child(ItemName<Item>()); c;
                 c = c.next_sibling(ItemName<Item>())) {
                Item item{};
                if constexpr (std::is_class_v<Item> && !std::is_same_v<Item, std::string>) {
                    Record(c, item, depth + 1);
                } else {
                    Value(c, item, depth + 1);
                }
                field.push_back(std::move(item));
            }
        } else {
            Record(n, field, depth + 1);
        }
    }

    pugi::xml_node node_;
    int depth_;
};

class Writer {
public:
    Writer(pugi::xml_node node, int depth) : node_(node), depth_(depth) {}

    template <class T>
    void operator()(const char* name, const T& field) {
        if constexpr (IsOptional<T>::value || IsShared<T>::value) {
            // No element at all is written for an absent value, so reading it back gives absent
            // again.
            if (!field) return;
            Value(node_.append_child(name), *field, depth_);
        } else {
            Value(node_.append_child(name), field, depth_);
        }
    }

    template <class R>
    static void Record(pugi::xml_node n, const R& record, int depth) {
        if (depth > ReplyXml::kMaxDepth) return;  // our own records never nest this deep
        Writer w(n, depth);
        // Fields() is not const because the Reader fills records through it. The Writer takes its
        // fields as const, so the cast changes nothing.
        const_cast<R&>(record).Fields(w);
    }

private:
    static void Text(pugi::xml_node n, std::string_view s) {
        n.append_child(pugi::node_pcdata).set_value(Utf8::XmlSafe(s).c_str());
    }

    template <class T>
    static void Value(pugi::xml_node n, const T& field, int depth) {
        if constexpr (std::is_same_v<T, std::string>) {
            Text(n, field);
        } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float>) {
            char buf[32];
            // Gives the shortest digits that read back to the same float, which fit the 32
            // characters with room to spare.
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, field);
            Text(n, std::string_view(buf, ec == std::errc() ? size_t(end - buf) : 0));
        } else if constexpr (std::is_same_v<T, bool>) {
            Text(n, field ? "true" : "false");
        } else if constexpr (std::is_same_v<T, ProjectVote>) {
            const int i = static_cast<int>(field);
            // A value outside the table is written as Empty instead of indexing past its end.
            Text(n, i >= 0 && i < 3 ? kVoteNames[i] : "Empty");
        } else if constexpr (IsVector<T>::value) {
            using Item = typename T::value_type;
            for (const Item& item : field) {
                pugi::xml_node c = n.append_child(ItemName<Item>());
                if constexpr (std::is_class_v<Item> && !std::is_same_v<Item, std::string>) {
                    Record(c, item, depth + 1);
                } else {
                    Value(c, item, depth + 1);
                }
            }
        } else {
            Record(n, field, depth + 1);
        }
    }

    pugi::xml_node node_;
    int depth_;
};

}  // namespace

Result<APIReturn> ReplyXml::Read(std::string_view xml) {
    pugi::xml_document doc;
    // parse_ws_pcdata keeps text made of blanks alone, which pugixml drops by default, so a string
    // field of spaces survives the trip. load_buffer works on its own copy and leaves xml
    // untouched.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) return Result<APIReturn>::Fail(std::string("not XML: ") + parsed.description());
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "APIReturn") != 0)
        return Result<APIReturn>::Fail("root element is not APIReturn");
    APIReturn reply;
    try {
        Reader::Record(root, reply, 0);
    } catch (const Unreadable& u) {
        return Result<APIReturn>::Fail(u.why);
    }
    return Result<APIReturn>::Ok(std::move(reply));
}

APIReturn ReplyXml::ReadOrEmpty(std::string_view xml) {
    Result<APIReturn> r = Read(xml);
    return r ? std::move(*r) : APIReturn{};
}

std::string ReplyXml::Write(const APIReturn& reply, const std::vector<std::string>& errors) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("APIReturn");
    Writer::Record(root, reply, 0);
    if (!errors.empty()) {
        // APIReturn has no field of this name, so Read() skips the element: the errors do not come
        // back with the reply.
        pugi::xml_node list = root.append_child("errors");
        for (const std::string& e : errors)
            list.append_child("error")
                .append_child(pugi::node_pcdata)
                .set_value(Utf8::XmlSafe(e).c_str());
    }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

}  // namespace bw
