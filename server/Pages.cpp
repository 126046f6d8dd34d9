/*
 * Builds the community's web pages as HTML strings. Each page function starts with Head, appends
 * its own markup and ends with kFoot, which closes the elements Head left open. Names, titles,
 * descriptions, search text and tokens go through Escape before they enter the markup, while
 * numbers and fixed text go in directly. Nothing here reads the store: the caller passes in filled
 * rows, sends the returned string and calls Harden on the response.
 */
#include "server/Pages.h"

#include <httplib.h>

#include <ctime>

namespace bw::server::pages {
namespace {

// The title is escaped here, so callers pass plain text; escaping it beforehand would make
// entities visible to the reader.
std::string Head(const std::string& title) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           Escape(title) +
           " – Boxwright Community</title><link rel=\"stylesheet\" "
           "href=\"/style.css\"></head><body>"
           "<header><a class=\"home\" href=\"/\">Boxwright Community</a></header><main>";
}

const char* const kFoot =
    "</main><footer>Projects made with Boxwright, shared by their makers.</footer></body></html>\n";

// Days are counted in UTC, whatever the server's time zone: 0 gives 1970-01-01 and 86400 gives
// 1970-01-02. gmtime_r fills the local tm, so requests on several threads share no buffer.
std::string Date(int64_t t) {
    char buf[32];
    const time_t tt = time_t(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

// The link and picture addresses must match the server's routes for a project page and its
// picture.png. The id is a number and needs no escaping; title and author do.
std::string Card(const ProjectRow& p) {
    const std::string id = std::to_string(p.id);
    return "<li class=\"card\"><a href=\"/kvb_projects/" + id + "\"><img src=\"/kvb_projects/" +
           id + "/picture.png\" alt=\"\" width=\"128\" height=\"128\"><span class=\"title\">" +
           Escape(p.title) + "</span></a><span class=\"meta\">by " + Escape(p.author) + " · ▲ " +
           std::to_string(p.upvotes) + " ▼ " + std::to_string(p.downvotes) + " · " +
           std::to_string(p.views) + " views</span></li>";
}

// The heading goes in unescaped, so it must stay fixed text from the code.
std::string List(const char* heading, const std::vector<ProjectRow>& rows) {
    std::string out = std::string("<section><h2>") + heading + "</h2>";
    if (rows.empty()) return out + "<p class=\"empty\">No projects yet.</p></section>";
    out += "<ul class=\"cards\">";
    for (const auto& p : rows) out += Card(p);
    return out + "</ul></section>";
}

}  // namespace

// The result fits element text and attribute values in either kind of quote. Characters are
// replaced while copying, so the & of an entity just written is not escaped again.
std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                // Control characters are dropped, apart from newline and tab. The cast matters
                // where char is signed: the bytes of UTF-8 letters would be negative, count as
                // below 0x20 and vanish.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t') out += c;
        }
    }
    return out;
}

std::string Front(const FrontPage& page) {
    std::string out = Head("Projects");
    out +=
        "<form class=\"search\" action=\"/\" method=\"get\"><input type=\"search\" name=\"search\" "
        "value=\"" +
        Escape(page.search) +
        "\" placeholder=\"Search projects\" aria-label=\"Search projects\"><button "
        "type=\"submit\">Search</button>"
        "</form>";
    // A search shows only its matches; without one the two standing lists appear. The count comes
    // from total, because found holds just the rows the caller asked for.
    if (!page.search.empty()) {
        out += "<p class=\"count\">" + std::to_string(page.total) + " projects match “" +
               Escape(page.search) + "”.</p>";
        out += List("Found", page.found);
    } else {
        out += List("Newest projects", page.newest);
        out += List("Most voted", page.mostVoted);
    }
    return out + kFoot;
}

std::string Project(const ProjectRow& p) {
    const std::string id = std::to_string(p.id);
    std::string description = Escape(p.description);
    // Breaks go in after escaping, which would otherwise turn the tags into visible text. Each
    // turn removes one newline and adds none, so the loop ends. A CR LF gives a single break, as
    // Escape has already dropped the CR.
    for (size_t at; (at = description.find('\n')) != std::string::npos;)
        description.replace(at, 1, "<br>");
    std::string out = Head(p.title);
    out += "<article class=\"project\"><h1>" + Escape(p.title) + "</h1>";
    out += "<img class=\"picture\" src=\"/kvb_projects/" + id + "/picture.png\" alt=\"Picture of " +
           Escape(p.title) + "\">";
    out += "<dl><dt>Author</dt><dd class=\"author\">" + Escape(p.author) + "</dd>";
    out += "<dt>Votes</dt><dd class=\"votes\">▲ " + std::to_string(p.upvotes) + " up, ▼ " +
           std::to_string(p.downvotes) + " down</dd>";
    out += "<dt>Views</dt><dd class=\"views\">" + std::to_string(p.views) + "</dd>";
    out += "<dt>Published</dt><dd>" + Date(p.createdAt) + "</dd>";
    out += "<dt>Made with</dt><dd>Boxwright " + Escape(p.gameVersion) + "</dd></dl>";
    out += "<p class=\"description\">" +
           (description.empty() ? std::string("No description.") : description) + "</p>";
    out += "<p><a class=\"download\" href=\"/kvb_projects/" + id + "/project.kvb\" download=\"" +
           id + ".kvb\">Download the project file</a></p>";
    out +=
        "<p class=\"hint\">Open it in Boxwright, or find it in the game's community "
        "search.</p></article>";
    return out + kFoot;
}

std::string Message(const std::string& title, const std::string& text) {
    return Head(title) + "<h1>" + Escape(title) + "</h1><p>" + Escape(text) + "</p>" + kFoot;
}

// The token travels in a hidden field to POST /users/password, and only there is it checked; this
// page is shown for any text. The field names must match those that handler reads.
std::string ResetPage(const std::string& token) {
    return Head("Choose a new password") +
           "<h1>Choose a new password</h1><form method=\"post\" action=\"/users/password\">"
           "<input type=\"hidden\" name=\"user[reset_password_token]\" value=\"" +
           Escape(token) +
           "\"><label>New password <input type=\"password\" name=\"user[password]\" "
           "minlength=\"8\" required></label>"
           "<label>Again <input type=\"password\" name=\"user[password_confirmation]\" "
           "minlength=\"8\" required>"
           "</label><button type=\"submit\">Change password</button></form>" +
           kFoot;
}

const std::string& Style() {
    static const std::string css =
        R"(body{font-family:"DejaVu Sans",sans-serif;margin:0;background:#f4f1ea;color:#222}
header{background:#2d4a6b;padding:12px 20px}header a{color:#fff;text-decoration:none;font-weight:bold;font-size:1.2em}
main{max-width:900px;margin:0 auto;padding:16px 20px}footer{text-align:center;color:#777;padding:20px;font-size:.9em}
.search{display:flex;gap:8px;margin:8px 0 16px}.search input{flex:1;padding:8px;font-size:1em}
.search button{padding:8px 16px}h2{border-bottom:2px solid #2d4a6b;padding-bottom:4px}
.cards{list-style:none;padding:0;display:grid;grid-template-columns:repeat(auto-fill,minmax(180px,1fr));gap:12px}
.card{background:#fff;border-radius:6px;padding:8px;box-shadow:0 1px 3px #0003}
.card a{color:#1a3550;text-decoration:none;display:block}.card img{width:100%;height:auto;background:#ddd;display:block}
.card .title{display:block;font-weight:bold;margin-top:6px;overflow-wrap:anywhere}.meta{color:#555;font-size:.85em}
.project .picture{max-width:100%;background:#ddd;border-radius:6px}.project h1{overflow-wrap:anywhere}
dl{display:grid;grid-template-columns:max-content 1fr;gap:4px 12px}dt{font-weight:bold}dd{margin:0}
.description{background:#fff;padding:12px;border-radius:6px;overflow-wrap:anywhere}
.download{display:inline-block;background:#2d4a6b;color:#fff;padding:10px 18px;border-radius:4px;text-decoration:none}
.hint,.empty,.count{color:#555}label{display:block;margin:8px 0}
)";
    return css;
}

// default-src 'none' refuses whatever is not listed, so neither scripts nor inline styles work on
// these pages; styles have to come from /style.css.
void Harden(httplib::Response& res) {
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; img-src 'self'; style-src 'self'; form-action 'self'; "
                   "frame-ancestors 'none'; "
                   "base-uri 'none'");
    res.set_header("X-Frame-Options", "DENY");
}

}  // namespace bw::server::pages
