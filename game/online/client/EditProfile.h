#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace bw {

struct RequestResult;

/// Changes the signed-in user's name.
class EditProfile : public Component {
public:
    static EditProfile* instance;
    std::string textInput;
    bool shown = false;

    /// Shows the editor with the profile's name; signed out it stays hidden.
    void Show();
    void UpdateProfile();
    void UpdateFinished(const RequestResult& r);
    void RefreshFinished(const RequestResult& r);

    void Awake() override;
    void OnDestroy() override;
    ~EditProfile() override;
};

}  // namespace bw
