#pragma once

namespace bw {

class PartKindRegistry;

/// The force-field parts: electromagnet (61), gravity beam (62), attraction beam (63), hover pad
/// (64), hover point (65) and conveyor belt (66).
void RegisterFieldsParts(PartKindRegistry& registry);

}  // namespace bw
