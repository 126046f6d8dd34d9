// The load panel: rows one per frame in file-system order, pictures, sharing, loading, deleting.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "engine/render/Texture.h"
#include "tests/game/project/SaveHelperFixture.h"

namespace bw {
namespace {

using test::SavePanelsTest;

// Directory order differs between file systems, so the expected names come from the same listing
// the panel reads, unsorted. The length test drops a file named just ".kvb", and the ending has to
// match in case.
std::vector<std::string> ExpectedOrder(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& n : Files::List(folder))
        if (n.size() > 4 && n.compare(n.size() - 4, 4, ".kvb") == 0)
            out.push_back(LoadFileRowUI::DisplayName(n));
    return out;
}

TEST_F(SavePanelsTest, RowsAreBuiltOnePerFrameInFileSystemOrderAndOnlyForProjects) {
    for (const char* name : {"b_two.kvb", "a_one.kvb", "d_four.kvb", "c_three.kvb"})
        WriteFile(Saves() + name, ProjectBytes(1));
    // Each name misses in its own way: a different ending, the ending in the middle, no dot, and
    // capitals.
    for (const char* other : {"notes.txt", "old.kvb.tmp", "kvb", "x.KVB"})
        WriteFile(Saves() + other, {1, 2, 3});

    load->Refresh();
    EXPECT_TRUE(load->building());
    EXPECT_TRUE(load->liveRows().empty()) << "the first row waits for the end of the frame";
    // One project row a frame; the other entries cost no frame.
    for (size_t frame = 1; frame <= 4; ++frame) {
        Step();
        EXPECT_EQ(load->liveRows().size(), frame);
    }
    EXPECT_FALSE(load->building());
    EXPECT_EQ(RowNames(), ExpectedOrder(Saves()));
    EXPECT_EQ(RowNames().size(), 4u);
    // The scrolled content is as tall as its four rows together, all of the first row's height.
    EXPECT_FLOAT_EQ(load->contentHeight, load->liveRows()[0]->rowRect * 4);
    EXPECT_EQ(load->scroll, 0);

    // A second refresh while building starts again from an empty list.
    load->Refresh();
    // Two of the four rows are in place when the refresh starts over. If they were kept, the list
    // would end with six names.
    Step(2);
    load->Refresh();
    Step(6);
    EXPECT_EQ(RowNames(), ExpectedOrder(Saves()));
}

TEST_F(SavePanelsTest, PicturesThatAreMissingOrBrokenLeaveTheRowWithoutOne) {
    WriteFile(Saves() + "No_Picture.kvb", ProjectBytes(1));
    WriteFile(Saves() + "Bad_Picture.kvb", ProjectBytes(1));
    // It begins like a PNG but stops after seven bytes, so the file is found and then fails to
    // decode.
    WriteFile(Pictures() + "Bad_Picture.png", {0x89, 'P', 'N', 'G', 0, 0, 0});
    WriteFile(Saves() + "Good_Picture.kvb", ProjectBytes(1));
    ASSERT_TRUE(Png::Save(Pictures() + "Good_Picture.png", Image(40, 30, Color{0, 1, 0, 1})));
    load->RefreshNow();
    ASSERT_EQ(load->liveRows().size(), 3u);
    for (LoadFileRowUI* r : load->liveRows()) {
        SCOPED_TRACE(r->fileName);
        // Only the whole picture gives a preview. A missing or broken one leaves it null, and the
        // row can still be opened.
        EXPECT_EQ(r->previewImage != nullptr, r->fileName == "Good Picture");
        EXPECT_TRUE(r->openable());
        EXPECT_FALSE(r->lastUpdateText.empty());
        EXPECT_EQ(r->imgfile, Pictures() + ProjectPaths::CleanName(r->fileName) + ".png");
    }
}

TEST_F(SavePanelsTest, ShareButtonOrSharedMarkFollowsTheProjectNumber) {
    // The second argument is the project number: 0 means not yet shared, any other number marks
    // the project as published.
    WriteFile(Saves() + "Mine.kvb", ProjectBytes(1, 0));
    WriteFile(Saves() + "Published.kvb", ProjectBytes(1, 4711));
    int asked = 0, signIns = 0;
    std::string sharedFile, sharedPicture;
    // This callback and the one below hold references to the test's local variables, so they must
    // not be called once the test has returned.
    load->logUserIn = [&] { ++signIns; };
    load->RefreshNow();
    load->shareOptions = [&](const std::string& f, const std::string& p, std::shared_ptr<Texture>) {
        ++asked;
        sharedFile = f;
        sharedPicture = p;
    };
    for (LoadFileRowUI* r : load->liveRows()) {
        bool published = r->fileName == "Published";
        EXPECT_EQ(r->shareObj->activeSelf(), !published) << r->fileName;
        EXPECT_EQ(r->alreadySharedObj->activeSelf(), published) << r->fileName;
        // Just one row gets past here, which is why the counts below can be exact and why signing
        // in halfway through the loop affects no other row.
        if (published) continue;
        // Nobody signed in: the sign-in starts instead of the share panel.
        r->ShareOptions();
        EXPECT_EQ(signIns, 1);
        EXPECT_EQ(asked, 0);
        load->isLoggedIn = [] { return true; };
        r->ShareOptions();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(sharedFile, Saves() + "Mine.kvb");
        EXPECT_EQ(sharedPicture, Pictures() + "Mine.png");
    }
}

TEST_F(SavePanelsTest, UndecodableProjectIsListedMarkedAndLoadingItChangesNothing) {
    Part* beam = Add(1, 0, 2);
    int pid = beam->partData->pid;
    std::vector<uint8_t> broken = ProjectBytes(3);
    // Half of the bytes are cut off, so the file begins as a real project and cannot be decoded to
    // its end.
    broken.resize(broken.size() / 2);
    WriteFile(Saves() + "Broken_One.kvb", broken);
    load->Open();
    // Rows come one per frame after the first wait, so one step for each entry in the folder and
    // one more is enough, even if some entries are no projects.
    Step(static_cast<int>(Files::List(Saves()).size()) + 1);
    ASSERT_EQ(RowNames(), std::vector<std::string>{"Broken One"});
    LoadFileRowUI* row = load->liveRows()[0];
    EXPECT_FALSE(row->openable());
    EXPECT_FALSE(row->lastUpdateText.empty());
    EXPECT_FALSE(row->shareObj->activeSelf());
    EXPECT_FALSE(row->alreadySharedObj->activeSelf());

    row->Load();
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Alert()->alertType, AlertType::Acknowledge);
    EXPECT_NE(Alert()->message.find("Project cannot be opened 'Broken One'"), std::string::npos)
        << Alert()->message;
    // A successful load is finished within 22 steps in the next test. Waiting 30 here would show
    // one that had been started by mistake.
    Step(30);
    EXPECT_TRUE(load->slidingWindow->shown());
    ASSERT_EQ(world->Parts().size(), 1u);
    EXPECT_EQ(world->Parts()[0]->partData->pid, pid);
    EXPECT_FALSE(SimulationControlUI::instance->loadPending());
}

TEST_F(SavePanelsTest, LoadingClosesThePanelAndRestoresTheProjectAQuarterSecondLater) {
    Part* a = Add(1, 0, 2);
    Part* b = Add(19, 3, 2);
    std::vector<int> pids{a->partData->pid, b->partData->pid};
    SaveAs("Two Parts");
    Alert()->Acknowledge();
    Clear();
    // Its pid is not in `pids`, so the final comparison fails if loading adds to the world without
    // clearing it first.
    Add(1, -4, 2);  // something the project does not hold

    load->Open();
    Step(static_cast<int>(Files::List(Saves()).size()) + 1);
    ASSERT_EQ(RowNames(), std::vector<std::string>{"Two Parts"});
    load->liveRows()[0]->Load();
    EXPECT_FALSE(load->slidingWindow->shown());
    EXPECT_TRUE(SimulationControlUI::instance->loadPending());
    // Loading has two stages: the world is emptied within these 2 steps, and the saved parts are
    // back after 20 more.
    Step(2);
    EXPECT_TRUE(world->Parts().empty()) << "cleared at once";
    Step(20);
    std::vector<int> restored;
    for (Part* p : world->Parts()) restored.push_back(p->partData->pid);
    // The order counts as well as the ids: parts have to come back in the order they were saved.
    EXPECT_EQ(restored, pids);
    EXPECT_EQ(world->playState, PlayState::Pause);
}

TEST_F(SavePanelsTest, DeleteAsksFirstAndOnlyConfirmingRemovesProjectAndPicture) {
    Add(1, 0, 2);
    SaveAs("My Car");
    Alert()->Acknowledge();
    SaveAs("Other");
    Alert()->Acknowledge();
    load->RefreshNow();
    ASSERT_EQ(load->liveRows().size(), 2u);
    // The rows follow the file system's order, so "My Car" may be either of the two and is picked
    // by name.
    LoadFileRowUI* car =
        load->liveRows()[0]->fileName == "My Car" ? load->liveRows()[0] : load->liveRows()[1];
    car->Delete();
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Alert()->alertType, AlertType::Choose);
    EXPECT_EQ(Alert()->message, "Delete 'My Car'? \nThis cannot be undone.");
    EXPECT_EQ(load->deleteThisFile, Saves() + "My_Car.kvb");
    EXPECT_EQ(load->deleteThisImg, Pictures() + "My_Car.png");
    Alert()->Cancel();
    // Gives a deletion that was only put off time to show itself before the files are checked.
    Step(5);
    EXPECT_TRUE(Files::Exists(Saves() + "My_Car.kvb"));
    EXPECT_TRUE(Files::Exists(Pictures() + "My_Car.png"));

    car->Delete();
    Alert()->Confirm();
    EXPECT_FALSE(Files::Exists(Saves() + "My_Car.kvb"));
    EXPECT_FALSE(Files::Exists(Pictures() + "My_Car.png"));
    EXPECT_TRUE(Files::Exists(Saves() + "Other.kvb"));
    EXPECT_TRUE(Files::Exists(Pictures() + "Other.png"));
    // Nothing here asks for a refresh. Confirming a deletion rebuilds the list by itself, one row
    // a frame as usual.
    Step(static_cast<int>(Files::List(Saves()).size()) + 1);
    EXPECT_EQ(RowNames(), std::vector<std::string>{"Other"});

    // A project saved without a picture is deleted alone.
    Files::Delete(Pictures() + "Other.png");
    // Called directly, with the path of a picture that is already gone. The project still has to
    // be deleted, and no alert may be left over from the missing picture.
    load->DeleteRequest(Saves() + "Other.kvb", Pictures() + "Other.png");
    Alert()->Confirm();
    EXPECT_FALSE(Files::Exists(Saves() + "Other.kvb"));
    EXPECT_EQ(Alert(), nullptr);
}

// Whatever else sits in the saves folder under a project's name, the listing finishes at once,
// keeps the good project, and says why each odd entry cannot be opened.
TEST_F(SavePanelsTest, OddEntriesInTheSavesFolderNeitherBlockNorEmptyTheListing) {
    Add(1, 0, 2);
    SaveAs("Good");
    // Opening a pipe to read normally waits until something opens it for writing. A loader that
    // opened it first and checked later would hang here, and the picture pipe below tests the same
    // for previews.
    ASSERT_EQ(::mkfifo((Saves() + "Pipe.kvb").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((Pictures() + "Pipe.png").c_str(), 0600), 0);
    ASSERT_TRUE(Files::CreateDirectory(Saves() + "Folder.kvb"));
    // The link leads to a device that gives zeros without end, so reading until the end of the
    // file would never finish.
    ASSERT_EQ(::symlink("/dev/zero", (Saves() + "Zero.kvb").c_str()), 0);
    // Two gigabytes that take no disk: the size must be refused before anything is read.
    int fd = ::open((Saves() + "Huge.kvb").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // The cast comes before the shift because 2 << 30 does not fit a 32-bit int. The result,
    // 2147483648, is the size named in the expected message.
    ASSERT_EQ(::ftruncate(fd, off_t(2) << 30), 0);
    ::close(fd);

    load->RefreshNow();
    std::map<std::string, std::string> why;
    // Maps each shown name to its reason, with an empty text for rows that can be opened. The
    // count of five below shows that odd entries get a row and are not dropped.
    for (LoadFileRowUI* r : load->liveRows())
        why[r->fileName] = r->openable() ? "" : r->decodeError;
    ASSERT_EQ(why.size(), 5u);
    EXPECT_EQ(why["Good"], "");
    for (const char* odd : {"Pipe", "Folder", "Zero"})
        EXPECT_NE(why[odd].find("not a regular file"), std::string::npos)
            << odd << ": " << why[odd];
    EXPECT_NE(why["Huge"].find("too large: 2147483648 bytes"), std::string::npos) << why["Huge"];

    // Loading one of them is a clear refusal, and the panel stays usable.
    EXPECT_NE(load->Load(Saves() + "Pipe.kvb").find("not a regular file"), std::string::npos);
    // Load answers with the reason for a refusal, and an empty text means that the load was
    // accepted.
    EXPECT_EQ(load->Load(Saves() + "Good.kvb"), "");
}

}  // namespace
}  // namespace bw
