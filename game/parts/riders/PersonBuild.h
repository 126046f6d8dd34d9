#pragma once

namespace bw {

class Object;
struct PartBuildInfo;

/// Builds the person: its body, the figure with its limbs, back-pack, parachute and switches.
void BuildPerson(Object& o, const PartBuildInfo& info);

}  // namespace bw
