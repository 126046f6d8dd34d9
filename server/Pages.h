#pragma once
#include <string>
#include <vector>

#include "server/Store.h"

namespace httplib {
struct Response;
}

namespace bw::server::pages {

/// Every outside text on a page goes through here.
std::string Escape(const std::string& text);

struct FrontPage {
    std::string search;
    std::vector<ProjectRow> newest, mostVoted, found;
    int64_t total = 0;
};

std::string Front(const FrontPage& page);
std::string Project(const ProjectRow& p);
std::string Message(const std::string& title, const std::string& text);
std::string ResetPage(const std::string& token);
const std::string& Style();
/// Headers of every page: no scripts, no frames, pictures and styles only from here.
void Harden(httplib::Response& res);

}  // namespace bw::server::pages
