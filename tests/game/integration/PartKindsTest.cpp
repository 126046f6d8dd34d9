// The part families against the catalogue: every number a family builds is a catalogue number
// of the same class, every listed number of a built class has its builder, and every setting a
// template declares is one its class reads. A family that gets any of these wrong would make a
// part that silently ignores a setting, or a library button that builds nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/GameScene.h"
#include "game/core/Part.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PartSettingNames.h"
#include "game/library/PartCatalogue.h"
#include "game/parts/common/MaterialPrefabs.h"
#include "game/parts/simple/SimpleParts.h"

namespace bw {
namespace {

// What is wrong between `kinds` and the catalogue, one line per fault; empty when nothing is.
std::vector<std::string> Problems(const PartKindRegistry& kinds) {
    std::vector<std::string> out;
    std::set<std::string> built;
    for (const PartKind* k : kinds.Kinds()) {
        built.insert(k->kind);
        for (int n : k->numbers) {
            const CatalogueEntry* e = FindCatalogueEntry(n);
            if (!e)
                out.push_back(k->kind + " builds number " + std::to_string(n) +
                              ", which the catalogue never gave out");
            else if (k->kind != e->kind)
                out.push_back(k->kind + " builds number " + std::to_string(n) + ", a " + e->kind);
        }
    }
    for (const CatalogueEntry& e : PartCatalogue())
        if (e.listed && built.count(e.kind) && !kinds.Find(e.kind, e.index))
            out.push_back(std::string(e.kind) + " has no builder for number " +
                          std::to_string(e.index) + " (" + e.name + ")");

    // Each template's declared settings, as the builder leaves them on a fresh object.
    std::vector<MaterialPrefabs> materials = MaterialPrefabs::BuiltIn();
    Scene scene;
    for (const PartKind* k : kinds.Kinds()) {
        std::set<std::string> reads(k->settingsRead.begin(), k->settingsRead.end());
        reads.insert(PartSettingNames::kReadByEveryPart.begin(),
                     PartSettingNames::kReadByEveryPart.end());
        for (int n : k->numbers) {
            const CatalogueEntry* e = FindCatalogueEntry(n);
            Object* o = scene.CreateObject("Template");
            k->build(*o, {n, e ? e->name : "", e ? e->description : "", &materials});
            Part* p = o->GetComponent<Part>();
            if (!p) {
                out.push_back(k->kind + " number " + std::to_string(n) + " makes no part");
                continue;
            }
            for (auto& s : p->partData->partSettings)
                if (s && !reads.count(s->SettingName.value_or("")))
                    out.push_back(k->kind + " number " + std::to_string(n) + " declares \"" +
                                  s->SettingName.value_or("") + "\", which it never reads");
            scene.Destroy(o);
        }
    }
    return out;
}

TEST(PartKinds, TheGameFamiliesMatchTheCatalogue) {
    PartKindRegistry kinds;
    RegisterPartKinds(kinds);
    ASSERT_FALSE(kinds.Kinds().empty());
    for (const std::string& p : Problems(kinds)) ADD_FAILURE() << p;
}

// A family with its mistakes: the check must name each one.
TEST(PartKinds, EachKindOfMistakeIsCaught) {
    auto plain = [](std::vector<std::string> settings) {
        return [settings](Object& o, const PartBuildInfo& info) {
            auto* p = o.AddComponent<Part>();
            p->partData->PartPrefab = info.index;
            for (const std::string& name : settings) {
                PartSetting s;
                s.SettingName = name;
                p->partData->AddSetting(s);
            }
        };
    };
    struct Case {
        const char* what;
        PartKind kind;
        const char* expected;  // part of every problem reported
    };
    const Case cases[] = {
        {"a number never given out", {"CustomShape", {5000}, {}, plain({}), ""}, "never gave out"},
        {"a number of another class", {"LiquidBall", {3}, {}, plain({}), ""}, "a Part"},
        {"a misspelt class", {"Ballon", {34}, {}, plain({}), ""}, "a Balloon"},
        {"a listed number left out",
         {"Balloon", {34}, {}, plain({}), ""},
         "no builder for number 89"},
        {"a misspelt setting",
         {"DynamicCube", {9, 10, 11, 12}, {"Length"}, plain({"Lenght"}), ""},
         "\"Lenght\""},
        {"a builder that makes no part",
         {"LiquidBall", {74}, {}, [](Object&, const PartBuildInfo&) {}, ""},
         "makes no part"},
    };
    for (const Case& c : cases) {
        PartKindRegistry kinds;
        ASSERT_TRUE(kinds.Add(c.kind)) << c.what;
        std::vector<std::string> problems = Problems(kinds);
        EXPECT_FALSE(problems.empty()) << c.what;
        for (const std::string& p : problems)
            EXPECT_NE(p.find(c.expected), std::string::npos) << c.what << ": " << p;
    }
    // What a class reads, and what every part reads, may be declared.
    PartKindRegistry fine;
    fine.Add({"DynamicCube", {9, 10, 11, 12}, {"Length"}, plain({"Length", "Fixed Rotation"}), ""});
    EXPECT_TRUE(Problems(fine).empty());
}

}  // namespace
}  // namespace bw
