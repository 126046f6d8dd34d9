#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "game/online/APIReturn.h"

namespace bw {

struct RequestResult;

/// The user policy page: fetched once, its sections written with their whitespace collapsed.
class UserTermsUI : public Component {
public:
    static UserTermsUI* instance;
    bool recievedTerms = false;
    std::string text;
    bool shown = false;

    /// Shows the page and asks for the policy the first time.
    void Show();
    void GetTerms();
    void PolicyReturned(const RequestResult& r);
    /// A policy section's text as the page shows it: tabs and line feeds removed, two spaces
    /// made one, then every run of ten spaces made one.
    static std::string Collapse(std::string s);
    /// The page text of a policy: heavy then light of each section, each not empty.
    static std::string PageText(const UserPolicy& p);

    void Awake() override;
    void OnDestroy() override;
    ~UserTermsUI() override;
};

}  // namespace bw
