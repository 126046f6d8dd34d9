/*
 * Plays one connected story against a running service, once for each database back end, and checks
 * every stage through the parsed replies a client receives. Ann signs up and publishes seven
 * projects, Bob finds, votes on and downloads the first one, and Ann then renames herself, removes
 * that project and signs out. Each stage builds on the state the earlier ones left, such as ids,
 * counts, votes and cookies, so moving or adding a request can change numbers expected further
 * down. ASSERT guards replies that later lines dereference, while EXPECT lets the story go on.
 */
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "engine/render/Png.h"
#include "game/project/ProjectFile.h"

namespace bw::test {
namespace {

using StoryTest = ServiceTest;

// The whole road of a project, through the replies the game reads.
TEST_P(StoryTest, SignUpPublishFindVoteDownloadRemoveSignOut) {
    // Created before the first request, so the search for secrets at the end covers the lines of
    // the whole story.
    ThreadLogCapture log;
    GameClient ann = Client();
    // Signed out: the start-up request brings versions but no profile.
    Exchange stats = ann.GETSecure("/stats.xml");
    ASSERT_EQ(stats.status, 200);
    EXPECT_FALSE(stats.reply.UserProfile);
    EXPECT_FLOAT_EQ(stats.reply.KVBuilderVersion->PC, 1.46f);

    // The address is typed in mixed case and comes back in lower case, the form used to sign in
    // below.
    Exchange made = ann.SignUp("Ann", "Ann@Example.org", "correct horse");
    ASSERT_EQ(made.status, 200) << made.body;
    ASSERT_TRUE(made.reply.UserProfile);
    const int annId = made.reply.UserProfile->ID;
    EXPECT_GT(annId, 0);
    EXPECT_EQ(made.reply.UserProfile->Email, "ann@example.org");
    EXPECT_NE(made.setCookie.find("HttpOnly"), std::string::npos);
    EXPECT_NE(made.setCookie.find("SameSite=Lax"), std::string::npos);
    EXPECT_EQ(made.setCookie.find("Secure"), std::string::npos) << "plain HTTP";

    // Sign out, then in again the way the account window does it.
    ann.cookie = "empty";
    // The cookie was overwritten first, so this request carries no session, and signing out
    // without one must still answer 200.
    EXPECT_EQ(ann.GETSecure("/users/sign_out").status, 200);
    EXPECT_FALSE(ann.GETSecure("/stats.xml").reply.UserProfile);
    Exchange in = ann.SignIn("ann@example.org", "correct horse");
    ASSERT_EQ(in.status, 200) << in.body;
    ASSERT_TRUE(in.reply.UserProfile);
    EXPECT_EQ(in.reply.UserProfile->Name, "Ann");
    EXPECT_EQ(ann.GETSecure("/stats.xml").reply.UserProfile->ID, annId);

    // Publish seven projects: search pages hold six.
    int firstId = 0, lastId = 0;
    // Seven projects split into pages of six and one. The first id goes to firstId, and each later
    // one overwrites lastId, which therefore ends as the id of Rover 7.
    for (int i = 1; i <= 7; ++i) {
        Exchange up = ann.PostCreateProject("Rover " + std::to_string(i), "Drives on\nsand.",
                                            SampleProjectFile(), SamplePng());
        ASSERT_EQ(up.status, 200) << up.body;
        ASSERT_TRUE(up.reply.KVBuilderProject) << up.body;
        (i == 1 ? firstId : lastId) = up.reply.KVBuilderProject->id;
        EXPECT_EQ(up.reply.KVBuilderProject->UserData->Name, "Ann");
    }
    // The titles say "Rover" while the searches say "rover" and "ROVER", so matching must ignore
    // case. Page 1 holds Rover 7 down to Rover 2, which leaves Rover 1 alone on page 2, and Total
    // counts the matches of all pages.
    Exchange p1 = ann.GETSecure("/kvb_projects.xml?search=rover&s=t&v=1.46&page=1");
    ASSERT_TRUE(p1.reply.ProjectListing && p1.reply.ProjectListing->Projects) << p1.body;
    EXPECT_EQ(p1.reply.ProjectListing->Total, 7);
    EXPECT_EQ(p1.reply.ProjectListing->Page, 1);
    ASSERT_EQ(p1.reply.ProjectListing->Projects->size(), 6u);
    EXPECT_EQ(p1.reply.ProjectListing->Projects->front().id, lastId) << "newest first";
    Exchange p2 = ann.GETSecure("/kvb_projects.xml?search=ROVER&s=t&v=1.46&page=2");
    ASSERT_EQ(p2.reply.ProjectListing->Projects->size(), 1u);
    EXPECT_EQ(p2.reply.ProjectListing->Projects->front().id, firstId);
    // A search without a match still brings a listing with an empty project list, not a reply that
    // lacks one.
    EXPECT_EQ(ann.GETSecure("/kvb_projects.xml?search=tractor&s=t&v=1.46&page=1")
                  .reply.ProjectListing->Projects->size(),
              0u);

    // Another player finds, views, votes and downloads the first one.
    GameClient bob = NewUser("bob");
    const std::string page = "/kvb_projects/" + std::to_string(firstId);
    Exchange seen = bob.GETSecure(page + ".xml");
    ASSERT_EQ(seen.status, 200);
    // Publishing and searching count no view, and the reply already includes the view it answers.
    // Bob's second look leaves the count at 1, and Ann's raises it to 2, so an owner's view counts
    // as well.
    EXPECT_EQ(seen.reply.KVBuilderProject->viewcount, "1");
    EXPECT_EQ(bob.GETSecure(page + ".xml").reply.KVBuilderProject->viewcount, "1")
        << "once per session";
    EXPECT_EQ(ann.GETSecure(page + ".xml").reply.KVBuilderProject->viewcount, "2");

    Exchange up = bob.GETSecure(page + "/vote_up.xml");
    ASSERT_EQ(up.status, 200) << up.body;
    EXPECT_EQ(up.reply.KVBuilderProject->upvotes, 1);
    EXPECT_EQ(up.reply.KVBuilderProject->ourvote, ProjectVote::Up);
    // Repeating the vote neither adds to it nor takes it back.
    EXPECT_EQ(bob.GETSecure(page + "/vote_up.xml").reply.KVBuilderProject->upvotes, 1)
        << "one vote per user";
    // The opposite vote moves the existing one: the counts go from 1 up and 0 down to 0 up and 1
    // down.
    Exchange down = bob.GETSecure(page + "/vote_down.xml");
    EXPECT_EQ(down.reply.KVBuilderProject->upvotes, 0);
    EXPECT_EQ(down.reply.KVBuilderProject->downvotes, 1);
    EXPECT_EQ(down.reply.KVBuilderProject->ourvote, ProjectVote::Down);
    // The vote in a reply belongs to whoever asks, so Ann sees none on the project Bob voted on.
    EXPECT_EQ(ann.GETSecure(page + ".xml").reply.KVBuilderProject->ourvote, ProjectVote::Empty);
    // An empty search matches all seven projects. Six have no votes and come before the one voted
    // down, which is left alone on page 2.
    Exchange byVotes = bob.GETSecure("/kvb_projects.xml?search=&s=v&v=1.46&page=2");
    ASSERT_EQ(byVotes.reply.ProjectListing->Projects->size(), 1u);
    EXPECT_EQ(byVotes.reply.ProjectListing->Projects->back().id, firstId) << "down-voted last";

    // The download addresses are relative to the service; the game completes them.
    const KVBuilderProject& p = *seen.reply.KVBuilderProject;
    // p refers into Bob's first reply, so it keeps both addresses after the project is removed,
    // and the file's address is tried again then.
    EXPECT_EQ(p.urlfile.find("http"), std::string::npos);
    Exchange file = bob.GET("/" + p.urlfile);
    ASSERT_EQ(file.status, 200);
    EXPECT_TRUE(
        ProjectFile::Decode(reinterpret_cast<const uint8_t*>(file.body.data()), file.body.size())
            .ok());
    Exchange picture = bob.GET("/" + p.urlpicture);
    ASSERT_EQ(picture.status, 200);
    EXPECT_EQ(picture.contentType, "image/png");
    auto image =
        Png::Decode(reinterpret_cast<const uint8_t*>(picture.body.data()), picture.body.size());
    ASSERT_TRUE(image);
    // 64 by 48 is the default size of SamplePng, so the picture came through the wrapped Base64
    // upload with its dimensions intact.
    EXPECT_EQ(image->width(), 64);
    EXPECT_EQ(image->height(), 48);

    // Profile, tasks, policy, shares.
    Exchange mine = ann.GETSecure("/my_projects.xml");
    EXPECT_EQ(mine.reply.ProjectListing->Projects->size(), 7u);
    Exchange tasks = ann.GETSecure("/game_tasks.xml");
    ASSERT_TRUE(tasks.reply.GameTasks);
    // The value is 7 where 1 is needed, so progress is reported beyond the goal instead of
    // stopping at it.
    EXPECT_EQ(tasks.reply.GameTasks->at(0).ourValue, 7);
    EXPECT_EQ(tasks.reply.GameTasks->at(0).neededValue, 1);
    Exchange policy = ann.GETSecure("/kvb_privacy_policy.xml");
    ASSERT_TRUE(policy.reply.UserPolicy && policy.reply.UserPolicy->UserPolicySectionList);
    EXPECT_FALSE(policy.reply.UserPolicy->UserPolicySectionList->empty());
    EXPECT_EQ(bob.GETSecure("/social_shared").status, 200);
    Exchange renamed = ann.PatchForm("/users/" + std::to_string(annId),
                                     {{"user[name]", "Annie"}, {"user[email]", "ann@example.org"}});
    EXPECT_EQ(renamed.status, 200) << renamed.body;
    // The new name must show up in the running session, without signing in again.
    EXPECT_EQ(ann.GETSecure("/stats.xml").reply.UserProfile->Name, "Annie");
    EXPECT_EQ(ann.GETSecure("/stats.xml").reply.UserProfile->ProjectCount, 7);

    // Remove: gone from search, file and page.
    EXPECT_EQ(ann.DeleteMethod(page + ".xml").status, 200);
    EXPECT_EQ(bob.GETSecure(page + ".xml").status, 404);
    EXPECT_EQ(bob.GET("/" + p.urlfile).status, 404);
    EXPECT_EQ(ann.GETSecure("/my_projects.xml").reply.ProjectListing->Projects->size(), 6u);

    // Sign out ends the session: its cookie no longer works even if replayed.
    const std::string old = ann.cookie;
    // The first sign-out goes out with a placeholder and cannot name the session. The second
    // carries the real cookie again, and that is the one that ends it.
    ann.cookie = "empty";
    ann.GETSecure("/users/sign_out");
    ann.cookie = old;
    ann.GETSecure("/users/sign_out");
    // A listing of one's own projects needs a session and answers 401, unlike /stats.xml, which
    // answers 200 without a profile.
    EXPECT_EQ(ann.GETSecure("/my_projects.xml").status, 401);

    // Nothing secret reached the log.
    const std::string annToken = old.substr(old.find('=') + 1, 64);
    // annToken is the 64 characters after the first equals sign of the cookie, so a logged token
    // is found even without the cookie's name.
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("correct horse"), std::string::npos) << line;
        EXPECT_EQ(line.find(annToken), std::string::npos) << line;
        EXPECT_EQ(line.find("password-bob"), std::string::npos) << line;
    }
    // With no captured lines the loop above would pass without checking anything.
    EXPECT_FALSE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, StoryTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace bw::test
