#pragma once

namespace bw {

class Object;
struct PartBuildInfo;

// Builders of the seat and the vehicles: body, looks, switches, seat marks and seat area.
void BuildSeat(Object& o, const PartBuildInfo& info);
void BuildCabin(Object& o, const PartBuildInfo& info);
void BuildAirplane(Object& o, const PartBuildInfo& info);
void BuildHelicopter(Object& o, const PartBuildInfo& info);
void BuildGlider(Object& o, const PartBuildInfo& info);
void BuildUFO(Object& o, const PartBuildInfo& info);
void BuildDirtBike(Object& o, const PartBuildInfo& info);

}  // namespace bw
