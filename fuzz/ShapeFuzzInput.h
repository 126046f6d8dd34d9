#pragma once
// Turns fuzz bytes into one run of drawn-shape building and checks what comes out by handing it
// to Box2D, which aborts on a polygon it cannot take. Shared by the fuzz target and the unit test
// that replays its regressions.
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/parts/shapes/ShapeBuild.h"

namespace bw::shapefuzz {

// Each point is 4 bytes of small grid coordinates or, when the first header bit says so,
// 8 bytes of raw floats.
inline std::vector<bw::Vector2> Points(const uint8_t* data, size_t size, bool raw) {
    std::vector<bw::Vector2> pts;
    if (raw) {
        for (size_t i = 0; i + 8 <= size; i += 8) {
            float x, y;
            std::memcpy(&x, data + i, 4);
            std::memcpy(&y, data + i + 4, 4);
            pts.push_back({x, y});
        }
    } else {
        for (size_t i = 0; i + 4 <= size; i += 4) {
            int16_t x, y;
            std::memcpy(&x, data + i, 2);
            std::memcpy(&y, data + i + 2, 2);
            pts.push_back({x / 256.f, y / 256.f});
        }
    }
    return pts;
}

inline void Check(const bw::ShapeBuild& b) {
    if (!b.ok()) {
        if (!b.pieces.empty()) std::abort();  // a refused shape must bring nothing along
        return;
    }
    for (const auto& t : b.triangles)
        for (int k : t)
            if (k < 0 || static_cast<size_t>(k) >= b.points.size()) std::abort();
    if (b.uv.size() != b.points.size()) std::abort();
    b2World world(b2Vec2(0, -10));
    b2BodyDef d;
    d.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&d);
    for (const auto& piece : b.pieces) {
        if (piece.size() < 3 || piece.size() > b2_maxPolygonVertices) std::abort();
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.size(); ++i) v[i].Set(piece[i].x, piece[i].y);
        b2PolygonShape s;
        s.Set(v, static_cast<int32>(piece.size()));
        body->CreateFixture(&s, 0)->SetDensity(1);  // as the physics layer does: mass once
    }
    if (b.collider == bw::ShapeColliderKind::Box) {
        b2PolygonShape s;
        s.SetAsBox(b.boxSize.x / 2, b.boxSize.y / 2);
        body->CreateFixture(&s, 0)->SetDensity(1);
    }
    if (b.collider == bw::ShapeColliderKind::Circle) {
        b2CircleShape s;
        s.m_radius = b.radius;
        body->CreateFixture(&s, 0)->SetDensity(1);
    }
    body->ResetMassData();
    world.Step(0.02f, 8, 3);
}

/// One input: the first byte picks raw floats or grid points, the builder and the zoom.
inline void Run(const uint8_t* data, size_t size) {
    if (size < 1) return;
    uint8_t head = data[0];
    bool raw = head & 1;
    int kind = (head >> 1) % 4;  // 0 stroke, then stored points as polygon, rectangle, circle
    float zoom = static_cast<float>((head >> 3) + 1) * 2.f;
    auto pts = Points(data + 1, size - 1, raw);
    switch (kind) {
        case 0:
            Check(bw::ShapeBuilder::FromStroke(pts, zoom));
            break;
        case 1:
            Check(bw::ShapeBuilder::FromPoints(bw::DrawMode::Polygon, pts));
            break;
        case 2:
            Check(bw::ShapeBuilder::FromPoints(bw::DrawMode::Square, pts));
            break;
        default:
            Check(bw::ShapeBuilder::FromPoints(bw::DrawMode::Circle, pts));
            Check(bw::ShapeBuilder::FromOutline(bw::DrawMode::Square, pts));
            break;
    }
}

}  // namespace bw::shapefuzz
