// The FX library scroller in a real X server beside the in-process engine, over the UI manager
// holder's real library client following the real library file manager on library files of the
// test's own (factory, local and drive): the libraries of the scroller's effect from all three
// places sorted without case, the position-to-library rule, each new library recalled into the
// unit's engine "FX Manager NN" once, a rebuild after the drive changes, the library permission
// refusing recalls and taking the rotary away, and touches that toggle the rotary link.
#include "Common/Discovery.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/HolderEngineBesideRun.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"
#include "tests/TouchScreen/Forms/FX/FXLibraryTestSupport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace nLibrary;
using namespace nFXLibraryTest;

namespace
{
constexpr int kManyReverbs = 260;

struct sLibraries
{
    QTemporaryDir mFolder;
    std::unique_ptr<cLibraryFileManager> mServer;
};
sLibraries* gLibraries = nullptr;

// A library of the effect whose program carries the library's own name, so that the engine's
// stored name tells which library a recall brought.
cLibraryData Named(const char* name, eLocation location, eFXUnitType type)
{
    sFXManagerStatus status;
    status.mProgram = ProgramOf(type);
    std::snprintf(status.mName, sizeof(status.mName), "%s", name);
    cJVNetMessage message(0);
    AppendFXManagerStatus(message, status);
    const UBYTE* const bytes = message.GetDataBuffer();
    return FXLibrary(name, location, QList<UBYTE>(bytes, bytes + message.GetLength()));
}

void WriteDrive(const std::vector<cLibraryData>& libraries)
{
    ASSERT_NO_FATAL_FAILURE(WriteLibraryFile(DriveFolder(gLibraries->mFolder.path()) +
                                                 cFileLocations::USBLibraryFilePath(),
                                             libraries));
}

bool DrivePresent(bool present)
{
    cJVNetMessage presence;
    presence.AppendDataBufferUBYTE(present ? 1 : 0);
    return SendTo(cLibraryFileManager::kName, cLibraryFileManager::M_USB_PRESENCE, presence);
}

// Factory: echo "Slap", reverbs "hall", "Bright", "Ambience" and many more, one library too
// short to name an effect. Local: echo "drums" and a chorus. Drive: echo "Vox".
void WriteFiles(const QString& folder)
{
    std::vector<cLibraryData> factory = {Named("Slap", FACTORY_LIBRARIES, FX_UNIT_ECHO),
                                         Named("hall", FACTORY_LIBRARIES, FX_UNIT_SMR),
                                         Named("Bright", FACTORY_LIBRARIES, FX_UNIT_SMR),
                                         Named("Ambience", FACTORY_LIBRARIES, FX_UNIT_SMR),
                                         FXLibrary("Broken", FACTORY_LIBRARIES, QList<UBYTE>{5, 1})};
    for (int index = 0; index < kManyReverbs; ++index)
    {
        factory.push_back(Named(QString::asprintf("Room %03d", index).toLatin1().constData(), FACTORY_LIBRARIES,
                                FX_UNIT_SMR));
    }
    ASSERT_NO_FATAL_FAILURE(WriteLibraryFile(FactoryFile(folder), factory));
    ASSERT_NO_FATAL_FAILURE(WriteLibraryFile(UserFile(folder), {Named("drums", LOCAL_LIBRARIES, FX_UNIT_ECHO),
                                                                Named("Chorus", LOCAL_LIBRARIES, FX_UNIT_CHORUS)}));
    ASSERT_NO_FATAL_FAILURE(WriteDrive({Named("Vox", USB_LIBRARIES, FX_UNIT_ECHO)}));
}

void Start()
{
    ASSERT_NO_FATAL_FAILURE(nHolderEngineBeside::StartAndEnquire());
    gLibraries = new sLibraries();
    ASSERT_TRUE(gLibraries->mFolder.isValid());
    ASSERT_NO_FATAL_FAILURE(WriteFiles(gLibraries->mFolder.path()));
    {
        cSyscallMessagesPollLocker pollLock;
        const QString folder = gLibraries->mFolder.path();
        gLibraries->mServer = std::make_unique<cLibraryFileManager>(sLibraryFileLocations{
            FactoryFile(folder), UserFile(folder), [folder] { return DriveFolder(folder); }});
    }
    ASSERT_NO_FATAL_FAILURE(nHolderEngineBeside::LogIn());
    cLibraryManagerClient* const client = cUIManagerHolder::Instance()->libraryManager();
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(WaitUntil([client] { return Count(client, LOCAL_LIBRARIES) == 2; }));
    ASSERT_TRUE(DrivePresent(true));
    ASSERT_TRUE(WaitUntil([client] { return Count(client, USB_LIBRARIES) == 1; }));
}

void Stop()
{
    cDiscovery::DeleteInstance();
    cUIManagerHolder::DeleteInstance();
    nHolderEngineBeside::Settle();
    if (gLibraries != nullptr)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            gLibraries->mServer.reset();
        }
        delete gLibraries;
        gLibraries = nullptr;
    }
    nHolderEngineBeside::Stop();
}

QStringList Names(const QList<sLibraryKey>& keys)
{
    QStringList names;
    for (const sLibraryKey& key : keys)
    {
        names << key.mName + "@" + QString::number(key.mLocation);
    }
    return names;
}

class cFXLibraryScrollerTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        mClient = cUIManagerHolder::Instance()->libraryManager();
        ASSERT_NE(mClient, nullptr);
        ASSERT_TRUE(Idle());
        nHolderEngineBeside::Settle();
        ASSERT_TRUE(LibrariesQuiet());
        TakeErrors();
    }
    // The client's change notices are posted: one still on its way when a case has recalled would
    // rebuild the scroller's list, which forgets the library recalled (as it should). True once no
    // notice has come for half a second.
    bool LibrariesQuiet()
    {
        QSignalSpy notices(mClient, &cLibraryManagerClient::LibraryChangedSignal);
        int seen = -1;
        QElapsedTimer quiet;
        return WaitUntil([&] {
            if (notices.count() != seen)
            {
                seen = notices.count();
                quiet.start();
            }
            return quiet.elapsed() > 500;
        });
    }
    void TearDown() override
    {
        delete mHost;
        mHost = nullptr;
        if (cUIUserProfileManager* const users = cUIManagerHolder::Instance()->GetUserProfileManager())
        {
            users->SetCurrentUserPermission(nPermissions::LIBRARY, true);
        }
        cWidgetTest::TearDown();
        nHolderEngineBeside::Settle();
    }

    cFXLibraryScroller* Make(UBYTE unit, eFXUnitType type)
    {
        mHost = new cFormBase(cControlData(&mRecord), mWindow);
        mHost->resize(300, 100);
        auto* const scroller = new cFXLibraryScroller(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK, mHost,
                                                      nFXFormTest::Rack()->GetFXUnit(unit), type, sFontStyle());
        scroller->setGeometry(10, 10, 200, 30);
        ShowWindow(QSize(300, 100));
        mHost->show();
        RunEvents();
        return scroller;
    }
    bool Idle()
    {
        return WaitUntil([this] {
            return mClient->GetState() == cLibraryManagerClient::IDLE && mClient->GetQueuedCommandCount() == 0;
        });
    }
    // Moves the scroller as its driver would and waits for the engine to hold the library's name.
    ::testing::AssertionResult RecallsAt(cFXLibraryScroller* scroller, float position, UBYTE unit,
                                         const std::string& name)
    {
        scroller->UpdateToPos(position);
        if (WaitUntil([&] { return StoredName(unit) == name; }) && Idle())
        {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "at " << position << " the engine holds " << StoredName(unit);
    }

    cLibraryManagerClient* mClient = nullptr;
    cFormBase* mHost = nullptr;
    cControlData::cControlDataInternal mRecord{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
};

TEST_F(cFXLibraryScrollerTest, ListsTheEffectsLibrariesOfAllThreePlacesSortedWithoutCase)
{
    cFXLibraryScroller* const echo = Make(2, FX_UNIT_ECHO);
    // The chorus of the local libraries and the library naming no effect are not listed.
    EXPECT_EQ(Names(echo->GetLibraries()), QStringList({"drums@1", "Slap@0", "Vox@2"}));
    EXPECT_NE(TakeErrors().find("LibraryData invalid: Broken"), std::string::npos);

    auto* const reverb = new cFXLibraryScroller({}, mHost, nullptr, FX_UNIT_SMR, sFontStyle());
    const QList<sLibraryKey> reverbs = reverb->GetLibraries();
    // Every one of more libraries than a driver has steps.
    ASSERT_EQ(reverbs.size(), kManyReverbs + 3);
    EXPECT_EQ(Names(reverbs.mid(0, 4)), QStringList({"Ambience@0", "Bright@0", "hall@0", "Room 000@0"}));
    EXPECT_EQ(reverbs.last().mName, QString::asprintf("Room %03d", kManyReverbs - 1));
    // Without a unit the recalls would go to slot 00; nothing is recalled by a rebuild.
    EXPECT_EQ(reverb->GetFXManagerName(), "FX Manager 00");
    EXPECT_EQ(reverb->GetLastRecalledIndex(), -1);
}

TEST_F(cFXLibraryScrollerTest, APositionSelectsTheLibraryOfItsIndexRule)
{
    struct sCase
    {
        float mPosition;
        int mCount;
        int mIndex;
    };
    // The first library holds positions below 2/n, library k (from 1) those from (k+1)/n, the last
    // only 1.
    const sCase cases[] = {{0.0f, 4, 0},  {0.49f, 4, 0}, {0.5f, 4, 1},  {0.75f, 4, 2},  {0.99f, 4, 2},
                           {1.0f, 4, 3},  {0.15f, 10, 0}, {0.25f, 10, 1}, {0.0f, 1, 0},  {0.5f, 1, 0},
                           {1.0f, 1, 0},  {0.5f, 0, -1}, {1.0f, 263, 262}, {0.0f, 263, 0}};
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cFXLibraryScroller::IndexForPosition(c.mPosition, c.mCount), c.mIndex)
            << c.mPosition << " of " << c.mCount;
    }
}

TEST_F(cFXLibraryScrollerTest, EachNewLibraryIsRecalledOnceIntoTheUnitsEngineFXManager)
{
    cFXLibraryScroller* const scroller = Make(3, FX_UNIT_ECHO);
    EXPECT_EQ(scroller->GetFXManagerName(), "FX Manager 04");
    EXPECT_EQ(scroller->GetTextDisplay()->GetText(), nFXFormTest::Rack()->GetFXUnit(3)->GetProgramName());

    ASSERT_TRUE(RecallsAt(scroller, 1.0f, 3, "Vox"));
    EXPECT_EQ(scroller->GetLastRecalledIndex(), 2);
    // The strip follows the unit's program name.
    EXPECT_TRUE(WaitUntil([&] { return scroller->GetTextDisplay()->GetText() == "Vox"; }))
        << scroller->GetTextDisplay()->GetText().toStdString();
    ASSERT_TRUE(RecallsAt(scroller, 0.0f, 3, "drums"));
    ASSERT_TRUE(RecallsAt(scroller, 0.7f, 3, "Slap"));
    EXPECT_EQ(scroller->GetLastRecalledIndex(), 1);
    // Within the same library's range: nothing more, so the engine's program, changed meanwhile, stays.
    ASSERT_NO_FATAL_FAILURE(nFXFormTest::SendProgram(3, ProgramOf(FX_UNIT_ECHO)));
    ASSERT_TRUE(WaitUntil([] { return StoredName(3) != "Slap"; }));
    const std::string loaded = StoredName(3);
    scroller->UpdateToPos(0.9f);
    ASSERT_TRUE(Idle());
    nHolderEngineBeside::Settle();
    EXPECT_EQ(StoredName(3), loaded);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), 0.9f);
    // Other units' managers heard nothing.
    EXPECT_NE(StoredName(2), "Slap");
    EXPECT_EQ(TakeErrors().find("not found"), std::string::npos);
}

TEST_F(cFXLibraryScrollerTest, ALibraryOnTheDriveRebuildsTheListAndTheNextMoveRecallsAfresh)
{
    cFXLibraryScroller* const scroller = Make(1, FX_UNIT_ECHO);
    ASSERT_TRUE(RecallsAt(scroller, 0.7f, 1, "Slap"));
    ASSERT_NO_FATAL_FAILURE(WriteDrive({Named("Vox", USB_LIBRARIES, FX_UNIT_ECHO),
                                        Named("Tape", USB_LIBRARIES, FX_UNIT_ECHO)}));
    // The drive reported again is read again.
    ASSERT_TRUE(DrivePresent(true));
    ASSERT_TRUE(WaitUntil([&] { return scroller->Count() == 4; }));
    EXPECT_EQ(Names(scroller->GetLibraries()), QStringList({"drums@1", "Slap@0", "Tape@2", "Vox@2"}));
    EXPECT_FLOAT_EQ(scroller->GetPosition(), 0.0f);
    EXPECT_EQ(scroller->GetLastRecalledIndex(), -1);
    // 0.5 of four is the second library again: recalled all the same after the rebuild.
    ASSERT_NO_FATAL_FAILURE(nFXFormTest::SendProgram(1, ProgramOf(FX_UNIT_ECHO)));
    ASSERT_TRUE(WaitUntil([] { return StoredName(1) != "Slap"; }));
    ASSERT_TRUE(RecallsAt(scroller, 0.5f, 1, "Slap"));
    ASSERT_TRUE(RecallsAt(scroller, 0.75f, 1, "Tape"));
    // Back to the drive as it was.
    ASSERT_NO_FATAL_FAILURE(WriteDrive({Named("Vox", USB_LIBRARIES, FX_UNIT_ECHO)}));
    ASSERT_TRUE(DrivePresent(true));
    ASSERT_TRUE(WaitUntil([&] { return scroller->Count() == 3; }));
}

TEST_F(cFXLibraryScrollerTest, WithoutTheLibraryPermissionNothingIsRecalledAndTheRotaryLetsGo)
{
    cFXLibraryScroller* const scroller = Make(0, FX_UNIT_ECHO);
    EXPECT_NE(scroller->findChild<cPermissionBlockingWidget*>(), nullptr);
    ASSERT_TRUE(RecallsAt(scroller, 0.0f, 0, "drums"));
    cUIUserProfileManager* const users = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(users, nullptr);
    scroller->ConnectedToExternalControl();
    ASSERT_TRUE(scroller->IsControlConnected());
    QSignalSpy letGo(scroller, &cUserControl::DisconnectionRequested);

    users->SetCurrentUserPermission(nPermissions::LIBRARY, false);
    RunEvents();
    EXPECT_EQ(letGo.count(), 1);
    EXPECT_FALSE(scroller->MayRecall());
    scroller->UpdateToPos(1.0f);
    ASSERT_TRUE(Idle());
    nHolderEngineBeside::Settle();
    EXPECT_EQ(StoredName(0), "drums");
    EXPECT_EQ(scroller->GetLastRecalledIndex(), 0);

    // Another permission changes nothing; the library permission back lets the same position recall.
    users->SetCurrentUserPermission(nPermissions::RACK_FX_PARAMETERS, false);
    users->SetCurrentUserPermission(nPermissions::RACK_FX_PARAMETERS, true);
    RunEvents();
    EXPECT_FALSE(scroller->MayRecall());
    users->SetCurrentUserPermission(nPermissions::LIBRARY, true);
    RunEvents();
    EXPECT_TRUE(scroller->MayRecall());
    EXPECT_EQ(letGo.count(), 1);
    EXPECT_TRUE(RecallsAt(scroller, 1.0f, 0, "Vox"));
}

TEST_F(cFXLibraryScrollerTest, ALeftTouchTogglesTheRotaryLinkAndTheNameShowsIt)
{
    cFXLibraryScroller* const scroller = Make(0, FX_UNIT_ECHO);
    QSignalSpy toggles(scroller, &cUserControl::ToggleConnection);
    QTest::mousePress(Window(), Qt::RightButton, Qt::NoModifier, InWindow(scroller, QPoint(20, 10)));
    QTest::mouseRelease(Window(), Qt::RightButton, Qt::NoModifier, InWindow(scroller, QPoint(20, 10)));
    RunEvents();
    EXPECT_EQ(toggles.count(), 0);
    MouseClick(scroller, QPoint(20, 10));
    RunEvents();
    EXPECT_EQ(toggles.count(), 1);
    // Moves along the strip are no rotary.
    MousePress(scroller, QPoint(20, 10));
    MouseMove(scroller, QPoint(180, 10));
    MouseRelease(scroller, QPoint(180, 10));
    EXPECT_EQ(scroller->GetLastRecalledIndex(), -1);

    EXPECT_FALSE(scroller->GetTextDisplay()->IsActive());
    scroller->ConnectedToExternalControl();
    // The display hears it queued.
    EXPECT_FALSE(scroller->GetTextDisplay()->IsActive());
    RunEvents();
    EXPECT_TRUE(scroller->GetTextDisplay()->IsActive());
    scroller->DisconnectedFromExternalControl();
    RunEvents();
    EXPECT_FALSE(scroller->GetTextDisplay()->IsActive());
}
} // namespace

int main(int argc, char** argv)
{
    return nHolderEngineBeside::Run(argc, argv, &Start, &Stop);
}
