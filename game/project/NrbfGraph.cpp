/*
 * Looks names up by linear scan and appends to the graph's vectors, answering the position of what
 * was found or added. Those positions serve as identities across the graph, so entries must not be
 * reordered or removed.
 */
#include "game/project/NrbfGraph.h"

namespace bw::nrbf {

int ClassInfo::memberIndex(std::string_view n) const {
    for (size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == n) return int(i);
    return -1;
}

int32_t Graph::addLibrary(std::string_view name) {
    for (size_t i = 0; i < libraries.size(); ++i)
        if (libraries[i] == name) return int32_t(i);
    libraries.emplace_back(name);
    return int32_t(libraries.size() - 1);
}

uint32_t Graph::add(Object o) {
    objects.push_back(std::move(o));
    return uint32_t(objects.size() - 1);
}

uint32_t Graph::addString(std::string text) {
    Object o;
    o.kind = Object::Kind::String;
    o.text = std::move(text);
    return add(std::move(o));
}

}  // namespace bw::nrbf
