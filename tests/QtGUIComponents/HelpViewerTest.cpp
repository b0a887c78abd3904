// The help viewer over real files in the help folder of a temporary factory data folder, in the X
// server: loading, the help path and overrides, counting shown bubbles, saving sorted and scaled,
// the version file, edit mode and what it needs, and saves that must not lose the file.
#include "tests/QtGUIComponents/HelpTestSupport.h"

#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/UserIdentification.h"
#include "JVNet/Core/UserProfile.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/HelpBubble.h"
#include "QtGUIComponents/Widgets/HelpFile.h"
#include "QtGUIComponents/Widgets/HelpViewer.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "tests/Support/JVNetFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolButton>

#include <csignal>
#include <memory>

#include <sys/resource.h>

namespace
{
// Two pages with one bubble each. The fields are tag, position x and y, target x and y, and text;
// the tags are what a help path is matched against.
const QByteArray kTwoPages = "LeftScreen|100|200|150|320|Left help\n"
                             "Mixer|300|100|350|50|Mixer help\n";

class HelpViewerTest : public cHelpTest
{
protected:
    // A viewer on the test window; the window is large enough for its 1920 by 1080 at (242, 0).
    std::unique_ptr<cHelpViewer> MakeViewer()
    {
        // The viewer loads the help file while it is constructed, so a test has to write the file
        // before calling this.
        return std::make_unique<cHelpViewer>(nTouchScreen::Left, mWindow);
    }
    static QStringList TagsOf(const cHelpViewer& viewer)
    {
        QStringList tags;
        // The bubbles are held by tag and may repeat a tag. They come out in tag order, and within
        // one tag the latest inserted comes first, which the expected lists below rely on.
        for (cHelpBubble* bubble : viewer.GetHelpBubbles())
        {
            tags.append(bubble->GetTag());
        }
        return tags;
    }
    static QStringList ShownTexts(const cHelpViewer& viewer)
    {
        QStringList texts;
        for (cHelpBubble* bubble : viewer.GetHelpBubbles())
        {
            // isVisibleTo asks whether the bubble would show if its parent did, so the answer does
            // not depend on the window being on screen. Both the bubble's own flag and the
            // widget's state must agree.
            if (bubble->IsShown() && bubble->isVisibleTo(bubble->parentWidget()))
            {
                texts.append(bubble->GetText());
            }
        }
        return texts;
    }
    // Needs at least one loaded bubble, as first() has no answer for an empty container.
    static cHelpBubble* FirstBubble(const cHelpViewer& viewer) { return viewer.GetHelpBubbles().first(); }
};

TEST_F(HelpViewerTest, LoadsEveryLineAsAHiddenBubbleAndStopsAtABadLineCountingEmptyOnes)
{
    WriteHelpFile("LeftScreen|100|200|150|320|First\\nSecond\n"
                  "\n"
                  "Mixer|1|2|3|4|Two\n"
                  "Mixer|1|2|3|4|seven|fields\n"
                  "Other|1|2|3|4|never read\n");
    const std::unique_ptr<cHelpViewer> viewer = MakeViewer();
    EXPECT_EQ(viewer->objectName(), QStringLiteral("HelpViewer"));
    EXPECT_EQ(viewer->geometry(), QRect(242, 0, 1920, 1080));
    EXPECT_EQ(TagsOf(*viewer), QStringList({"LeftScreen", "Mixer"}));
    EXPECT_EQ(FirstBubble(*viewer)->GetText(), QStringLiteral("First\nSecond"));
    for (cHelpBubble* bubble : viewer->GetHelpBubbles())
    {
        EXPECT_FALSE(bubble->isVisibleTo(viewer.get()));
        EXPECT_FALSE(bubble->IsShown());
        EXPECT_FALSE(bubble->IsEditable());
    }
    const std::string path = cHelpFile::HelpFilePath().toStdString();
    EXPECT_EQ(TraceTexts(TakeErrors()), "Wrong number of fields in line 'Mixer|1|2|3|4|seven|fields'\n"
                            "Unable to parse line 3 of help file '" + path + "'\n");
    // The bubbles before the bad line stay usable, but the viewer remembers that the rest was not
    // read; saving depends on this flag.
    EXPECT_FALSE(viewer->IsHelpFileReadInFull());
}

TEST_F(HelpViewerTest, AnUnreadableOrMissingFileLeavesNoBubblesAndNoSignal)
{
    // A folder where the file should be cannot be read as one.
    ASSERT_TRUE(QDir().mkpath(cHelpFile::HelpFilePath()));
    cHelpViewer viewer(nTouchScreen::Right, mWindow);
    QSignalSpy off(&viewer, &cHelpViewer::AllHelpTurnedOff);
    viewer.LoadHelpFile();
    EXPECT_TRUE(viewer.GetHelpBubbles().isEmpty());
    EXPECT_EQ(off.count(), 0);
    const std::string trace = "Could not open help file '" + cHelpFile::HelpFilePath().toStdString() + "'\n";
    // Two traces, one from the load in the constructor and one from the explicit LoadHelpFile.
    EXPECT_EQ(TraceTexts(TakeErrors()), trace + trace);
    EXPECT_FALSE(viewer.IsHelpFileReadInFull());

    ASSERT_TRUE(QDir(cHelpFile::HelpFilePath()).removeRecursively());
    viewer.LoadHelpFile();
    EXPECT_EQ(TraceTexts(TakeErrors()), trace);
    // Nothing is there to lose: a save may make the file.
    EXPECT_TRUE(viewer.IsHelpFileReadInFull());
}

TEST_F(HelpViewerTest, ShowsTheBubblesOfTheHelpPathAndOverrides)
{
    WriteHelpFile(kTwoPages + "Mixer|5|5|5|5|Second mixer help\n|1|1|1|1|No tag\n");
    ShowWindow(QSize(2200, 1100));
    const std::unique_ptr<cHelpViewer> viewer = MakeViewer();
    viewer->SetHelpPath({"LeftScreen", "", "Mixer"});
    viewer->Show();
    // The empty entry is already dropped from the stored path, so it cannot match the bubble whose
    // tag is empty. That leaves three of the four bubbles shown.
    EXPECT_EQ(viewer->GetHelpPath(), QStringList({"LeftScreen", "Mixer"}));
    // Two of one tag both show; an empty path entry matches nothing, not even an empty tag.
    EXPECT_EQ(ShownTexts(*viewer), QStringList({"Left help", "Second mixer help", "Mixer help"}));
    EXPECT_EQ(viewer->GetShownCount(), 3);

    viewer->Hide();
    // An override takes the place of the path rather than adding to it: with LeftScreen pushed,
    // the Mixer path set next shows no mixer bubble.
    viewer->PushOverrideHelpTag(QStringLiteral("LeftScreen"));
    viewer->SetHelpPath({"Mixer"});
    viewer->Show();
    EXPECT_EQ(ShownTexts(*viewer), QStringList({"Left help"}));
    viewer->Hide();
    viewer->PopOverrideHelpTag();
    // One push is popped twice. The extra pop finds no override left and must leave the path in
    // charge.
    viewer->PopOverrideHelpTag();
    viewer->SetHelpPath({"Mixer"});
    viewer->Show();
    EXPECT_EQ(ShownTexts(*viewer), QStringList({"Second mixer help", "Mixer help"}));
    EXPECT_EQ(viewer->GetShownCount(), 2);
}

TEST_F(HelpViewerTest, TouchingTheOnlyShownBubbleTurnsHelpOffOnce)
{
    WriteHelpFile(kTwoPages);
    ShowWindow(QSize(2200, 1100));
    const std::unique_ptr<cHelpViewer> viewer = MakeViewer();
    QSignalSpy off(viewer.get(), &cHelpViewer::AllHelpTurnedOff);
    viewer->SetHelpPath({"Mixer"});
    viewer->Show();
    RunEvents();
    ASSERT_EQ(viewer->GetShownCount(), 1);
    // In the viewer's coordinates, 10 pixels right of and below the mixer bubble's position of
    // (300, 100).
    MouseClick(viewer.get(), QPoint(310, 110));
    RunEvents();
    EXPECT_EQ(viewer->GetShownCount(), 0);
    EXPECT_EQ(off.count(), 1);
    // The same spot again, now with nothing shown there: the signal marks the change to no help
    // and must not be repeated by later touches.
    MouseClick(viewer.get(), QPoint(310, 110));
    RunEvents();
    EXPECT_EQ(off.count(), 1);
}

// Shown with no bubble to show, the viewer says why: no help file, no help text in it, or none for
// the help path (a path whose tags no bubble has); with a bubble shown, or hidden, it says nothing.
TEST_F(HelpViewerTest, WithNothingToShowTheViewerSaysWhyAndATouchOnItEndsHelp)
{
    const struct
    {
        const char* mCase;
        bool mWriteFile;
        QByteArray mContents;
        QStringList mPath;
        const char* mSays;
    } cases[] = {
        {"no help file", false, "", {"LeftScreen"}, cHelpViewer::kNoHelpFileText},
        {"an empty help file", true, "", {"LeftScreen"}, cHelpViewer::kNoHelpTextsText},
        {"a path no bubble has", true, kTwoPages, {"RightScreen", "No Such Page"}, cHelpViewer::kNoHelpHereText},
        {"an empty path", true, kTwoPages, {}, cHelpViewer::kNoHelpHereText},
    };
    ShowWindow(QSize(2200, 1100));
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.mCase);
        // The cases share one help folder, so the file of the round before has to go or the first
        // reason could not arise.
        QFile::remove(cHelpFile::HelpFilePath());
        if (each.mWriteFile)
        {
            WriteHelpFile(each.mContents);
        }
        const std::unique_ptr<cHelpViewer> viewer = MakeViewer();
        // Making the viewer without a file leaves a trace. It is dropped here so that the check at
        // the end of the round covers only showing and touching.
        TakeErrors();
        QLabel* const note = viewer->GetEmptyState();
        ASSERT_NE(note, nullptr);
        EXPECT_FALSE(note->isVisibleTo(viewer.get()));
        QSignalSpy off(viewer.get(), &cHelpViewer::AllHelpTurnedOff);
        viewer->SetHelpPath(each.mPath);
        viewer->Show();
        RunEvents();
        EXPECT_EQ(viewer->GetShownCount(), 0);
        ASSERT_TRUE(note->isVisibleTo(viewer.get()));
        // Two lines: the reason there is nothing to show, then how to close help.
        EXPECT_EQ(note->text(), QString::fromLatin1(each.mSays) + "\n" + cHelpViewer::kCloseHelpText);
        EXPECT_TRUE(viewer->rect().contains(note->geometry())) << note->x() << "," << note->y();
        EXPECT_EQ(off.count(), 0) << "shown with nothing to show is no touch of the user's";
        cPressCounter behind;
        // A mouse press that a child widget does not accept goes on to its parent, so a counter on
        // the window notices a note that lets its touch through. The counter only watches and does
        // not consume the press.
        mWindow->installEventFilter(&behind);
        MouseClick(note, note->rect().center());
        RunEvents();
        mWindow->removeEventFilter(&behind);
        EXPECT_EQ(off.count(), 1);
        EXPECT_EQ(behind.mPresses, 0) << "the touch on the note went on to the page behind";
        EXPECT_FALSE(note->isVisibleTo(viewer.get()));
        EXPECT_TRUE(TakeErrors().empty());
    }

    // A bubble shown takes the note away; the hidden viewer shows none.
    WriteHelpFile(kTwoPages);
    const std::unique_ptr<cHelpViewer> viewer = MakeViewer();
    viewer->SetHelpPath({"Mixer"});
    viewer->Show();
    EXPECT_EQ(viewer->GetShownCount(), 1);
    EXPECT_FALSE(viewer->GetEmptyState()->isVisibleTo(viewer.get()));
    viewer->Hide();
    // Changing to a path without bubbles while hidden must not bring the note up; it belongs to a
    // viewer that is being shown.
    viewer->SetHelpPath({"Nowhere"});
    EXPECT_FALSE(viewer->GetEmptyState()->isVisibleTo(viewer.get()));
}

TEST_F(HelpViewerTest, SavesSortedLinesAtTheReferenceScaleWithoutAuthoringButtons)
{
    // The scale is set before the viewer is made because loading applies it: 100 in the file
    // becomes 150 on the screen, and saving divides it back to 100. Without that division each
    // load and save would enlarge the coordinates by half.
    cScreenScaling::SetScalingFactor(1.5);
    WriteHelpFile("a|100|100|100|100|lower\\nsecond line\n"
                  "B|10|20|30|40|upper\n");
    const std::unique_ptr<cHelpViewer> viewer = MakeViewer();
    // No application is installed, so the viewer is not in edit mode and has no buttons. Saving by
    // a direct call works all the same.
    ASSERT_EQ(viewer->GetNewButton(), nullptr);
    cHelpBubble* const lower = viewer->GetHelpBubbles().value(QStringLiteral("a"));
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(QRect(lower->GetX(), lower->GetY(), lower->GetTargetX(), lower->GetTargetY()),
              QRect(150, 150, 150, 150));
    viewer->SaveToHelpFile();
    // The lines are sorted by tag with case counting, so the capital B comes before the small a
    // although the file had them the other way round.
    EXPECT_EQ(ReadHelpFile(), QByteArray("B|10|20|30|40|upper\n"
                                         "a|100|100|100|100|lower\\nsecond line\n"));
    EXPECT_EQ(TagsOf(*viewer), QStringList({"B", "a"}));
    // The file is replaced behind the viewer's back. Reloading must drop the old bubbles and not
    // add the new one to them.
    WriteHelpFile("C|1|1|1|1|reloaded\n");
    viewer->ReloadHelpFile();
    EXPECT_EQ(TagsOf(*viewer), QStringList({"C"}));
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(HelpViewerTest, ReadsTheFirstLineOfTheVersionFile)
{
    // Only the first line counts, and the blanks, tab and carriage return around it are trimmed
    // off.
    WriteVersionFile("  V2.14 build 7 \t\r\nsecond line\n");
    EXPECT_EQ(cHelpViewer::GetHelpVersion(), QStringLiteral("V2.14 build 7"));
    ASSERT_TRUE(QFile::remove(cHelpFile::VersionFilePath()));
    EXPECT_EQ(cHelpViewer::GetHelpVersion(), QString());
    EXPECT_EQ(TraceTexts(TakeErrors()),
              "Could not open help version file '" + cHelpFile::VersionFilePath().toStdString() + "'\n");
}

// ---------------------------------------------------------------- edit mode and what it needs

TEST_F(HelpViewerTest, EditModeNeedsAnApplicationAndASelectedDriveWithTheMarker)
{
    // With no drive selected the marker's relative path would name a file in the working folder.
    QTemporaryDir working;
    ASSERT_TRUE(working.isValid());
    // The working folder belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(cFileLocations::HelpEnableEditFileUSBPath()).path()));
    QFile marker(cFileLocations::HelpEnableEditFileUSBPath());
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();

    // From here the conditions are met one at a time, so each refusal has a single cause. The
    // marker in the working folder stays in place throughout and must not count as one on a drive.
    EXPECT_FALSE(cHelpViewer::IsHelpEditAllowed()); // no application
    InstallApplication();
    EXPECT_FALSE(cHelpViewer::IsHelpEditAllowed()); // no drive
    mApplication.mUSBFolder = QStringLiteral("relative") + QDir::separator();
    EXPECT_FALSE(cHelpViewer::IsHelpEditAllowed()); // not a drive's absolute folder
    mApplication.mUSBFolder = mDrive.path() + QDir::separator();
    EXPECT_FALSE(cHelpViewer::IsHelpEditAllowed()); // no marker on the drive
    SelectDriveWithMarker();
    EXPECT_TRUE(cHelpViewer::IsHelpEditAllowed());
    ASSERT_TRUE(QDir::setCurrent(previous));
}

// A user identification holding the ten profiles, of which the administrator and user 1 are active.
class HelpViewerProfilesTest : public HelpViewerTest
{
protected:
    void SetUp() override
    {
        HelpViewerTest::SetUp();
        InitialiseSyscall();
        mUsers = std::make_unique<cUserIdentification>("Help Test User Identification", "Help Test Profiles",
                                                       cUserIdentification::kNumberOfParameters);
        // The profiles are handed over as packed messages, one for each index. Only index 0, the
        // administrator, and index 1 are active, so that both can be logged in below.
        for (UWORD index = 0; index < cUserIdentification::kNumberOfUserProfiles; ++index)
        {
            cUserProfile profile;
            profile.SetActive(index < 2);
            cJVNetMessage message;
            cUserProfile::PackJVNetMessage(profile, message);
            mUsers->NewUserProfileMessage(message, index);
        }
        mApplication.mUsers = mUsers.get();
        TakeErrors();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the user identification is unregistered and
        // destroyed before UninitialiseSyscall.
        mUsers->Unregister();
        mUsers.reset();
        UninitialiseSyscall();
        HelpViewerTest::TearDown();
    }
    std::unique_ptr<cUserIdentification> mUsers;
};

TEST_F(HelpViewerProfilesTest, WithUserProfilesOnlyTheAdministratorEditsHelp)
{
    // The drive and its marker are in place from the start, so who is logged in is all that
    // decides the answers below.
    SelectDriveWithMarker();
    EXPECT_FALSE(cHelpViewer::IsHelpEditAllowed()); // nobody logged in
    ASSERT_TRUE(mUsers->UpdateCurrentUserID(1));
    // Drops whatever the change of user traced, so the message found next comes from the edit
    // check.
    TakeErrors();
    EXPECT_FALSE(cHelpViewer::IsHelpEditAllowed());
    EXPECT_NE(TakeErrors().find("Help editing is for the administrator only"), std::string::npos);
    ASSERT_TRUE(mUsers->UpdateCurrentUserID(0));
    EXPECT_TRUE(cHelpViewer::IsHelpEditAllowed());
    WriteHelpFile(kTwoPages);
    const std::unique_ptr<cHelpViewer> viewer = MakeViewer();
    EXPECT_TRUE(viewer->IsEditEnabled());
}

// Starts each test with a shown viewer in edit mode, both bubbles on the path and no recorded
// errors. The marked drive is installed and the file written before the viewer is made, because
// the viewer depends on both.
class HelpEditTest : public HelpViewerTest
{
protected:
    void SetUp() override
    {
        HelpViewerTest::SetUp();
        SelectDriveWithMarker();
        WriteHelpFile(kTwoPages);
        ShowWindow(QSize(2200, 1100));
        mViewer = MakeViewer();
        ASSERT_TRUE(mViewer->IsEditEnabled());
        mViewer->SetHelpPath({"LeftScreen", "Mixer"});
        mViewer->Show();
        RunEvents();
        TakeErrors();
    }
    void TearDown() override
    {
        // The viewer goes first, while its window and the installed application are still there.
        mViewer.reset();
        HelpViewerTest::TearDown();
    }
    bool SaveReloadEnabled() const
    {
        // Save and Reload are enabled and disabled together. Checking that here lets each test ask
        // a single question about both.
        EXPECT_EQ(mViewer->GetSaveButton()->isEnabled(), mViewer->GetReloadButton()->isEnabled());
        return mViewer->GetSaveButton()->isEnabled();
    }
    // With several bubbles of one tag this gives the latest inserted, and null when there is none.
    cHelpBubble* Bubble(const char* tag) const { return mViewer->GetHelpBubbles().value(QLatin1String(tag)); }

    std::unique_ptr<cHelpViewer> mViewer;
};

TEST_F(HelpEditTest, TheButtonsSitAtTheirPlacesAndSaveAndReloadFollowChanges)
{
    QSignalSpy off(mViewer.get(), &cHelpViewer::AllHelpTurnedOff);
    // Three buttons of 50 pixels with gaps of 5, so each starts 55 further right: 432, 487, 542.
    EXPECT_EQ(mViewer->GetNewButton()->geometry(), QRect(432, 20, 50, 50));
    EXPECT_EQ(mViewer->GetSaveButton()->geometry(), QRect(487, 20, 50, 50));
    EXPECT_EQ(mViewer->GetReloadButton()->geometry(), QRect(542, 20, 50, 50));
    EXPECT_FALSE(mViewer->GetNewButton()->icon().isNull());
    EXPECT_FALSE(SaveReloadEnabled());
    // Every bubble is editable, its selector filled with the help path.
    EXPECT_EQ(Bubble("Mixer")->GetTagSelector()->count(), 2);

    // A drag of the mixer bubble's move handle.
    MousePress(mViewer.get(), QPoint(300, 100));
    MouseMove(mViewer.get(), QPoint(320, 140));
    MouseRelease(mViewer.get(), QPoint(320, 140));
    RunEvents();
    // In the viewer's coordinates, though the viewer sits 242 pixels into the window.
    EXPECT_EQ(QPoint(Bubble("Mixer")->GetX(), Bubble("Mixer")->GetY()), QPoint(320, 140));
    EXPECT_TRUE(SaveReloadEnabled());
    // Reloading throws the unsaved move away: x is 300 again, as in the file, and with nothing
    // left to save both buttons are disabled.
    QTest::mouseClick(mViewer->GetReloadButton(), Qt::LeftButton);
    RunEvents();
    EXPECT_FALSE(SaveReloadEnabled());
    EXPECT_EQ(Bubble("Mixer")->GetX(), 300);
    // In edit mode help never turns itself off.
    mViewer->Hide();
    EXPECT_EQ(off.count(), 0);
}

TEST_F(HelpEditTest, NewRetaggedAndDeletedBubblesAreSavedAsTheyAre)
{
    // A new bubble takes the last tag of the help path, here Mixer, so that tag now has two.
    QTest::mouseClick(mViewer->GetNewButton(), Qt::LeftButton);
    RunEvents();
    ASSERT_EQ(mViewer->GetHelpBubbles().count(QStringLiteral("Mixer")), 2);
    cHelpBubble* const added = Bubble("Mixer");
    EXPECT_EQ(added->GetText(), QStringLiteral("Enter text"));
    // The rectangle only carries four numbers: the position (432, 90) and the target (532, 110),
    // which is 100 to the right and 20 below.
    EXPECT_EQ(QRect(added->GetX(), added->GetY(), added->GetTargetX(), added->GetTargetY()), QRect(432, 90, 532, 110));
    EXPECT_TRUE(added->IsShown());
    EXPECT_TRUE(SaveReloadEnabled());

    // The left-screen bubble goes to the mixer page, the first mixer bubble is deleted.
    cHelpBubble* const left = Bubble("LeftScreen");
    // Index 1 of the selector is the second path entry, Mixer. The bubble must move to its new tag
    // in the container too, or it would still be found under the old one.
    left->GetTagSelector()->setCurrentIndex(1);
    EXPECT_EQ(mViewer->GetHelpBubbles().count(QStringLiteral("LeftScreen")), 0);
    // The latest inserted comes first within a tag, so the last of them is the bubble that was
    // loaded from the file.
    cHelpBubble* const original = mViewer->GetHelpBubbles().values(QStringLiteral("Mixer")).last();
    ASSERT_EQ(original->GetText(), QStringLiteral("Mixer help"));
    // The button's geometry is relative to its bubble; adding the bubble's position gives the
    // viewer coordinates that the click needs.
    const QRect button = original->GetDeleteButton()->geometry().translated(original->pos());
    MouseClick(mViewer.get(), button.center() - QPoint(5, 0));
    RunEvents();
    // Deleting hides the bubble and takes it out of the container, while the object can still be
    // asked at this point.
    EXPECT_FALSE(original->isVisible());
    EXPECT_FALSE(mViewer->GetHelpBubbles().values().contains(original));

    QTest::mouseClick(mViewer->GetSaveButton(), Qt::LeftButton);
    RunEvents();
    // The retagged bubble keeps its coordinates and text under the new tag, and the deleted one
    // leaves no line.
    EXPECT_EQ(ReadHelpFile(), QByteArray("Mixer|100|200|150|320|Left help\n"
                                         "Mixer|432|90|532|110|Enter text\n"));
    EXPECT_FALSE(SaveReloadEnabled());
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(HelpEditTest, AVerticalBarInATextIsSavedAsItsEntityAndAnUnwritableTagIsRefused)
{
    Bubble("Mixer")->GetTextEdit()->setPlainText(QStringLiteral("A | B"));
    mViewer->SaveToHelpFile();
    EXPECT_EQ(ReadHelpFile(), QByteArray("LeftScreen|100|200|150|320|Left help\n"
                                         "Mixer|300|100|350|50|A &#124; B\n"));
    EXPECT_EQ(TakeErrors(), "");
    // The entity is for the file alone; the open text box still shows the bar after the save.
    EXPECT_EQ(Bubble("Mixer")->GetTextEdit()->toPlainText(), QStringLiteral("A | B"));

    // A tag the file cannot hold keeps the file, the edits and the buttons.
    const QByteArray before = ReadHelpFile();
    // The bad tag is put last in the path so that the New button gives it to the added bubble.
    mViewer->SetHelpPath({"Mixer", "Bad|Tag"});
    QTest::mouseClick(mViewer->GetNewButton(), Qt::LeftButton);
    mViewer->SaveToHelpFile();
    // One tag that cannot be written stops the whole save. The file keeps every byte, even though
    // the Mixer line could have been written.
    EXPECT_EQ(ReadHelpFile().toStdString(), before.toStdString());
    EXPECT_TRUE(SaveReloadEnabled());
    EXPECT_EQ(mViewer->GetHelpBubbles().count(QStringLiteral("Bad|Tag")), 1);
    const std::string errors = TakeErrors();
    EXPECT_NE(errors.find("Help tag 'Bad|Tag' holds a vertical bar or a line break and cannot be saved"),
              std::string::npos);
    EXPECT_NE(errors.find("not saved"), std::string::npos);
}

TEST_F(HelpEditTest, AFailedWriteKeepsTheFileTheEditsAndTheButtons)
{
    Bubble("Mixer")->GetTextEdit()->setPlainText(QString(4096, QLatin1Char('x')));
    const QByteArray before = ReadHelpFile();
    // The file may not grow beyond 64 bytes: the write fails as on a full drive.
    struct rlimit previous = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write return an error that the save can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    mViewer->SaveToHelpFile();
    // The limit holds for every file this process writes, so it is lifted before anything else is
    // done.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(ReadHelpFile().toStdString(), before.toStdString());
    EXPECT_TRUE(SaveReloadEnabled());
    EXPECT_EQ(Bubble("Mixer")->GetText().size(), 4096);
    EXPECT_NE(TakeErrors().find("Could not write help file '" + cHelpFile::HelpFilePath().toStdString() + "'"),
              std::string::npos);
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(cFileLocations::HelpDirectory()).entryList(QDir::Files), QStringList({"HelpBubbles.txt"}));
}

TEST_F(HelpEditTest, AFileReadOnlyInPartIsNeverSavedOver)
{
    // Loading stops at the broken line, so the line after it is in the file but in no bubble.
    // Saving the two loaded bubbles would lose it.
    const QByteArray file = kTwoPages + "Broken|line\nLast|1|1|1|1|kept\n";
    WriteHelpFile(file);
    mViewer->ReloadHelpFile();
    ASSERT_EQ(TagsOf(*mViewer), QStringList({"LeftScreen", "Mixer"}));
    TakeErrors();
    Bubble("Mixer")->GetTextEdit()->setPlainText(QStringLiteral("changed"));
    EXPECT_TRUE(SaveReloadEnabled());
    QTest::mouseClick(mViewer->GetSaveButton(), Qt::LeftButton);
    EXPECT_EQ(ReadHelpFile(), file);
    // The edit is still unsaved, so the buttons must stay enabled.
    EXPECT_TRUE(SaveReloadEnabled());
    EXPECT_NE(TakeErrors().find("was not read in full: not saved"), std::string::npos);
}
} // namespace
