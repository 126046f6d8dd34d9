// The save panel: names, pictures, asking before replacing, and never losing the old project.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "tests/game/project/SaveHelperFixture.h"

namespace bw {
namespace {

using test::SavePanelsTest;

TEST_F(SavePanelsTest, MyCarWritesProjectAndShrunkPictureAndListsAsMyCar) {
    Add(1, 0, 2);
    Add(19, 2, 2);
    SaveAs("My Car");
    EXPECT_TRUE(save->lastOutcome().empty()) << save->lastOutcome();
    EXPECT_TRUE(save->errorText.empty());
    EXPECT_EQ(PartsIn(Saves() + "My_Car.kvb"), 2u);
    auto pic = Png::Load(Pictures() + "My_Car.png");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 512);
    EXPECT_EQ(pic->height(), 384);
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Alert()->message, "File Saved!");
    EXPECT_FALSE(save->slidingWindow->shown());

    load->RefreshNow();
    ASSERT_EQ(RowNames(), std::vector<std::string>{"My Car"});
    LoadFileRowUI* row = load->liveRows()[0];
    ASSERT_NE(row->previewImage, nullptr);
    EXPECT_EQ(row->previewImage->width(), 512);
    EXPECT_TRUE(row->openable());
    EXPECT_TRUE(row->shareable);
    // Share shows only where the community sign-in exists to share through.
    EXPECT_FALSE(row->shareObj->activeSelf());
    EXPECT_FALSE(row->alreadySharedObj->activeSelf());
    load->logUserIn = [] {};
    load->RefreshNow();
    EXPECT_TRUE(load->liveRows()[0]->shareObj->activeSelf());
}

TEST_F(SavePanelsTest, OpeningClearsAndNamesWithoutTextAreRefused) {
    save->nameInput = "old";
    save->errorText = "old feedback";
    save->Open();
    EXPECT_TRUE(save->slidingWindow->shown());
    EXPECT_EQ(save->nameInput, "");
    EXPECT_EQ(save->errorText, "");
    for (const char* name : {"", ".kvb", "\t"}) {
        save->nameInput = name;
        save->SaveCheck();
        EXPECT_EQ(save->errorText, "File name is required") << '"' << name << '"';
        Step(3);
        EXPECT_TRUE(Files::List(Saves()).size() == 1) << "only the picture folder";
        EXPECT_EQ(Alert(), nullptr);
    }
}

TEST_F(SavePanelsTest, ExistingNameAsksAndOnlyConfirmingReplacesItCompletely) {
    for (int i = 0; i < 6; ++i) Add(1, static_cast<float>(i) * 1.5f, 2);
    SaveAs("Cart");
    auto original = Bytes(Saves() + "Cart.kvb");
    ASSERT_EQ(PartsIn(Saves() + "Cart.kvb"), 6u);
    Alert()->Acknowledge();

    Clear();
    Add(19, 0, 2);
    // Asked, declined: nothing changes.
    SaveAs("Cart");
    EXPECT_EQ(save->errorText, "File exists already.  Change name or overwrite.");
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Alert()->alertType, AlertType::Choose);
    EXPECT_EQ(Alert()->message, "File exists, overwrite?");
    Alert()->Cancel();
    Step(3);
    EXPECT_EQ(Bytes(Saves() + "Cart.kvb"), original);

    // Asked, confirmed: the smaller project replaces the bigger one byte for byte.
    SaveAs("Cart");
    ASSERT_NE(Alert(), nullptr);
    Alert()->Confirm();
    Step(3);
    auto replaced = Bytes(Saves() + "Cart.kvb");
    EXPECT_LT(replaced.size(), original.size());
    auto data = ProjectFile::Decode(replaced);
    ASSERT_TRUE(data) << data.error;
    ASSERT_EQ((*data)->partsData.size(), 1u);
    EXPECT_EQ((*data)->partsData[0]->PartPrefab, 19);
    EXPECT_EQ(replaced, *ProjectFile::Encode(**data));
    EXPECT_EQ(Alert()->message, "File Saved!");
}

// A replacement that fails keeps the old project and its picture and says why.
TEST_F(SavePanelsTest, FailedOverwriteKeepsOldProjectAndPictureAndTellsWhy) {
    struct Case {
        const char* what;
        Files::FailPoint fail;
        bool folderInTheWay;
        const char* why;
    };
    const Case cases[] = {
        {"stopped after the temporary file", Files::FailPoint::AfterTempWritten, false,
         "stopped after the temporary file"},
        {"a folder where the file goes", Files::FailPoint::None, true, "cannot replace"},
    };
    Add(1, 0, 2);
    Add(1, 2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = Saves() + "Cart.kvb", picture = Pictures() + "Cart.png";
        Files::Delete(file);
        if (c.folderInTheWay) {
            ASSERT_TRUE(Files::CreateDirectory(file));
        } else {
            SaveAs("Cart");
            Alert()->Acknowledge();
        }
        auto oldFile = Bytes(file);
        auto oldPicture = Bytes(picture);
        screen = Image(64, 64, Color{1, 0, 0, 1});  // a new picture would differ

        save->failPoint = c.fail;
        SaveAs("Cart");
        ASSERT_NE(Alert(), nullptr);
        Alert()->Confirm();
        Step(3);
        save->failPoint = Files::FailPoint::None;

        ASSERT_NE(Alert(), nullptr);
        EXPECT_EQ(Alert()->alertType, AlertType::Acknowledge);
        EXPECT_NE(Alert()->message.find("Project not saved"), std::string::npos);
        EXPECT_NE(Alert()->message.find(c.why), std::string::npos) << Alert()->message;
        EXPECT_EQ(Bytes(file), oldFile);
        EXPECT_EQ(Bytes(picture), oldPicture);
        if (!c.folderInTheWay) {
            EXPECT_EQ(PartsIn(file), 2u) << "the old project still opens";
            load->RefreshNow();
            EXPECT_EQ(RowNames(), std::vector<std::string>{"Cart"})
                << "the temporary file is not listed";
        }
        Alert()->Acknowledge();
        screen = Image(1024, 768, Color{0, 0, 1, 1});
        if (c.folderInTheWay) ::rmdir(file.c_str());
    }
}

// The typed text is a name: separators and ".." cannot reach outside the saves folder.
TEST_F(SavePanelsTest, NamesStayInsideTheSavesFolder) {
    struct Case {
        const char* typed;
        const char* file;
    };
    const Case cases[] = {
        {"../escape", ".._escape.kvb"},
        {"../../etc/passwd", ".._.._etc_passwd.kvb"},
        {"/tmp/abs", "_tmp_abs.kvb"},
        {"a/b c", "a_b_c.kvb"},
        {"..", "...kvb"},
        {"..\\win", ".._win.kvb"},
        {"line\nbreak", "linebreak.kvb"},
    };
    Add(1, 0, 2);
    for (const Case& c : cases) {
        save->nameInput = c.typed;
        save->SaveCheck();
        Step(3);
        EXPECT_TRUE(Files::Exists(Saves() + c.file)) << c.typed;
        if (auto* a = Alert()) a->Acknowledge();
    }
    // Nothing but the project folders next to the saves folder, nothing above it.
    auto top = Files::List(dir.path());
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<std::string>{"downloaded_projects", "saved_projects"}));
    EXPECT_FALSE(Files::Exists(Files::Parent(dir.path()) + "/escape.kvb"));
    auto kvb = Files::List(Saves());
    EXPECT_EQ(kvb.size(), std::size(cases) + 1);  // and the picture folder

    load->RefreshNow();
    EXPECT_EQ(load->liveRows().size(), std::size(cases));
}

// Ctrl+S and Ctrl+O, and nothing while a text field has the keyboard or an alert asks.
TEST_F(SavePanelsTest, ShortcutsOpenThePanelsUnlessTheKeyboardOrAnAlertIsBusy) {
    auto press = [this](const char* letter, bool captured) {
        Input::SetKeyboardCapturedByUI(captured);
        Input::InjectKey("left ctrl", true);
        Input::InjectKey(letter, true);
        Input::BeginFrame();
        Step();
        Input::InjectKey(letter, false);
        Input::InjectKey("left ctrl", false);
        Input::SetKeyboardCapturedByUI(false);
        Input::BeginFrame();
        Step();
    };
    Input::Reset();
    press("s", true);
    EXPECT_FALSE(save->slidingWindow->shown()) << "typing in a field";
    press("s", false);
    EXPECT_TRUE(save->slidingWindow->shown());
    press("o", false);
    EXPECT_FALSE(save->slidingWindow->shown()) << "one panel at a time";
    EXPECT_TRUE(load->slidingWindow->shown());
    load->Close();
    AlertConfirm::instance->Setup(AlertType::Choose, "Are you sure?", nullptr);
    press("o", false);
    EXPECT_FALSE(load->slidingWindow->shown()) << "an alert is asking";
    Input::Reset();
}

// Names the file system cannot take with our suffixes are refused in words, not with "cannot
// write"; the longest accepted name saves its project and its picture.
TEST_F(SavePanelsTest, OverLongNamesAreRefusedAndTheLongestAcceptedOneSavesWhole) {
    Add(1, 0, 2);
    for (size_t n : {size_t(201), size_t(248), size_t(255), size_t(300)}) {
        save->nameInput = std::string(n, 'x');
        save->SaveCheck();
        EXPECT_EQ(save->errorText, "File name is too long") << n;
        Step(3);
        EXPECT_EQ(Files::List(Saves()).size(), 1u) << "only the picture folder";
    }
    std::string longest(SaveHelper::kMaxNameBytes, 'y');
    SaveAs(longest);
    EXPECT_TRUE(save->lastOutcome().empty()) << save->lastOutcome();
    EXPECT_EQ(PartsIn(Saves() + longest + ".kvb"), 1u);
    EXPECT_TRUE(Png::Load(Pictures() + longest + ".png"));
}

// The picture's path only ever holds the shrunk picture: the screen is captured elsewhere,
// scaled in memory and written once.
TEST_F(SavePanelsTest, ThePictureIsWrittenOnceAtItsFinalSize) {
    Add(1, 0, 2);
    std::vector<std::string> captured;
    auto take = paths->object()->GetComponent<ProjectPictures>()->takeScreenshot;
    paths->object()->GetComponent<ProjectPictures>()->takeScreenshot =
        [&](const std::string& path) {
            captured.push_back(path);
            EXPECT_FALSE(Files::Exists(Pictures() + "Wide.png"))
                << "full picture at the final path";
            return take(path);
        };
    SaveAs("Wide");
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_NE(captured[0], Pictures() + "Wide.png");
    auto pic = Png::Load(Pictures() + "Wide.png");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 512);
    EXPECT_EQ(Files::List(Pictures()), std::vector<std::string>{"Wide.png"}) << "no leftovers";
}

// What a crash in the middle of a write leaves is cleared when the game starts again; finished
// files stay.
TEST_F(SavePanelsTest, UnfinishedWritesLeftByACrashAreRemovedAtStart) {
    Add(1, 0, 2);
    SaveAs("Kept");
    std::vector<uint8_t> junk{1, 2, 3};
    WriteFile(Saves() + "Kept.kvb.tmp", junk);
    WriteFile(Pictures() + "Kept.png.tmp", junk);
    WriteFile(Pictures() + "Kept.png.capture.tmp", junk);
    std::string settings = dir.path() + "/settings.json";
    WriteFile(settings + ".tmp", junk);
    Settings::Open(settings);
    EXPECT_FALSE(Files::Exists(settings + ".tmp"));

    // The game started again: a scene of its own, with the paths of the same folder.
    ProjectPaths::instance = nullptr;
    Scene next;
    Object* o = next.CreateObject("World");
    ProjectPaths* restarted = o->AddComponent<ProjectPaths>();
    restarted->persistentPath = dir.path();
    next.Frame(0.02f);
    EXPECT_EQ(Files::List(Saves()).size(), 2u) << "Kept.kvb and the picture folder";
    EXPECT_EQ(Files::List(Pictures()), std::vector<std::string>{"Kept.png"});
    EXPECT_EQ(PartsIn(Saves() + "Kept.kvb"), 1u);
    ProjectPaths::instance = paths;
}

}  // namespace
}  // namespace bw
