/*
 * Holds the plain data of a community service reply, from version numbers and messages to
 * projects, profiles, policies and game tasks, gathered under APIReturn. A visitor passed to
 * Fields() is called with an element name and a reference to the member, once per field, and it
 * reaches nested records by calling their own Fields() in turn. The strings are the element names
 * of the wire format, so a member can be renamed but its string has to stay. APIReturn also
 * carries the HTTP response, outside Fields().
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/online/WebResponse.h"

namespace bw {

// The records of a community service reply. Each record lists its fields once, in declaration
// order, through Fields(): the XML reader and writer both walk that list, so the two directions
// cannot drift apart. A record-valued field or a list that may be missing from a reply is an
// optional (absent ≠ empty).

enum class ProjectVote : int32_t { Empty = 0, Up = 1, Down = 2 };

struct KVBuilderVersion {
    float Android = 0, Iphone = 0, Osx = 0, PC = 0;
    template <class V>
    void Fields(V& v) {
        v("Android", Android);
        v("Iphone", Iphone);
        v("Osx", Osx);
        v("PC", PC);
    }
};

struct KVBMOD {
    std::string Message;
    int32_t MID = 0;
    template <class V>
    void Fields(V& v) {
        v("Message", Message);
        v("MID", MID);
    }
};

struct FlashMessageData {
    std::string MessageType;
    std::string Message;
    // Names the element of each item when these records are in a list: FlashMessageList holds one
    // FlashMessageData element per message. A record without this constant cannot be a list item,
    // because the XML code would not compile for it.
    static constexpr const char* kItemName = "FlashMessageData";
    template <class V>
    void Fields(V& v) {
        v("MessageType", MessageType);
        v("Message", Message);
    }
};

struct APIMessage {
    std::string Message;
    static constexpr const char* kItemName = "APIMessage";
    template <class V>
    void Fields(V& v) {
        v("Message", Message);
    }
};

struct form {
    // Absent when the reply has no such element, present but empty when the element is there
    // without items. Test the optional before walking the list.
    std::optional<std::vector<std::string>> FormErrorList;
    template <class V>
    void Fields(V& v) {
        v("FormErrorList", FormErrorList);
    }
};

struct Collaboration {
    int32_t project = 0;
    int32_t feature = 0;
    // WeFeature and FeaturesUs of a project both hold items of this name; the wrapper element
    // around them is what tells the two lists apart.
    static constexpr const char* kItemName = "Collaboration";
    template <class V>
    void Fields(V& v) {
        v("project", project);
        v("feature", feature);
    }
};

struct UserData {
    std::string Name;
    int32_t ID = 0;
    int32_t FollowersCount = 0, FollowingCount = 0, ProjectCount = 0, TotalDownloads = 0;
    static constexpr const char* kItemName = "UserData";
    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("ID", ID);
        v("FollowersCount", FollowersCount);
        v("FollowingCount", FollowingCount);
        v("ProjectCount", ProjectCount);
        v("TotalDownloads", TotalDownloads);
    }
};

struct KVBuilderProject {
    int32_t id = 0;
    int32_t Features = 0;
    int32_t Projects = 0;
    std::optional<std::vector<Collaboration>> WeFeature;
    std::optional<std::vector<Collaboration>> FeaturesUs;
    // The type is written bw::UserData because the member has the same name and hides the type
    // inside this struct. Members of the records below that are named like their type use the same
    // form.
    std::optional<bw::UserData> UserData;
    std::string timestamp;
    std::string viewcount;
    std::string versionnumber;
    std::string gameversion;
    std::string devicemodel;
    std::string devicetype;
    std::string title;
    std::string description;
    std::string urlpicture;
    std::string urlfile;
    int32_t upvotes = 0;
    int32_t downvotes = 0;
    // Travels as the word Empty, Up or Down rather than as a number. The enum values 0 to 2 index
    // the table of those words in the XML code, so reordering one means reordering the other.
    ProjectVote ourvote = ProjectVote::Empty;
    std::vector<int32_t> Featured;  // starts empty, never absent
    static constexpr const char* kItemName = "KVBuilderProject";
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("Features", Features);
        v("Projects", Projects);
        v("WeFeature", WeFeature);
        v("FeaturesUs", FeaturesUs);
        v("UserData", UserData);
        v("timestamp", timestamp);
        v("viewcount", viewcount);
        v("versionnumber", versionnumber);
        v("gameversion", gameversion);
        v("devicemodel", devicemodel);
        v("devicetype", devicetype);
        v("title", title);
        v("description", description);
        v("urlpicture", urlpicture);
        v("urlfile", urlfile);
        v("upvotes", upvotes);
        v("downvotes", downvotes);
        v("ourvote", ourvote);
        v("Featured", Featured);
    }
};

struct KVBuilderProjectListing {
    std::string Searched;
    int32_t Total = 0;
    int32_t Page = 0;
    std::optional<std::vector<KVBuilderProject>> Projects;
    template <class V>
    void Fields(V& v) {
        v("Searched", Searched);
        v("Total", Total);
        v("Page", Page);
        v("Projects", Projects);
    }
};

struct FoundProfile {
    std::string Name;
    int32_t ID = 0;
    std::optional<std::vector<UserData>> Followers;
    std::optional<std::vector<UserData>> Following;
    std::optional<bw::KVBuilderProjectListing> KVBuilderProjectListing;
    int32_t TotalDownloads = 0;
    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("ID", ID);
        v("Followers", Followers);
        v("Following", Following);
        v("KVBuilderProjectListing", KVBuilderProjectListing);
        v("TotalDownloads", TotalDownloads);
    }
};

struct UserProfile {
    int32_t ID = 0;
    std::string Email;
    std::string Name;
    int32_t FollowersCount = 0, FollowingCount = 0, ProjectCount = 0, TotalDownloads = 0;
    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("Email", Email);
        v("Name", Name);
        v("FollowersCount", FollowersCount);
        v("FollowingCount", FollowingCount);
        v("ProjectCount", ProjectCount);
        v("TotalDownloads", TotalDownloads);
    }
};

// Declared ahead so that UserPolicySection can hold a shared_ptr to it: a shared_ptr member
// accepts a type that is not complete yet.
struct UserPolicy;

struct UserPolicySection {
    std::string heavy;
    std::string light;
    std::shared_ptr<UserPolicy> link;  // a nested policy; recursive, hence a pointer
    static constexpr const char* kItemName = "UserPolicySection";
    template <class V>
    void Fields(V& v);
};

struct UserPolicy {
    std::string title;
    std::optional<std::vector<UserPolicySection>> UserPolicySectionList;
    template <class V>
    void Fields(V& v) {
        v("title", title);
        v("UserPolicySectionList", UserPolicySectionList);
    }
};

// Defined after UserPolicy because reading "link" creates a UserPolicy and then walks its fields,
// for which the full type must be known. A null link is left out when written, which is what ends
// the recursion.
template <class V>
void UserPolicySection::Fields(V& v) {
    v("heavy", heavy);
    v("light", light);
    v("link", link);
}

/// A link of a policy to an outside page. No field of a reply has this type; it is kept for
/// writers of policies that want it.
struct UserPolicyLink {
    std::string url;
    std::string name;
    template <class V>
    void Fields(V& v) {
        v("url", url);
        v("name", name);
    }
};

struct GameTask {
    int32_t id = 0;
    std::string name;
    std::string description;
    // AchievementRow counts a task as done once ourValue reaches neededValue. Both are 0 when the
    // reply leaves them out, and 0 of 0 counts as done.
    int32_t ourValue = 0;
    int32_t neededValue = 0;
    static constexpr const char* kItemName = "GameTask";
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("description", description);
        v("ourValue", ourValue);
        v("neededValue", neededValue);
    }
};

/// One whole reply. The finished response that brought it is attached by the client, never read
/// from or written to XML.
struct APIReturn {
    float AppVersion = 0;
    std::optional<bw::KVBuilderVersion> KVBuilderVersion;
    std::optional<bw::KVBMOD> KVBMOD;
    std::optional<std::vector<FlashMessageData>> FlashMessageList;
    std::optional<std::vector<APIMessage>> APIMessageList;
    std::optional<bw::KVBuilderProject> KVBuilderProject;
    std::optional<bw::UserProfile> UserProfile;
    std::optional<bw::FoundProfile> FoundProfile;
    std::string TempAuthToken;
    std::string Attempt;
    std::optional<bw::form> form;
    int32_t Total = 0;
    int32_t Page = 0;
    std::optional<KVBuilderProjectListing> ProjectListing;
    std::optional<bw::UserPolicy> UserPolicy;
    std::optional<std::vector<GameTask>> GameTasks;

    template <class V>
    void Fields(V& v) {
        // Elements are written in this order. Reading looks each one up by name, so the order
        // within a reply does not matter.
        v("AppVersion", AppVersion);
        v("KVBuilderVersion", KVBuilderVersion);
        v("KVBMOD", KVBMOD);
        v("FlashMessageList", FlashMessageList);
        v("APIMessageList", APIMessageList);
        v("KVBuilderProject", KVBuilderProject);
        v("UserProfile", UserProfile);
        v("FoundProfile", FoundProfile);
        v("TempAuthToken", TempAuthToken);
        v("Attempt", Attempt);
        v("form", form);
        v("Total", Total);
        v("Page", Page);
        v("ProjectListing", ProjectListing);
        v("UserPolicy", UserPolicy);
        v("GameTasks", GameTasks);
    }

    // Takes a shared pointer, so copies of the reply share one response and it lives as long as
    // any of them.
    void SetWWW(std::shared_ptr<const WebResponse> response) { www = std::move(response); }
    // Null until SetWWW has been called, as in a reply that comes straight from ReplyXml.
    const std::shared_ptr<const WebResponse>& GetWWW() const { return www; }

private:
    std::shared_ptr<const WebResponse> www;
};

}  // namespace bw
