/*
 * Compares the simple parts of the library with a stored text, so that a changed size, material,
 * piece or setting shows up as a changed line. Describe turns one built part into a line, with Num
 * making the figures stable, and the single test joins the lines in a fixed order and compares the
 * whole with kGolden.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "tests/game/core/WorldFixture.h"

namespace bw {
namespace {

using test::WorldFixture;

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", std::round(v * 1000) / 1000);
    return buf;
}

// One line per simple part as the library builds it: caption, material, mass, outline, visible
// pieces and settings. Saved projects and the look of the library rely on every figure.
std::string Describe(Part& p) {
    // Fields are added in a fixed order and left out when the part lacks them. "2|Short Metal
    // Beam|m0|d3|box 2x0.5|mesh 5|Bolt @-0.75,0 21" reads as part 2, its caption, material 0,
    // density 3, a 2 by 0.5 box, a mesh of 5 vertices and a child with 21 vertices at (-0.75, 0).
    std::ostringstream out;
    const PartData& d = *p.partData;
    out << d.PartPrefab << '|' << d.PartName.value_or("") << "|m" << d.partMaterialId << "|d"
        << Num(d.density);
    Object& o = *p.object();
    // The collider kinds are asked for one after another, not as alternatives, so a part with two
    // of them would show both.
    if (auto* b = o.GetComponent<BoxCollider2D>())
        out << "|box " << Num(b->size().x) << 'x' << Num(b->size().y);
    if (auto* c = o.GetComponent<CircleCollider2D>()) out << "|circle " << Num(c->radius());
    if (auto* g = o.GetComponent<PolygonCollider2D>()) {
        out << "|polygon";
        // Corners are printed in their stored order, so a polygon that starts at another corner
        // counts as changed.
        for (Vector2 v : g->points()) out << ' ' << Num(v.x) << ',' << Num(v.y);
    }
    if (auto* mr = o.GetComponent<MeshRenderer>(); mr && mr->mesh)
        out << "|mesh " << mr->mesh->vertices.size();
    for (Object* child : o.children()) {
        Vector3 at = child->transform.localPosition();
        out << '|' << child->name << " @" << Num(at.x) << ',' << Num(at.y);
        // A child without a mesh of its own gets no vertex count, as with "Spokes @0,0".
        if (auto* mr = child->GetComponent<MeshRenderer>(); mr && mr->mesh)
            out << ' ' << mr->mesh->vertices.size();
    }
    // Settings follow as name, value, minimum and maximum: "Set Scale 1 0.25 5" starts at 1 and
    // runs from 0.25 to 5. Their order counts too.
    for (auto& s : d.partSettings)
        out << '|' << s->SettingName.value_or("") << ' ' << Num(s->Value) << ' ' << Num(s->Min)
            << ' ' << Num(s->Max);
    return out.str();
}

// As the library built them before the families registered themselves.
constexpr const char* kGolden =
    R"(0|Metal Beam|m0|d3|box 4x0.5|mesh 5|Bolt @-1.75,0 21|Bolt @0,0 21|Bolt @1.75,0 21
1|Wooden Beam|m1|d0.6|box 4x0.5|mesh 5|Bolt @-1.75,0 21|Bolt @0,0 21|Bolt @1.75,0 21
2|Short Metal Beam|m0|d3|box 2x0.5|mesh 5|Bolt @-0.75,0 21|Bolt @0.25,0 21
3|Short Wooden Beam|m1|d0.6|box 2x0.5|mesh 5|Bolt @-0.75,0 21|Bolt @0.25,0 21
4|Long Metal Beam|m0|d3|box 8x0.5|mesh 5|Bolt @-3.75,0 21|Bolt @0,0 21|Bolt @3.75,0 21
5|Long Wooden Beam|m1|d0.6|box 8x0.5|mesh 5|Bolt @-3.75,0 21|Bolt @0,0 21|Bolt @3.75,0 21
6|Stone Beam|m3|d2.4|box 4x0.5|mesh 5|Bolt @-1.75,0 21|Bolt @0,0 21|Bolt @1.75,0 21
7|Ice Beam|m4|d0.9|box 4x0.5|mesh 5|Bolt @-1.75,0 21|Bolt @0,0 21|Bolt @1.75,0 21
8|Rubber Beam|m2|d1.2|box 4x0.5|mesh 5|Bolt @-1.75,0 21|Bolt @0,0 21|Bolt @1.75,0 21
9|Metal Block|m0|d3|box 1x1|mesh 5|Length 1 0.25 10|Thickness 1 0.25 10|Width 1 0.25 4
10|Wooden Block|m1|d0.6|box 1x1|mesh 5|Length 1 0.25 10|Thickness 1 0.25 10|Width 1 0.25 4
11|Stone Block|m3|d2.4|box 1x1|mesh 5|Length 1 0.25 10|Thickness 1 0.25 10|Width 1 0.25 4
12|Ice Block|m4|d0.9|box 1x1|mesh 5|Length 1 0.25 10|Thickness 1 0.25 10|Width 1 0.25 4
13|Rubber Ball|m2|d1.2|circle 0.5|mesh 41|Set Scale 1 0.25 5
14|Crate|m1|d0.6|box 1x1|mesh 5|Set Scale 1 0.25 5
15|Triangle|m0|d3|polygon -0,0.5 -0.433,-0.25 0.433,-0.25|mesh 4|Set Scale 1 0.25 5
16|Hexagon|m0|d3|polygon -0,0.5 -0.433,0.25 -0.433,-0.25 0,-0.5 0.433,-0.25 0.433,0.25|mesh 7|Set Scale 1 0.25 5
17|Metal Ball|m0|d3|circle 0.5|mesh 41|Set Scale 1 0.25 5
18|Small Wheel|m2|d1.2|circle 0.5|mesh 41|Hub @0,0 21|Spokes @0,0|Axle @0,0 21
19|Wheel|m2|d1.2|circle 1|mesh 41|Hub @0,0 21|Spokes @0,0|Axle @0,0 21
20|Large Wheel|m2|d1.2|circle 1.5|mesh 41|Hub @0,0 21|Spokes @0,0|Axle @0,0 21
21|Huge Wheel|m2|d1.2|circle 2.5|mesh 41|Hub @0,0 21|Spokes @0,0|Axle @0,0 21
22|Metal Wheel|m0|d3|circle 1|mesh 41|Hub @0,0 21|Spokes @0,0|Axle @0,0 21
23|Wooden Wheel|m1|d0.6|circle 1|mesh 41|Hub @0,0 21|Spokes @0,0|Axle @0,0 21
87|Pentagon|m0|d3|polygon -0,0.5 -0.476,0.155 -0.294,-0.405 0.294,-0.405 0.476,0.155|mesh 6|Set Scale 1 0.25 5
88|Stone Ball|m3|d2.4|circle 0.5|mesh 41|Set Scale 1 0.25 5
91|Cannon Ball|m0|d3|circle 0.25|mesh 41|Set Scale 1 0.25 5
)";

class SimplePartsTest : public WorldFixture {};

TEST_F(SimplePartsTest, EveryTemplateKeepsItsGeometryMaterialAndSettings) {
    std::ostringstream now;
    // The numbers must stand in the order of the lines in kGolden, as the texts are compared as a
    // whole. A new simple part needs an entry in both.
    for (int i : {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                  14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 87, 88, 91}) {
        // Parts stand 12 units apart, more than the 8 of the longest beam, so neighbours do not
        // overlap.
        Part* p = world->CreatePart(i, {static_cast<float>(i) * 12, 40, 0});
        // Fatal, because Describe reads through the pointer.
        ASSERT_NE(p, nullptr) << i;
        now << Describe(*p) << '\n';
    }
    EXPECT_EQ(now.str(), kGolden);
}

}  // namespace
}  // namespace bw
