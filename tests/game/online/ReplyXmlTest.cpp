/*
 * Checks the conversion between APIReturn records and their XML text in both directions. Most
 * tests build a reply in memory or as text, pass it through ReplyXml::Read or ReplyXml::Write, and
 * compare either single fields or whole written documents, with the document of a default
 * APIReturn standing for "empty". Read reports failure through its Result, while ReadOrEmpty turns
 * the same failure into an empty reply. The only state that reaches beyond a test is the global
 * C++ locale, which one test replaces and puts back.
 */
#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "engine/platform/Utf8.h"
#include "game/online/ReplyXml.h"

namespace bw::test {
namespace {

// Puts a fragment inside the root element, so a test spells out only the part it is about.
std::string Wrap(const std::string& inner) { return "<APIReturn>" + inner + "</APIReturn>"; }

// Builds a reply that mixes the shapes the format has to carry: nested records, lists, optional
// values, an enum, a negative number and text with markup characters. A field added to the records
// needs a value here, or the round trip below says nothing about it.
APIReturn FullReply() {
    APIReturn r;
    r.AppVersion = 1.46f;
    r.KVBuilderVersion = KVBuilderVersion{1.5f, 1.46f, 0.25f, 2.0f};
    r.KVBMOD = KVBMOD{"hello", 7};
    r.FlashMessageList = std::vector<FlashMessageData>{{"alert", "Bad"}, {"notice", "Good"}};
    r.APIMessageList = std::vector<APIMessage>{{"warned"}};
    KVBuilderProject p;
    p.id = 42;
    p.WeFeature = std::vector<Collaboration>{{1, 2}};
    p.UserData = UserData{"ann", 3, 1, 2, 4, 8};
    p.title = "Car <fast> & \"loud\"";
    p.description = "line one\nline two";
    p.viewcount = "12";
    p.gameversion = "1.46";
    p.urlfile = "kvb_projects/42/project.kvb";
    p.upvotes = 5;
    p.downvotes = -1;
    p.ourvote = ProjectVote::Down;
    p.Featured = {4, 5};
    r.KVBuilderProject = p;
    r.UserProfile = UserProfile{3, "ann@example.org", "ann", 0, 0, 1, 12};
    // Followers is a present but empty list and Following is absent, two states that must stay
    // distinct after reading.
    r.FoundProfile =
        FoundProfile{"bob", 9, std::vector<UserData>{}, std::nullopt, KVBuilderProjectListing{}, 3};
    r.TempAuthToken = "t";
    r.form = bw::form{std::vector<std::string>{"Name is too long", "Email taken"}};
    r.Total = 13;
    r.Page = 2;
    r.ProjectListing = KVBuilderProjectListing{"car", 13, 2, std::vector<KVBuilderProject>{p, p}};
    UserPolicy inner;
    inner.title = "inner";
    // The link holds a policy inside a policy, so the round trip covers the recursive case; the
    // second section below has a null link for the case where the recursion ends.
    UserPolicySection s{"Heading", "Body", std::make_shared<UserPolicy>(inner)};
    r.UserPolicy =
        UserPolicy{"Policy", std::vector<UserPolicySection>{s, {"", "only light", nullptr}}};
    r.GameTasks = std::vector<GameTask>{{1, "Publish", "Publish a project", 5, 10}};
    return r;
}

// Writing, reading and writing again gives the same document, and the values survive.
TEST(ReplyXml, EveryRecordSurvivesWriteAndRead) {
    const std::string xml = ReplyXml::Write(FullReply());
    Result<APIReturn> back = ReplyXml::Read(xml);
    ASSERT_TRUE(back.ok()) << back.error;
    // Comparing whole documents also covers fields without a check of their own below, such as
    // Page and TempAuthToken. It can't notice a field that Write leaves out both times, which is
    // why values are checked one by one as well.
    EXPECT_EQ(ReplyXml::Write(*back), xml);
    EXPECT_FLOAT_EQ(back->AppVersion, 1.46f);
    EXPECT_FLOAT_EQ(back->KVBuilderVersion->Android, 1.5f);
    EXPECT_EQ(back->FlashMessageList->at(1).Message, "Good");
    EXPECT_EQ(back->KVBuilderProject->title, "Car <fast> & \"loud\"");
    EXPECT_EQ(back->KVBuilderProject->description, "line one\nline two");
    EXPECT_EQ(back->KVBuilderProject->ourvote, ProjectVote::Down);
    EXPECT_EQ(back->KVBuilderProject->downvotes, -1);
    EXPECT_EQ(back->KVBuilderProject->Featured, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(back->KVBuilderProject->UserData->TotalDownloads, 8);
    EXPECT_EQ(back->ProjectListing->Projects->size(), 2u);
    EXPECT_TRUE(back->FoundProfile->Followers->empty());
    EXPECT_FALSE(back->FoundProfile->Following.has_value());
    EXPECT_EQ(back->form->FormErrorList->at(1), "Email taken");
    ASSERT_TRUE(back->UserPolicy->UserPolicySectionList->at(0).link);
    EXPECT_EQ(back->UserPolicy->UserPolicySectionList->at(0).link->title, "inner");
    EXPECT_FALSE(back->UserPolicy->UserPolicySectionList->at(1).link);
    EXPECT_EQ(back->GameTasks->at(0).neededValue, 10);
    // A round trip would also pass if both directions agreed on a wrong layout, so these three pin
    // the element names and nesting in the text itself.
    EXPECT_NE(xml.find("<KVBuilderVersion><Android>1.5</Android>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Featured><int>4</int><int>5</int></Featured>"), std::string::npos);
    EXPECT_NE(xml.find("<FormErrorList><string>Name is too long</string>"), std::string::npos);
}

TEST(ReplyXml, RootOnlyGivesAnEmptyReply) {
    for (const char* xml : {"<APIReturn/>", "<?xml version=\"1.0\"?><APIReturn></APIReturn>"}) {
        Result<APIReturn> r = ReplyXml::Read(xml);
        ASSERT_TRUE(r.ok()) << xml;
        // APIReturn is compared through its written form, so any field that differs from a default
        // reply and is written shows up here.
        EXPECT_EQ(ReplyXml::Write(*r), ReplyXml::Write(APIReturn{}));
        EXPECT_FALSE(r->UserProfile || r->KVBuilderVersion || r->FlashMessageList ||
                     r->ProjectListing);
    }
}

TEST(ReplyXml, ReadsByNameInAnyOrderAndSkipsStrangers) {
    Result<APIReturn> r = ReplyXml::Read(Wrap(
        "<Unknown><Total>99</Total></Unknown>"
        "<ProjectListing><Projects>"
        "  <KVBuilderProject><title>a</title><ourvote>Up</ourvote><Featured/></KVBuilderProject>"
        "  <Stranger/>"
        "  <KVBuilderProject><ourvote>Down</ourvote><id>2</id></KVBuilderProject>"
        "  <KVBuilderProject><id> 3 </id></KVBuilderProject>"
        "</Projects><Page>2</Page><Total>12</Total></ProjectListing>"
        "<Page>4</Page><userprofile><ID>1</ID></userprofile>"));
    ASSERT_TRUE(r.ok()) << r.error;
    // The 99 sits inside an unknown element and the 12 inside ProjectListing. Neither may leak
    // into the reply's own Total, which has no element here and keeps 0.
    EXPECT_EQ(r->Total, 0);
    EXPECT_EQ(r->Page, 4);
    EXPECT_FALSE(r->UserProfile) << "names are case-sensitive";
    const auto& projects = *r->ProjectListing->Projects;
    // Three projects, not four: the Stranger element between them is skipped without leaving an
    // empty entry.
    ASSERT_EQ(projects.size(), 3u);
    EXPECT_EQ(projects[0].title, "a");
    EXPECT_EQ(projects[0].ourvote, ProjectVote::Up);
    EXPECT_TRUE(projects[0].Featured.empty());
    EXPECT_EQ(projects[1].id, 2);
    EXPECT_EQ(projects[1].ourvote, ProjectVote::Down);
    // White space around a number is accepted: " 3 " reads as 3.
    EXPECT_EQ(projects[2].id, 3);
    // This project has no ourvote element, so it holds the default.
    EXPECT_EQ(projects[2].ourvote, ProjectVote::Empty);
    EXPECT_EQ(r->ProjectListing->Total, 12);
}

TEST(ReplyXml, EmptyWrapperIsAnEmptyListNotNone) {
    Result<APIReturn> r =
        ReplyXml::Read(Wrap("<GameTasks/><ProjectListing><Projects></Projects></ProjectListing>"));
    ASSERT_TRUE(r.ok());
    // An element without children still makes the list present, whereas APIMessageList, with no
    // element at all, stays unset.
    ASSERT_TRUE(r->GameTasks);
    EXPECT_TRUE(r->GameTasks->empty());
    ASSERT_TRUE(r->ProjectListing->Projects);
    EXPECT_TRUE(r->ProjectListing->Projects->empty());
    EXPECT_FALSE(r->APIMessageList);
}

// Any of these makes the whole reply unreadable, and the client then works with an empty one.
TEST(ReplyXml, UnreadableRepliesGiveAnEmptyReply) {
    std::string deep = "<APIReturn><UserPolicy>";
    // Each round opens three elements, so the text nests 30,002 deep with the two outer ones. The
    // loop after it closes them in matching order, which leaves the depth, not broken markup, as
    // the reason to refuse it.
    for (int i = 0; i < 10000; ++i) deep += "<UserPolicySectionList><UserPolicySection><link>";
    for (int i = 0; i < 10000; ++i) deep += "</link></UserPolicySection></UserPolicySectionList>";
    deep += "</UserPolicy></APIReturn>";
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"empty text", ""},
        {"not XML", "Internal Server Error"},
        {"HTML page", "<html><body>oops</body></html>"},
        {"unclosed", "<APIReturn><Total>3</Total>"},
        {"integer with letters", Wrap("<Total>3a</Total><UserProfile><ID>1</ID></UserProfile>")},
        {"integer too large", Wrap("<Page>99999999999</Page>")},
        {"float with a comma", Wrap("<AppVersion>1,46</AppVersion>")},
        {"float not finite", Wrap("<AppVersion>inf</AppVersion>")},
        {"unknown vote", Wrap("<KVBuilderProject><ourvote>Sideways</ourvote></KVBuilderProject>")},
        {"bad list item",
         Wrap("<KVBuilderProject><Featured><int>x</int></Featured></KVBuilderProject>")},
        {"10,000 nested policies", deep},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ReplyXml::Read(c.xml).ok()) << c.what;
        const APIReturn r = ReplyXml::ReadOrEmpty(c.xml);
        // Nothing read before or after the bad value may survive: in "integer with letters" the
        // UserProfile is fine by itself, yet the result must equal a default reply.
        EXPECT_EQ(ReplyXml::Write(r), ReplyXml::Write(APIReturn{})) << c.what;
    }
}

// A locale with a decimal comma changes nothing in either direction.
TEST(ReplyXml, NumbersUseAPointWhateverTheLocale) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale owns the facet and deletes it, so there is no delete here. The call returns
    // the previous global locale, kept for putting back.
    const std::locale old = std::locale::global(std::locale(std::locale::classic(), new Comma));
    APIReturn r;
    r.AppVersion = 1.46f;
    const std::string xml = ReplyXml::Write(r);
    Result<APIReturn> back = ReplyXml::Read(Wrap("<AppVersion>2.5</AppVersion>"));
    // Restored before the first check, because a failing ASSERT returns at once and would leave
    // the comma locale to later tests.
    std::locale::global(old);
    EXPECT_NE(xml.find("<AppVersion>1.46</AppVersion>"), std::string::npos) << xml;
    ASSERT_TRUE(back.ok());
    EXPECT_FLOAT_EQ(back->AppVersion, 2.5f);
}

// Text from users may hold anything; the document written stays well-formed XML and reads back.
TEST(ReplyXml, HostileTextStaysWellFormed) {
    // Where out differs from in, the text can't be carried as it is. Control characters such as
    // 0x07 and NUL are dropped. Each byte that isn't valid UTF-8 becomes U+FFFD: 0xC3 lacks its
    // continuation byte, so it is replaced and the "(" after it stays, while the encoded surrogate
    // ED A0 80 gives three replacements.
    const struct {
        std::string in, out;
    } cases[] = {
        {"</title><UserProfile><ID>1</ID></UserProfile>",
         "</title><UserProfile><ID>1</ID></UserProfile>"},
        {"a]]>b<![CDATA[c", "a]]>b<![CDATA[c"},
        {"&amp; &#0; <!-- x -->", "&amp; &#0; <!-- x -->"},
        {std::string("bell\x07 nul") + '\0' + "end", "bell nulend"},
        {"bad \xC3\x28 byte \xED\xA0\x80",
         "bad \xEF\xBF\xBD( byte \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"tab\tcr\r", "tab\tcr\n"},  // XML reads every line end as a line feed
        {"a\r\nb\r", "a\nb\n"},
        {"\n", "\n"},  // text of nothing but white space is text too
        {"  ", "  "},
    };
    for (const auto& c : cases) {
        APIReturn r;
        r.KVBuilderProject.emplace().title = c.in;
        // The same text also goes in as an error message, so both places where text is written are
        // covered.
        const std::string written = ReplyXml::Write(r, {c.in});
        Result<APIReturn> back = ReplyXml::Read(written);
        ASSERT_TRUE(back.ok()) << c.out;
        // Equality needs Write itself to clean the text, not just Read: "a\r\nb\r" and "a\nb\n"
        // must give the same document.
        EXPECT_EQ(ReplyXml::Write(*back, {c.out}), written) << "a second write differs";
        EXPECT_EQ(back->KVBuilderProject->title, c.out);
        EXPECT_FALSE(back->UserProfile);
        EXPECT_TRUE(Utf8::IsValid(back->KVBuilderProject->title));
    }
}

// The messages are checked in the text only; the ampersand must come out escaped and the order
// must be kept.
TEST(ReplyXml, ErrorsElementCarriesEachMessage) {
    const std::string xml = ReplyXml::Write(APIReturn{}, {"one", "two & three"});
    EXPECT_NE(xml.find("<errors><error>one</error><error>two &amp; three</error></errors>"),
              std::string::npos)
        << xml;
}

}  // namespace
}  // namespace bw::test
