#pragma once
#include <functional>
#include <string>

namespace bw {

class Object;

/// A factory that builds a fully configured object tree on a fresh object; instantiating a
/// template runs it. The object is already named after the template when `build` runs.
struct Template {
    std::string name;
    std::function<void(Object&)> build;
};

}  // namespace bw
