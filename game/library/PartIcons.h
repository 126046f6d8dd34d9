#pragma once
#include "engine/render/Image.h"

namespace bw {

struct PartTemplate;

/// Pictures of templates for the library buttons, drawn on the CPU from a scratch copy of the
/// template, so they look the same in the window, headless and in tests.
class PartIcons {
public:
    /// The template's surfaces and outlines fitted into a size × size picture with a clear
    /// background; an empty picture for a template that builds nothing.
    static Image Render(const PartTemplate& t, int size = 96);
};

}  // namespace bw
