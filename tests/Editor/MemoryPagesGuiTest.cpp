// The Utility screen's memory page in the editor's window in a real X server, reached as a user
// reaches it: an offline run, "Utility", "Memory", "Show Manager". A show stored from the page by
// real clicks on its keyboard, listed, read back with GNU tar, recalled and deleted, all against
// the in-process surface's show file manager through the touch screen's show client; then the
// "Library Manager" tab. Checked on screenshots.
#include "Common/Misc/FileLocations.h"
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/Application.h"
#include "StageBox/Core/Gate.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "Surface/Core/Surface.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "TouchScreen/Forms/Setup/Memory/MemoryFormBackend.h"
#include "TouchScreen/Forms/Setup/Memory/ShowManagerFormBackend.h"
#include "TouchScreen/Forms/Setup/UtilityFormBackend.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "tests/Editor/FXRackRecall.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/TouchScreen/Forms/FX/FXLibraryTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <climits>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

// A show's recall works through every part of the console in turn; on a loaded sanitiser run it
// takes minutes rather than seconds. Only a recall that never ends reaches this.
constexpr int kRecallMilliseconds = 240000;

class cMemoryPagesTest : public cSetupPagesTest
{
protected:
    // A real click at the centre of an item, once it shows enabled.
    ::testing::AssertionResult PressItem(QQuickItem* item, const char* what)
    {
        if (!WaitUntil([&] { return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled(); }))
        {
            return ::testing::AssertionFailure() << what << " does not show enabled";
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        return ::testing::AssertionSuccess();
    }
    // The title the page's message box shows; empty without the page (a recall may rebuild it).
    QString MessageTitle() const
    {
        QObject* const box = Popup("messageBox");
        return box != nullptr ? box->property("title").toString() : QString();
    }
    // A pop-up of the page (its message box or keyboard), and a part of it by name.
    QObject* Popup(const char* property) const
    {
        QQuickItem* const page = nEditorWindowItems::Named(mScreen, "showManagerForm");
        return page != nullptr ? page->property(property).value<QObject*>() : nullptr;
    }
    QQuickItem* PopupPart(const char* property, const char* name) const
    {
        QObject* const popup = Popup(property);
        QQuickItem* const content = popup != nullptr ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
        return content != nullptr ? Named(content, name) : nullptr;
    }
    bool Opened(const char* property) const
    {
        QObject* const popup = Popup(property);
        return popup != nullptr && popup->property("opened").toBool();
    }
    // The message box once it shows that title; then its button pressed.
    ::testing::AssertionResult Answer(const char* title, const char* button)
    {
        if (!WaitUntil([&] { return Opened("messageBox") && Popup("messageBox")->property("title").toString() == title; }))
        {
            QObject* const box = Popup("messageBox");
            return ::testing::AssertionFailure()
                   << "no message \"" << title << "\", but \""
                   << (box != nullptr ? box->property("title").toString().toStdString() : std::string()) << "\"";
        }
        // Pressed once it has been laid out in its place and drawn there.
        QTest::qWait(300);
        const ::testing::AssertionResult pressed = PressItem(PopupPart("messageBox", button), button);
        if (!pressed)
        {
            return pressed;
        }
        if (!WaitUntil([&] { return !Opened("messageBox") || Popup("messageBox")->property("title").toString() != title; }))
        {
            return ::testing::AssertionFailure() << "\"" << title << "\" stays after " << button;
        }
        return ::testing::AssertionSuccess();
    }
    void Type(const QString& text)
    {
        for (const QChar character : text)
        {
            if (character.isUpper())
            {
                ASSERT_TRUE(PressItem(PopupPart("keyboard", "Shift"), "Shift"));
            }
            // A key is named by the character it types now, so a capital's key after Shift.
            const QString key = QStringLiteral("Key_%1").arg(int(character.unicode()));
            ASSERT_TRUE(PressItem(PopupPart("keyboard", key.toLatin1().constData()), key.toLatin1().constData()));
        }
    }
    static QString ShowPath(const QString& name) { return cFileLocations::UserShowDirectory() + name + ".tar.gz"; }
    static cShowFileManager* Shows()
    {
        cSyscallMessagesPollLocker pollLock;
        return cApplication::Instance()->GetSurface()->GetShowFileManager();
    }
    // The listed show picked by a click.
    ::testing::AssertionResult PickShow(const QString& name)
    {
        const QString row = QStringLiteral("sbcRow_") + name;
        if (!Press(row.toLatin1().constData()))
        {
            return ::testing::AssertionFailure() << "no row " << row.toStdString();
        }
        if (!WaitUntil([&] {
                QObject* const list = Named(mScreen, "sbcList");
                QObject* const show = list != nullptr ? list->property("currentItem").value<QObject*>() : nullptr;
                return show != nullptr && show->objectName() == row;
            }))
        {
            return ::testing::AssertionFailure() << row.toStdString() << " is not picked";
        }
        return ::testing::AssertionSuccess();
    }
    // The picked show recalled after the question, and its completion heard by the touch screen's
    // show client: the current show's name and the idle flags hold before the request arrives, so
    // only the completion tells that the recall has run.
    ::testing::AssertionResult RecallThePickedShow(const QString& name)
    {
        cShowManagerClient* const client = cUIManagerHolder::Instance()->GetShowManagerClient();
        if (client == nullptr)
        {
            return ::testing::AssertionFailure() << "no show client";
        }
        std::vector<nShowManager::eShowRecallCompleteResult> completions;
        QObject context;
        QObject::connect(client, &cShowManagerClient::ShowRecallComplete, &context,
                         [&completions](nShowManager::eShowRecallCompleteResult result) { completions.push_back(result); });
        if (!Press("sbcRecallButton"))
        {
            return ::testing::AssertionFailure() << "no recall button";
        }
        const ::testing::AssertionResult answered = Answer("Recall Show?", "popupMessagePositive");
        if (!answered)
        {
            return answered;
        }
        cSystemBusyStatusClient* const busy = cUIManagerHolder::Instance()->GetSystemBusyStatus();
        if (!WaitUntil([&] { return !completions.empty(); }, kRecallMilliseconds))
        {
            return ::testing::AssertionFailure()
                   << "no completion; message \"" << MessageTitle().toStdString() << "\", busy "
                   << (busy != nullptr && busy->IsSystemBusy()) << ", recall in progress "
                   << [&] { cSyscallMessagesPollLocker pollLock; return Shows()->IsRecallInProgress(); }();
        }
        if (completions.front() != nShowManager::RECALL_COMPLETE_SUCCESS_RESULT)
        {
            return ::testing::AssertionFailure() << "completed with " << int(completions.front());
        }
        cSyscallMessagesPollLocker pollLock;
        if (Shows()->IsRecallInProgress() || Shows()->IsRecallPending() || Shows()->GetCurrentShowName() != name)
        {
            return ::testing::AssertionFailure() << "after the completion the current show is \""
                                                 << Shows()->GetCurrentShowName().toStdString() << "\"";
        }
        return ::testing::AssertionSuccess();
    }
};

// The threshold the engine's gate of input channel 1 holds; INT_MIN without the gate.
int GateThreshold()
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const gate = dynamic_cast<cGate*>(nVXBoxTest::FindLocal("Gate, Input Channel 01"));
    return gate != nullptr ? int(gate->GetSettings().mThreshold) : INT_MIN;
}

// The gate of input channel 1 told a threshold as a remote unit would; true once the engine holds a new one.
bool SetGateThreshold(UWORD word)
{
    const int before = GateThreshold();
    cJVNetMessage message;
    message.AppendDataBufferUWORD(word);
    return nFXLibraryTest::SendTo("Gate, Input Channel 01", cGate::kThresholdParameter, message) &&
           WaitUntil([&] { return GateThreshold() != before; });
}

TEST_F(cMemoryPagesTest, AShowIsStoredListedRecalledAndDeletedFromTheShowPage)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    // A recall asks the connection page's question as the start did; the user goes on.
    ContinueEveryShowRecallQuestion(mProgram.GetLauncher()->connectionFormBackend());
    QFile::remove(ShowPath("Tour"));
    ASSERT_TRUE(WaitUntil([&] { return Shows() != nullptr; }));
    ASSERT_TRUE(Press("tab7"));
    ASSERT_TRUE(Press("utilityTab1"));
    QQuickItem* const page = Shown("showManagerForm");
    ASSERT_NE(page, nullptr);
    cShowManagerFormBackend* const backend = mLeft->GetUtilityFormBackend()->GetMemoryFormBackend()->GetShowManagerFormBackend();
    EXPECT_EQ(page->property("backend").value<QObject*>(), static_cast<QObject*>(backend));
    EXPECT_EQ(Named(mScreen, "sbcTitle")->property("text").toString(), QStringLiteral("Tarquel Shows"));

    // Store: the keyboard, typed key by key, and the page's word that it is done.
    ASSERT_TRUE(Press("sbcStoreButton"));
    ASSERT_TRUE(WaitUntil([&] { return Opened("keyboard"); }));
    Type(QStringLiteral("Tour"));
    ASSERT_TRUE(PressItem(PopupPart("keyboard", "Apply"), "Apply"));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(ShowPath("Tour")); }, 60000));
    ASSERT_TRUE(Answer("Show Stored", "popupMessagePositive"));
    ASSERT_TRUE(WaitUntil([&] { cSyscallMessagesPollLocker pollLock; return !Shows()->IsArchiveInProgress(); }, 60000));
    // GNU tar reads the archive: one "Show" folder with its version.
    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-tzf"), ShowPath("Tour")});
    ASSERT_TRUE(tar.waitForFinished(30000));
    EXPECT_EQ(tar.exitCode(), 0);
    const QStringList members = QString::fromUtf8(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(members.contains(QStringLiteral("Show/Version.dat"))) << members.join(' ').toStdString();
    for (const QString& member : members)
    {
        EXPECT_TRUE(member.startsWith(QLatin1String("Show/")) || member == QLatin1String("Show")) << member.toStdString();
    }

    // Listed, selected by a click, recalled after the question.
    ASSERT_TRUE(PickShow(QStringLiteral("Tour")));
    Shot("memory-show-manager.png");
    ASSERT_TRUE(RecallThePickedShow(QStringLiteral("Tour")));
    EXPECT_TRUE(WaitUntil([&] { return !Opened("progressBox"); }, 30000));

    // Deleted after the question: the file and the row go. The recall may have rebuilt the
    // screen's pages; the user comes back the same way.
    QQuickItem* const shown = nEditorWindowItems::Named(mScreen, "showManagerForm");
    if (shown == nullptr || !shown->isVisible())
    {
        ASSERT_TRUE(Press("tab7"));
        ASSERT_TRUE(Press("utilityTab1"));
        ASSERT_NE(Shown("showManagerForm"), nullptr);
    }
    ASSERT_TRUE(Press("sbcRow_Tour"));
    ASSERT_TRUE(Press("sbcDeleteButton"));
    ASSERT_TRUE(Answer("Delete Show?", "popupMessagePositive"));
    ASSERT_TRUE(WaitUntil([&] { return !QFile::exists(ShowPath("Tour")); }, 30000));
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "sbcRow_Tour") == nullptr; }));

    // The library page under its own tab.
    ASSERT_TRUE(Press("memoryTab1"));
    QQuickItem* const libraries = Shown("libraryManagerForm");
    ASSERT_NE(libraries, nullptr);
    EXPECT_EQ(Named(mScreen, "sbcTitle")->property("text").toString(), QStringLiteral("Tarquel Libraries"));
    Shot("memory-library-manager.png");
}

// An effect recalled by touch from a user library into a unit of the rack, one of its values moved,
// and an input channel's gate threshold, kept in a show stored from the show page; another effect
// loaded over it and the threshold moved again; the show recalled from the page brings the effect
// back to the engine's FX manager (its program, name and value), the threshold to the engine's gate,
// and the effect to the rack's unit.
TEST_F(cMemoryPagesTest, AnEffectsProgramAndValuesComeBackWithTheShow)
{
    using namespace nFXLibraryTest;
    using nLibrary::LOCAL_LIBRARIES;
    const UBYTE unit = 2;
    const UWORD echo = ProgramOf(FX_UNIT_ECHO);
    const UWORD flanger = ProgramOf(FX_UNIT_FLANGER);
    // Read by the offline surface's library manager as the user's.
    ASSERT_NO_FATAL_FAILURE(WriteLibraryFile(cFileLocations::UserLibraryFilePath(),
                                             {FXLibrary("Slap", LOCAL_LIBRARIES, StatusRecord(echo, "Slap")),
                                              FXLibrary("Swirl", LOCAL_LIBRARIES, StatusRecord(flanger, "Swirl"))}));
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    ContinueEveryShowRecallQuestion(mProgram.GetLauncher()->connectionFormBackend());
    QFile::remove(ShowPath("effects"));
    const auto engineValue = [&](UBYTE slot) {
        cSyscallMessagesPollLocker pollLock;
        cFXManagerNetObject* const manager = EngineFXManager(unit);
        return manager != nullptr ? manager->GetStoredValue(slot) : UWORD(0);
    };
    nFXRackRecall::sRack rack;
    ASSERT_NO_FATAL_FAILURE(nFXRackRecall::ReachTheRack(mLeft, mScreen, rack));
    ASSERT_TRUE(WaitUntil([] { return nFXRackRecall::Keys(LOCAL_LIBRARIES).size() == 2; }));
    const sLibraryKey slap("Slap", LOCAL_LIBRARIES, nLibrary::TYPE_FX);
    const sLibraryKey swirl("Swirl", LOCAL_LIBRARIES, nLibrary::TYPE_FX);
    ASSERT_NO_FATAL_FAILURE(nFXRackRecall::Recall(rack, unit, slap));
    ASSERT_TRUE(WaitUntil([&] { return StoredProgram(unit) == echo && StoredName(unit) == "Slap"; }))
        << StoredProgram(unit) << " \"" << StoredName(unit) << "\" for " << echo;
    // Its first value moved off the library's, inside the parameter's range.
    const sJVFXParameterType& range = cFXProgramDefine::GetParameterType(eJVFXProgramType(echo), 0);
    const UWORD middle = UWORD((ULONG(range.mMinimum) + ULONG(range.mMaximum)) / 2);
    const UWORD word = engineValue(0) == middle ? UWORD(range.mMinimum) : middle;
    cJVNetMessage value;
    value.AppendDataBufferUWORD(word);
    char name[16];
    std::snprintf(name, sizeof(name), "FX Manager %02d", int(unit) + 1);
    ASSERT_TRUE(SendTo(name, cFXManagerNetObject::P_VALUE, value));
    ASSERT_TRUE(WaitUntil([&] { return engineValue(0) == word; })) << engineValue(0) << " for " << word;
    // Two thresholds well inside the gate's range, one kept in the show, the other over it after.
    ASSERT_NE(GateThreshold(), INT_MIN);
    ASSERT_TRUE(SetGateThreshold(UWORD(0x3800)) || SetGateThreshold(UWORD(0x5000)));
    const int threshold = GateThreshold();

    // Stored from the show page, named on its keyboard.
    ASSERT_TRUE(Press("tab7"));
    ASSERT_TRUE(Press("utilityTab1"));
    ASSERT_NE(Shown("showManagerForm"), nullptr);
    ASSERT_TRUE(Press("sbcStoreButton"));
    ASSERT_TRUE(WaitUntil([&] { return Opened("keyboard"); }));
    Type(QStringLiteral("effects"));
    ASSERT_TRUE(PressItem(PopupPart("keyboard", "Apply"), "Apply"));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(ShowPath("effects")); }, 60000));
    ASSERT_TRUE(Answer("Show Stored", "popupMessagePositive"));
    ASSERT_TRUE(WaitUntil([&] { cSyscallMessagesPollLocker pollLock; return !Shows()->IsArchiveInProgress(); }, 60000));

    // Another effect over it, from the rack.
    ASSERT_NO_FATAL_FAILURE(nFXRackRecall::ReachTheRack(mLeft, mScreen, rack));
    ASSERT_NO_FATAL_FAILURE(nFXRackRecall::Recall(rack, unit, swirl));
    ASSERT_TRUE(WaitUntil([&] { return StoredProgram(unit) == flanger; }));
    ASSERT_TRUE(SetGateThreshold(UWORD(0x3800)) || SetGateThreshold(UWORD(0x5000)));
    ASSERT_NE(GateThreshold(), threshold);

    // The show recalled from the page.
    ASSERT_TRUE(Press("tab7"));
    ASSERT_TRUE(Press("utilityTab1"));
    ASSERT_TRUE(PickShow(QStringLiteral("effects")));
    ASSERT_TRUE(RecallThePickedShow(QStringLiteral("effects")));
    EXPECT_TRUE(WaitUntil([&] { return StoredProgram(unit) == echo && StoredName(unit) == "Slap" && engineValue(0) == word; }))
        << StoredProgram(unit) << " \"" << StoredName(unit) << "\" " << engineValue(0) << ", recall filter "
        << [&] { cSyscallMessagesPollLocker pollLock; return EngineFXManager(unit)->GetRecallFilter(); }();
    EXPECT_TRUE(WaitUntil([&] { return GateThreshold() == threshold; })) << GateThreshold() << " for " << threshold;
    // And on the rack, its unit picked again.
    EXPECT_TRUE(WaitUntil([&] { return !Opened("progressBox"); }, 30000));
    ASSERT_NO_FATAL_FAILURE(nFXRackRecall::ReachTheRack(mLeft, mScreen, rack));
    nWidgetPress::Press(rack.mRack->GetUnitButton(unit));
    EXPECT_TRUE(WaitUntil([&] { return nFXRackRecall::ShowsTheEffect(rack, unit, echo, QStringLiteral("Slap")); }))
        << nFXRackRecall::Shown(rack, unit);
    QFile::remove(ShowPath("effects"));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
