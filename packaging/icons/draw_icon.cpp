// Draws the Boxwright application icon — a wooden crate on two wheels standing on a green hill
// under a blue sky — as PNGs at the requested sizes and as an SVG, all from one list of shapes,
// so every size shows the same picture. Project files show the same picture. Writes the hicolor
// layout:
//   draw_icon OUT_DIR 16 32 48 ...  ->  OUT_DIR/16x16/apps/boxwright.png ...,
//       OUT_DIR/16x16/mimetypes/application-x-boxwright-project.png ... and both as SVG under
//       OUT_DIR/scalable/
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Png.h"

namespace {

struct Rgb {
    float r, g, b;
};

// Splits a 0xRRGGBB value into channels from 0 to 1: 0x3f8fdc gives r = 63 / 255, about 0.247.
// Bits above the lowest 24 are ignored.
Rgb Hex(unsigned v) {
    return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f};
}

// Undoes Hex: rounding rather than truncating gives back the same two digits per channel. The
// buffer fits "#", six digits and the terminator exactly, so channels must stay within 0 to 1.
std::string HexText(Rgb c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)),
                  static_cast<int>(std::lround(c.b * 255)));
    return buf;
}

// One filled shape in icon units: (0, 0) top left, (1, 1) bottom right. Later shapes cover
// earlier ones; every shape is clipped to the background tile.
struct Shape {
    enum Kind { RoundRect, Circle, Polygon } kind = RoundRect;
    // A circle keeps its centre in x0, y0 and leaves x1, y1 at 0; a polygon uses none of these.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, radius = 0;  // rectangle corners, or centre and radius
    std::vector<std::pair<float, float>> points;       // polygon, in order
    Rgb top{}, bottom{};                               // a vertical gradient (equal for flat)

    bool Contains(float x, float y) const {
        switch (kind) {
            case RoundRect: {
                if (x < x0 || x > x1 || y < y0 || y > y1) return false;
                // The nearest point of the rectangle shrunk by the radius. Along the straight
                // sides the distance to it stays within the radius, so only the corners are cut.
                // For the sky tile, (0.05, 0.05) clamps to (0.24, 0.24); the squared distance
                // 0.072 exceeds 0.04, so the point is outside. std::clamp needs ordered bounds, so
                // the radius may be at most half the shorter side.
                float cx = std::clamp(x, x0 + radius, x1 - radius);
                float cy = std::clamp(y, y0 + radius, y1 - radius);
                return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
            }
            case Circle:
                return (x - x0) * (x - x0) + (y - y0) * (y - y0) <= radius * radius;
            case Polygon: {
                bool in = false;
                // Even-odd test: count the edges crossed going right from the point; an odd count
                // means inside. j trails i and starts at the last point, so the closing edge is
                // included without repeating the first point.
                for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    auto [xi, yi] = points[i];
                    auto [xj, yj] = points[j];
                    // The first comparison holds only for edges that span y, so horizontal edges
                    // are skipped before the division by yj - yi could be by zero. A vertex counts
                    // as above on one side only, so a crossing through it isn't counted twice.
                    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
                }
                return in;
            }
        }
        return false;
    }

    // Gradients run over the shape's own height.
    Rgb ColorAt(float y) const {
        // Discs and polygons leave y1 at 0, so they take t = 0 and the plain top colour. On the
        // sky tile, which runs from 0.04 to 0.96, y = 0.5 gives t = 0.5.
        float t = y1 > y0 ? std::clamp((y - y0) / (y1 - y0), 0.f, 1.f) : 0.f;
        return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                top.b + (bottom.b - top.b) * t};
    }
};

Shape Rect(float x0, float y0, float x1, float y1, float r, unsigned top, unsigned bottom) {
    Shape s;
    s.kind = Shape::RoundRect;
    s.x0 = x0, s.y0 = y0, s.x1 = x1, s.y1 = y1, s.radius = r;
    s.top = Hex(top), s.bottom = Hex(bottom);
    return s;
}

Shape Disc(float cx, float cy, float r, unsigned color) {
    Shape s;
    s.kind = Shape::Circle;
    s.x0 = cx, s.y0 = cy, s.radius = r;
    s.top = s.bottom = Hex(color);
    return s;
}

Shape Poly(std::vector<std::pair<float, float>> pts, unsigned color) {
    Shape s;
    s.kind = Shape::Polygon;
    s.points = std::move(pts);
    s.top = s.bottom = Hex(color);
    return s;
}

// The order is the painting order. The background tile must come first and be a RoundRect: Raster
// and Svg both clip to the front shape, and Svg reads its corners.
std::vector<Shape> IconShapes() {
    const unsigned wood = 0xe39c45, woodDark = 0x6b3f17, tyre = 0x262626, hub = 0xd4d4d4;
    std::vector<Shape> s;
    s.push_back(Rect(0.04f, 0.04f, 0.96f, 0.96f, 0.2f, 0x3f8fdc, 0xa8d8f7));  // sky tile
    // Both centres lie far below the icon, so only a shallow arc shows. The tops are at 2.05 -
    // 1.25 = 0.80 and 2.08 - 1.25 = 0.83, leaving the darker disc as a rim 0.03 high.
    s.push_back(Disc(0.5f, 2.05f, 1.25f, 0x3d7f27));                          // hill and its rim
    s.push_back(Disc(0.5f, 2.08f, 1.25f, 0x5cb23f));
    // The lighter face is inset by 0.065 on each side, and what remains visible of the dark
    // rectangle is the crate's frame.
    s.push_back(Rect(0.18f, 0.20f, 0.82f, 0.68f, 0.05f, woodDark, woodDark));  // crate
    s.push_back(Rect(0.245f, 0.265f, 0.755f, 0.615f, 0.015f, 0xf0b05a, wood));
    // The diagonal brace, a band with upright ends that stays inside the crate's face.
    s.push_back(
        Poly({{0.245f, 0.615f}, {0.245f, 0.515f}, {0.755f, 0.265f}, {0.755f, 0.365f}}, woodDark));
    // Added last so the wheels cover both the crate's lower edge and the hill; each hub must
    // follow its tyre.
    for (float cx : {0.33f, 0.67f}) {
        s.push_back(Disc(cx, 0.72f, 0.145f, tyre));
        s.push_back(Disc(cx, 0.72f, 0.06f, hub));
    }
    return s;
}

// Each pixel is the average of n × n samples, so edges are smooth at every size.
bw::Image Raster(const std::vector<Shape>& shapes, int size) {
    // Small icons get 64 samples per pixel and larger ones 16, which keeps the work down where
    // there are many pixels. Alpha therefore moves in steps of 1/64 or 1/16.
    const int n = size <= 64 ? 8 : 4;
    bw::Image img(size, size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    // Samples sit at the centres of the sub-cells: at size 16 with n = 8, the
                    // first is 0.5 / 8 / 16, about 0.004.
                    float x = (px + (sx + 0.5f) / n) / size, y = (py + (sy + 0.5f) / n) / size;
                    // Samples outside the tile add neither colour nor coverage, which leaves the
                    // icon's rounded corners transparent.
                    if (!shapes.front().Contains(x, y)) continue;
                    const Shape* top = &shapes.front();
                    // No early exit: the last shape containing the sample is the one on top.
                    for (const Shape& s : shapes)
                        if (s.Contains(x, y)) top = &s;
                    Rgb c = top->ColorAt(y);
                    r += c.r, g += c.g, b += c.b, a += 1;
                }
            // Without this, a pixel with no covered sample would divide by zero. The write below
            // also flips the rows: py = 0, the icon's top, goes to row size - 1.
            if (a == 0) continue;
            // The colour is the mean of the covered samples; how many were covered is alpha.
            img.SetPixel(px, size - 1 - py, bw::Color(r / a, g / a, b / a, a / (n * n)));
        }
    return img;
}

// Works in two passes, since the shapes refer to gradients by id: first the definitions, then the
// shapes in list order, which SVG also paints from back to front.
std::string Svg(const std::vector<Shape>& shapes) {
    const float k = 256;  // the SVG's own units
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n<defs>\n";
    // Reused for each element; snprintf cuts anything beyond 511 characters, so an element,
    // including a polygon's whole point list, must fit.
    char buf[512];
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape& s = shapes[i];
        // Only rounded rectangles get a gradient, named after their index in the list. The ids
        // thus have gaps (g0, g3, g4 for the current shapes), and the second pass must use the
        // same index.
        if (s.kind != Shape::RoundRect) continue;
        std::snprintf(buf, sizeof buf,
                      "<linearGradient id=\"g%zu\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                      "<stop offset=\"0\" stop-color=\"%s\"/><stop offset=\"1\" stop-color=\"%s\"/>"
                      "</linearGradient>\n",
                      i, HexText(s.top).c_str(), HexText(s.bottom).c_str());
        out += buf;
    }
    // The tile serves twice: as the clip path around the whole group and, in the loop below, as
    // the first shape drawn.
    const Shape& tile = shapes.front();
    std::snprintf(buf, sizeof buf,
                  "<clipPath id=\"tile\"><rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" "
                  "rx=\"%g\"/></clipPath>\n</defs>\n<g clip-path=\"url(#tile)\">\n",
                  tile.x0 * k, tile.y0 * k, (tile.x1 - tile.x0) * k, (tile.y1 - tile.y0) * k,
                  tile.radius * k);
    out += buf;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape& s = shapes[i];
        switch (s.kind) {
            case Shape::RoundRect:
                std::snprintf(buf, sizeof buf,
                              "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" "
                              "fill=\"url(#g%zu)\"/>\n",
                              s.x0 * k, s.y0 * k, (s.x1 - s.x0) * k, (s.y1 - s.y0) * k,
                              s.radius * k, i);
                break;
            case Shape::Circle:
                std::snprintf(buf, sizeof buf,
                              "<circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\"/>\n", s.x0 * k,
                              s.y0 * k, s.radius * k, HexText(s.top).c_str());
                break;
            case Shape::Polygon: {
                std::string pts;
                for (auto [x, y] : s.points) {
                    std::snprintf(buf, sizeof buf, "%s%g,%g", pts.empty() ? "" : " ", x * k, y * k);
                    pts += buf;
                }
                std::snprintf(buf, sizeof buf, "<polygon points=\"%s\" fill=\"%s\"/>\n",
                              pts.c_str(), HexText(s.top).c_str());
                break;
            }
        }
        out += buf;
    }
    return out + "</g>\n</svg>\n";
}

}  // namespace

// Returns 2 for bad arguments and 1 for a failed write. Sizes are handled in turn, so files
// written before an error stay in place.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: draw_icon OUT_DIR SIZE...\n", stderr);
        return 2;
    }
    std::string dir = argv[1];
    auto shapes = IconShapes();
    // Stores the same bytes under both the application's and the project type's name, creating
    // each folder first. Stops at the first failure, after reporting it.
    auto write = [&](const std::string& sub, const std::string& ext, const void* data, size_t n) {
        for (auto [kind, name] : {std::pair{"apps", "boxwright"},
                                  std::pair{"mimetypes", "application-x-boxwright-project"}}) {
            std::string folder = bw::Files::Join(bw::Files::Join(dir, sub), kind);
            std::string file = bw::Files::Join(folder, std::string(name) + ext);
            bw::Status s = bw::Files::CreateDirectory(folder);
            if (s) s = bw::Files::WriteAtomic(file, data, n);
            if (!s) {
                std::fprintf(stderr, "draw_icon: cannot write %s: %s\n", file.c_str(),
                             s.error.c_str());
                return false;
            }
        }
        return true;
    };
    for (int i = 2; i < argc; ++i) {
        // atoi gives 0 for text that doesn't start with a number, and the range check then rejects
        // it.
        int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "draw_icon: size %s is not between 8 and 1024\n", argv[i]);
            return 2;
        }
        auto png = bw::Png::Encode(Raster(shapes, size));
        std::string sub = std::to_string(size) + "x" + std::to_string(size);
        if (!write(sub, ".png", png.data(), png.size())) return 1;
    }
    std::string svg = Svg(shapes);
    if (!write("scalable", ".svg", svg.data(), svg.size())) return 1;
    return 0;
}
