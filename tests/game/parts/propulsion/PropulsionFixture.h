#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/app/App.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/joints/JointHelper.h"
#include "game/records/PartSetting.h"
#include "tests/support/GameHarness.h"

namespace bw::test {

/// The whole game headless with a helper or two for placing propulsion parts and stepping the
/// physics by whole steps.
class PropulsionFixture : public ::testing::Test {
protected:
    PropulsionFixture() : PropulsionFixture(test::GameHarness::Options{}) {}
    /// The game built with `options` (e.g. its own data folder, for the environments).
    explicit PropulsionFixture(test::GameHarness::Options options) : game(std::move(options)) {
        Log::SetQuiet(true);
        Settings::DeleteAll();
        world = WorldController::instance;
        app.RunFrames(2);
    }
    ~PropulsionFixture() override { Settings::DeleteAll(); }

    template <class P>
    P* Make(int index, Vector3 at) {
        auto* p = dynamic_cast<P*>(world->CreatePart(index, at));
        app.RunFrames(1);
        return p;
    }
    void Play() {
        world->SetPlayState(PlayState::Play, false);
        app.RunFrames(1);
    }
    void Pause() {
        world->SetPlayState(PlayState::Pause, false);
        app.RunFrames(1);
    }
    /// Runs whole physics steps (a frame may hold several or none).
    void Steps(int n) {
        double end = app.scene->time.fixedTime + n * app.scene->time.fixedDeltaTime - 1e-6;
        while (app.scene->time.fixedTime < end) app.RunFrames(1);
    }
    float dt() const { return app.scene->time.fixedDeltaTime; }
    /// Screws together the parts overlapping at `p`, as the joint tool does.
    bool Join(Vector2 p) {
        std::vector<Rigidbody2D*> bodies;
        std::vector<Collider2D*> colliders;
        for (Collider2D* c : Physics2D::Of(*app.scene).OverlapPointAll(p)) {
            if (c->isTrigger() || !c->object()->GetComponentInParent<Part>()) continue;
            colliders.push_back(c);
            bodies.push_back(c->attachedRigidbody());
        }
        return JointHelper::CreateJoint(*app.scene, NewJointType::Screw, bodies, colliders, p) !=
               nullptr;
    }
    static Rigidbody2D& Body(Part* p) { return *p->partBodies.at(0); }
    static std::shared_ptr<PartSetting> Get(Part* p, const char* name) {
        return p->partData->GetSetting(name);
    }

    GameHarness game;
    App& app = game.app;
    WorldController* world = nullptr;
};

}  // namespace bw::test
