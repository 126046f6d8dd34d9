/*
 * Converts the phrase table between XML text and a vector of records, in both directions through
 * one list that pairs element names with record fields. Reading reports failure by an empty
 * optional and a reason, and does not throw for bad XML.
 */
#include "game/shell/LocalizationIndex.h"

#include <pugixml.hpp>
#include <sstream>
#include <utility>

namespace bw {

namespace {
// Element names in the document's order; the writer keeps it and the reader maps by name.
using Field = std::string bw::LocalizationPairs::*;
// A new language needs a field in the record and a row here; `Parse` and `ToXml` then both pick it
// up. The row order decides the order of elements written.
const std::pair<const char*, Field> kFields[] = {
    {"key", &bw::LocalizationPairs::key},           {"value_en", &bw::LocalizationPairs::value_en},
    {"value_ru", &bw::LocalizationPairs::value_ru}, {"value_de", &bw::LocalizationPairs::value_de},
    {"value_fr", &bw::LocalizationPairs::value_fr}, {"value_it", &bw::LocalizationPairs::value_it},
    {"value_es", &bw::LocalizationPairs::value_es}, {"value_ja", &bw::LocalizationPairs::value_ja},
    {"value_ko", &bw::LocalizationPairs::value_ko}, {"value_po", &bw::LocalizationPairs::value_po},
    {"value_pt", &bw::LocalizationPairs::value_pt}, {"value_zh", &bw::LocalizationPairs::value_zh},
    {"value_nl", &bw::LocalizationPairs::value_nl},
};
}  // namespace

std::optional<LocalizationIndex> LocalizationIndex::Parse(const std::string& xml,
                                                          std::string* error) {
    // `error` is written only on failure, so a caller should look at it only when the result is
    // empty.
    auto fail = [&](std::string why) -> std::optional<LocalizationIndex> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r)
        return fail(std::string("not readable XML (") + r.description() + " at byte " +
                    std::to_string(r.offset) + ")");
    pugi::xml_node root = doc.document_element();
    // Well-formed XML of another kind is refused here, since it would otherwise pass as an empty
    // table.
    if (std::string(root.name()) != "LocalizationIndex")
        return fail(std::string("root element is \"") + root.name() +
                    "\", not \"LocalizationIndex\"");
    LocalizationIndex index;
    // The list element and its items share the name "LocalizationPairs".
    for (pugi::xml_node list : root.children("LocalizationPairs")) {
        for (pugi::xml_node item : list.children("LocalizationPairs")) {
            bw::LocalizationPairs p;
            // A missing element gives an empty string, not an error, so a table lacking some
            // languages still loads; elements not in the list are ignored.
            for (auto& [name, field] : kFields) p.*field = item.child(name).text().get();
            index.LocalizationPairs.push_back(std::move(p));
        }
    }
    // A right root with no items is a valid, empty table.
    return index;
}

std::string LocalizationIndex::ToXml() const {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("LocalizationIndex");
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    pugi::xml_node list = root.append_child("LocalizationPairs");
    for (const auto& p : LocalizationPairs) {
        pugi::xml_node item = list.append_child("LocalizationPairs");
        // pugixml escapes characters such as & and < when saving, so phrases go in as plain text.
        for (auto& [name, field] : kFields) item.append_child(name).text().set((p.*field).c_str());
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace bw
