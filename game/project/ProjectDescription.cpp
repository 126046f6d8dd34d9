/*
 * Flattens a project into text by walking its records depth first in a fixed field order. Each
 * record method calls enter, which writes the record's opening line and tells the caller whether
 * to go on to its fields; the fields then pass through small formatters that all end in line. The
 * output text and the table of numbered addresses are shared by the whole walk, so a record's
 * number depends on everything visited before it. Moving, adding or dropping a field call
 * therefore changes the text, and may renumber the records that follow.
 */
#include "game/project/ProjectDescription.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace bw {
namespace {

// Meant for one run per object: nothing resets the number table, so a second run would find the
// records of the first already numbered.
class Describer {
public:
    std::string run(const WorldData& w) {
        // On a fresh Describer this always succeeds, as the address is not null and the table is
        // empty, so the text opens with "w=#1 WorldData".
        if (enter("w", &w, "WorldData")) {
            num("w.environmentDataId", w.environmentDataId);
            flt("w.zoom", w.zoom);
            v2("w.cameraLocation", w.cameraLocation);
            num("w.FollowingID", w.FollowingID);
            each("w.partsData", w.partsData,
                 [&](const std::string& p, const auto& d) { part(p, d); });
            each("w.jointsData", w.jointsData,
                 [&](const std::string& p, const auto& j) { joint(p, j); });
            each("w.ropesData", w.ropesData,
                 [&](const std::string& p, const auto& r) { rope(p, r); });
            logic("w.logicData", w.logicData);
            num("w.GlobalProjectID", w.GlobalProjectID);
            num("w.VersionNumber", w.VersionNumber);
        }
        // out_ is a member, so a plain return would copy the whole text; the move hands it over
        // and leaves the Describer spent.
        return std::move(out_);
    }

private:
    // Writes the value as it stands. Free text must go through quote first, or a newline in it
    // would split the entry in two.
    void line(const std::string& path, const std::string& value) {
        out_ += path;
        out_ += '=';
        out_ += value;
        out_ += '\n';
    }
    // Starts a record: false when it is null or already described.
    bool enter(const std::string& path, const void* p, const char* cls) {
        if (!p) {
            line(path, "null");
            return false;
        }
        // Identity is the address, not the content: two equal vectors held separately get two
        // numbers. The size is read before the insertion, so the first record gets 1, and a repeat
        // inserts nothing, which leaves no gaps in the numbering.
        auto [it, fresh] = ids_.emplace(p, int(ids_.size()) + 1);
        if (!fresh) {
            line(path, "@" + std::to_string(it->second));
            return false;
        }
        line(path, "#" + std::to_string(it->second) + " " + cls);
        return true;
    }
    void num(const std::string& path, int32_t v) { line(path, std::to_string(v)); }
    // Printing the bit pattern avoids decimal rounding and keeps apart values that compare equal:
    // 1.0f gives f:3f800000, 0.0f gives f:00000000 and -0.0f gives f:80000000.
    static std::string bits(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        char buf[16];
        std::snprintf(buf, sizeof buf, "f:%08x", u);
        return buf;
    }
    void flt(const std::string& path, float v) { line(path, bits(v)); }
    void flag(const std::string& path, bool v) { line(path, v ? "true" : "false"); }

    // UTF-16 code units outside printable ASCII as \uXXXX, like the peer prints them.
    static std::string quote(const std::optional<std::string>& s) {
        if (!s) return "null";
        std::string r = "\"";
        const auto* p = reinterpret_cast<const unsigned char*>(s->data());
        const auto* end = p + s->size();
        auto unit = [&](uint32_t u) {
            if (u >= 0x20 && u < 0x7F && u != '"' && u != '\\') {
                r += char(u);
            } else {
                char buf[16];
                std::snprintf(buf, sizeof buf, "\\u%04x", u);
                r += buf;
            }
        };
        while (p < end) {
            uint32_t cp = *p++;
            // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot
            // start a sequence.
            int extra = cp < 0x80             ? 0
                        : (cp & 0xE0) == 0xC0 ? 1
                        : (cp & 0xF0) == 0xE0 ? 2
                        : (cp & 0xF8) == 0xF0 ? 3
                                              : -1;
            if (extra < 0 || end - p < extra) {
                unit(0xFFFD);
                continue;
            }
            if (extra) cp &= 0x3F >> extra;
            for (int i = 0; i < extra; ++i) cp = cp << 6 | (*p++ & 0x3F);
            if (cp >= 0x10000) {
                cp -= 0x10000;
                unit(0xD800 + (cp >> 10));
                unit(0xDC00 + (cp & 0x3FF));
            } else {
                unit(cp);
            }
        }
        return r + "\"";
    }
    void str(const std::string& path, const std::optional<std::string>& s) { line(path, quote(s)); }

    // The other two overloads forward here, so shared and inline vectors print alike and use the
    // same numbering.
    void v2(const std::string& path, const SerializableVector2* v) {
        if (enter(path, v, "SerializableVector2"))
            line(path + ".xy", bits(v->x) + "," + bits(v->y));
    }
    void v2(const std::string& path, const std::shared_ptr<SerializableVector2>& v) {
        v2(path, v.get());
    }
    void v2(const std::string& path, const InlineVector2& v) { v2(path, v.get()); }
    void v3(const std::string& path, const std::shared_ptr<SerializableVector3>& v) {
        if (enter(path, v.get(), "SerializableVector3"))
            line(path + ".xyz", bits(v->x) + "," + bits(v->y) + "," + bits(v->z));
    }
    // Plain numbers have no identity to track, so the list fits on one line, and an empty one
    // prints as [].
    void ints(const std::string& path, const std::vector<int32_t>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
        line(path, s + "]");
    }
    void floats(const std::string& path, const std::vector<float>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + bits(v[i]);
        line(path, s + "]");
    }
    template <class T, class F>
    void each(const std::string& path, const std::vector<T>& v, F f) {
        num(path + ".count", int32_t(v.size()));
        for (size_t i = 0; i < v.size(); ++i) f(path + "[" + std::to_string(i) + "]", v[i]);
    }

    void setting(const std::string& p, const std::shared_ptr<PartSetting>& s) {
        if (!enter(p, s.get(), "PartSetting")) return;
        str(p + ".SettingName", s->SettingName);
        // Enums are printed as their numeric value, not by name.
        num(p + ".PartSettingType", int32_t(s->PartSettingType));
        flt(p + ".Value", s->Value);
        v2(p + ".Value2D", s->Value2D);
        num(p + ".IntValue", s->IntValue);
        num(p + ".IndexValue", s->IndexValue);
        str(p + ".StringValue", s->StringValue);
        flt(p + ".Min", s->Min);
        flt(p + ".Max", s->Max);
        ints(p + ".indexListPrimary", s->indexListPrimary);
        ints(p + ".indexListSecondary", s->indexListSecondary);
        each(p + ".points", s->points, [&](const std::string& q, const auto& v) { v3(q, v); });
        // The array is a numbered object itself, so a null one prints null while an empty one
        // prints its number and then a count of 0.
        if (enter(p + ".stringOptions", s->stringOptions.get(), "String[]"))
            each(p + ".stringOptions", *s->stringOptions,
                 [&](const std::string& q, const auto& t) { str(q, t); });
        str(p + ".UnlockSku", s->UnlockSku);
        flag(p + ".CustomControlVisible", s->CustomControlVisible);
        v2(p + ".customControlAnchor", s->customControlAnchor);
        v2(p + ".defaultScreenPosition", s->defaultScreenPosition);
    }

    void part(const std::string& p, const std::shared_ptr<PartData>& d) {
        if (!enter(p, d.get(), "PartData")) return;
        str(p + ".PartName", d->PartName);
        str(p + ".PartDescription", d->PartDescription);
        str(p + ".PartSku", d->PartSku);
        num(p + ".PartPrefab", d->PartPrefab);
        num(p + ".pid", d->pid);
        num(p + ".partMaterialId", d->partMaterialId);
        flt(p + ".buoyancy", d->buoyancy);
        flt(p + ".density", d->density);
        each(p + ".savedVelocities", d->savedVelocities,
             [&](const std::string& q, const auto& v) { v2(q, v); });
        floats(p + ".savedAngularVelocities", d->savedAngularVelocities);
        num(p + ".Z_layer", d->Z_layer);
        each(p + ".lastPositions", d->lastPositions,
             [&](const std::string& q, const auto& v) { v3(q, v); });
        floats(p + ".lastRotations", d->lastRotations);
        // The colour is optional: when null, enter writes the line and the channels are never
        // dereferenced.
        if (enter(p + ".partColorOverride", d->partColorOverride.get(), "SerializableColor")) {
            const auto& c = *d->partColorOverride;
            line(p + ".partColorOverride.rgba",
                 bits(c.r) + "," + bits(c.g) + "," + bits(c.b) + "," + bits(c.a));
        }
        each(p + ".partSettings", d->partSettings,
             [&](const std::string& q, const auto& s) { setting(q, s); });
    }

    void joint(const std::string& p, const std::shared_ptr<JointData>& j) {
        if (!enter(p, j.get(), "JointData")) return;
        num(p + ".joint_id", j->joint_id);
        each(p + ".part_pair_list", j->part_pair_list, [&](const std::string& q, const auto& pp) {
            // Returns from the lambda only, so a null or repeated pair ends its own entry and the
            // loop goes on to the next.
            if (!enter(q, pp.get(), "JointPartPair")) return;
            num(q + ".joint_pair_id", pp->joint_pair_id);
            num(q + ".part_id_a", pp->part_id_a);
            num(q + ".part_id_b", pp->part_id_b);
            num(q + ".body_id_a", pp->body_id_a);
            num(q + ".body_id_b", pp->body_id_b);
            ints(q + ".collider_ids_a", pp->collider_ids_a);
            ints(q + ".collider_ids_b", pp->collider_ids_b);
            flag(q + ".joint_created", pp->joint_created);
        });
        v3(p + ".centerPosition", j->centerPosition);
        num(p + ".jointType", int32_t(j->jointType));
        str(p + ".JointName", j->JointName);
        flag(p + "._useMotor", j->_useMotor);
        flt(p + "._motorSpeed", j->_motorSpeed);
        // The limits below are printed even when this flag is false, so projects differing only in
        // unused limits still get different texts.
        flag(p + "._useLimits", j->_useLimits);
        flt(p + "._limitLow", j->_limitLow);
        flt(p + "._limitHigh", j->_limitHigh);
    }

    void rope(const std::string& p, const std::shared_ptr<RopeData>& r) {
        if (!enter(p, r.get(), "RopeData")) return;
        num(p + ".rope_id", r->rope_id);
        num(p + ".part_a_id", r->part_a_id);
        num(p + ".part_b_id", r->part_b_id);
        num(p + ".body_a_id", r->body_a_id);
        num(p + ".body_b_id", r->body_b_id);
        // Should both offsets point to one vector, the first prints its coordinates and the second
        // only refers back to it.
        v3(p + ".anchorOffset1", r->anchorOffset1);
        v3(p + ".anchorOffset2", r->anchorOffset2);
        flt(p + ".maxDistance", r->maxDistance);
        num(p + ".ropeType", int32_t(r->ropeType));
        v3(p + ".p_a", r->p_a);
        v3(p + ".p_b", r->p_b);
    }

    // The three lists hold records of their own, each entered separately, so a null element still
    // takes up its index.
    void logic(const std::string& p, const std::shared_ptr<LogicData>& l) {
        if (!enter(p, l.get(), "LogicData")) return;
        each(p + ".PartReferences", l->PartReferences, [&](const std::string& q, const auto& r) {
            if (!enter(q, r.get(), "LogicPartReference")) return;
            num(q + ".PartId", r->PartId);
            v2(q + ".AnchoredPosition", r->AnchoredPosition);
        });
        each(p + ".AndOrReferences", l->AndOrReferences, [&](const std::string& q, const auto& r) {
            if (!enter(q, r.get(), "LogicAndOrReference")) return;
            num(q + ".LogicId", r->LogicId);
            v2(q + ".AnchoredPosition", r->AnchoredPosition);
            num(q + ".Type", r->Type);
            flag(q + ".IsOn", r->IsOn);
        });
        each(p + ".Connections", l->Connections, [&](const std::string& q, const auto& c) {
            if (!enter(q, c.get(), "LogicConnection")) return;
            num(q + ".OutputPartID", c->OutputPartID);
            num(q + ".OutputID", c->OutputID);
            num(q + ".InputPartID", c->InputPartID);
            num(q + ".InputID", c->InputID);
            num(q + ".ConnectionType", int32_t(c->ConnectionType));
            flag(q + ".SendOn", c->SendOn);
        });
    }

    std::string out_;
    // Addresses are only borrowed. The world must stay alive and unchanged during the run, since a
    // freed and reused address would look like a repeat.
    std::unordered_map<const void*, int> ids_;
};

}  // namespace

// A new Describer for each call restarts the numbering at 1, which makes texts from separate calls
// comparable.
std::string DescribeProject(const WorldData& world) { return Describer().run(world); }

}  // namespace bw
