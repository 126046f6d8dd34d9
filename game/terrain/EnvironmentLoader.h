#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Result.h"
#include "game/terrain/EnvironmentData.h"

namespace bw {

/// Reads environments from the data folder's "environments" files.
class EnvironmentLoader {
public:
    /// Name of the file that lists the environment files in picker order.
    static constexpr const char* IndexFile = "environments.json";

    /// One environment from its JSON text. Refuses (with the reason) an environment without
    /// terrain layers or with fewer than four height textures; `label` names it in the error.
    static Result<EnvironmentData> Parse(const std::string& text, const std::string& label);

    /// The environments listed in `folder`/environments.json, in order. A refused entry logs one
    /// line naming it and its slot holds the default (first) environment, so indices saved in
    /// projects keep their meaning; never empty (a built-in environment stands in for a
    /// missing default).
    static std::vector<std::shared_ptr<EnvironmentData>> LoadFolder(const std::string& folder);
    /// `LoadFolder` of the shipped data folder's "environments".
    static std::vector<std::shared_ptr<EnvironmentData>> LoadShipped();

    /// A plain grassy environment used when the shipped default cannot be read.
    static EnvironmentData BuiltinDefault();
};

}  // namespace bw
