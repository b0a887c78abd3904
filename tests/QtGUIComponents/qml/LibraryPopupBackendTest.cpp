// The library popup's back end as a page runs it: on a screen's real dialog, beside the in-process
// engine, whose gates answer stores and take recalls, with the UI manager holder's library client
// following the real library file manager on real files in the test's data folder. The tables of
// titles, channels, permissions and names on channels of every kind; the list and its order read
// through the proxy, in C++ and from QML; the commands and what they refuse.
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "Common/Discovery.h"
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/TouchScreen/DynamicsRack.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/Misc/FileLocations.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/qml/LibraryKeyHolder.h"
#include "QtGUIComponents/qml/SortedLibraryModel.h"
#include "Surface/Core/LibraryFileManager.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Common/TouchScreen/UIManagers/LibraryFiles.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/OfflineEngineFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTextStream>

#include <memory>
#include <vector>

using namespace nLibrary;
using namespace nPermissions;

namespace
{
// The engine's own name for the gate of channel number 0: numbers start at zero, names at 01. It
// serves both as an expected target name and as the address of messages that change the gate, so
// it has to agree with mInput.
constexpr const char* kGate = "Gate, Input Channel 01";

// Makes the one application object a process may have, on the first call, and leaves it alive
// until the process ends. Later tests find it through instance() and skip the body.
void EnsureWidgetApplication()
{
    if (QCoreApplication::instance() == nullptr)
    {
        // QApplication keeps references to argc and argv for as long as it lives. Locals would
        // dangle once this function returns, so the storage is static.
        static int argc = 1;
        static char name[] = "OstrandLibraryPopupTest";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

cLibraryData Library(const char* name, eLocation location, eType type)
{
    return TestLibrary(name, location, type);
}

void WriteFile(const QString& path, const std::vector<cLibraryData>& libraries)
{
    WriteLibraryFile(path, libraries);
}

// The popup's list as the page shows it: "name@location" in proxy order.
QStringList Shown(const cLibraryPopupBackend& popup)
{
    // Reads through the proxy, so the result has the proxy's order and not the source list's. A
    // local library "Vox" comes out as "Vox@1", the number being its eLocation. A row that yields
    // no holder is listed as "null", so the comparison fails instead of the test crashing.
    QStringList shown;
    cSortedLibraryModel* const sorted = popup.libraries();
    for (int row = 0; row < sorted->rowCount(); ++row)
    {
        // 256 is Qt::UserRole, the role under which the model hands out its objects; QML reads the
        // same objects by the name qtObject.
        const auto* const holder = qobject_cast<cLibraryKeyHolder*>(
            sorted->data(sorted->index(row, 0), 256).value<QObject*>());
        shown << (holder == nullptr ? QStringLiteral("null")
                                    : holder->libraryName() + "@" + QString::number(holder->GetKey().mLocation));
    }
    return shown;
}

// A socket as the patching model sees one: a point parent of kind 3 with a preamp of its own name.
class cPreampSocket : public QObject, public cAudioSendPointParent
{
    Q_OBJECT
    Q_PROPERTY(bool HasPreamp READ HasPreamp NOTIFY HasPreampChanged)
    Q_PROPERTY(QString preampName READ PreampName CONSTANT)
public:
    explicit cPreampSocket(const char* name) : cAudioSendPointParent(AUDIO_POINT_PARENT_SOCKET), mName(name) {}
    bool HasPreamp() const { return mHasPreamp; }
    QString PreampName() const { return mName; }
    // Stores the flag before it signals, so a listener that reads HasPreamp in its slot sees the
    // new value. It signals even when the value has not changed.
    void SetHasPreamp(bool has)
    {
        mHasPreamp = has;
        emit HasPreampChanged();
    }
    void UpdateSendPoint() override {}

signals:
    void HasPreampChanged();

private:
    // Const because preampName is declared CONSTANT: QML does not look at such a property again,
    // so its value must hold for the life of the object.
    const QString mName;
    bool mHasPreamp = false;
};

// Looks in the source list rather than the proxy, by exact, case-sensitive name. The location is
// needed because "Shared" can exist in the factory and in the local list at once; the type is not,
// as a popup lists one type. Gives null when nothing matches. The popup's list keeps the holder,
// so the pointer is good no longer than that library stays listed.
cLibraryKeyHolder* HolderNamed(const cLibraryPopupBackend& popup, const QString& name, eLocation location)
{
    for (cLibraryKeyHolder* holder : popup.GetListModel()->toList())
    {
        if (holder->libraryName() == name && holder->GetKey().mLocation == location)
        {
            return holder;
        }
    }
    return nullptr;
}
} // namespace

// Builds the whole chain for each test: files, engine, file manager, holder, login, client,
// dialog, channels. Each step uses what the earlier ones made, and TearDown takes it apart from
// the user's end. Tests share the dialog's selection and the log, so a popup made late in a test
// starts on the channel selected last.
class cLibraryPopupTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        EnsureWidgetApplication();
        // SetUp runs for each test, but the initialiser of a static runs once in the process. The
        // comma expression discards the call's result and yields true to have something to store.
        static const bool registered = (RegisterTouchScreenMetaTypes(), true);
        (void)registered;
        cOfflineEngineFixture::SetUp();
        // Four factory gates, mixing capitals and a small letter so that case-sensitive order
        // shows: "Zeta" sorts before "beta". "Shared" is the factory name a later test stores
        // locally.
        WriteFile(FactoryFile(), {Library("Zeta", FACTORY_LIBRARIES, TYPE_GATE),
                                  Library("Alpha", FACTORY_LIBRARIES, TYPE_GATE),
                                  Library("beta", FACTORY_LIBRARIES, TYPE_GATE),
                                  Library("Shared", FACTORY_LIBRARIES, TYPE_GATE)});
        // Three local gates and one local compressor. "Vox" appears under both types to show that
        // name and location alone do not identify a library. With the factory's four, a gate popup
        // starts at seven rows.
        WriteFile(UserFile(), {Library("Vox", LOCAL_LIBRARIES, TYPE_GATE), Library("apple", LOCAL_LIBRARIES, TYPE_GATE),
                               Library("Bass", LOCAL_LIBRARIES, TYPE_GATE),
                               Library("Vox", LOCAL_LIBRARIES, TYPE_COMP)});
        ASSERT_TRUE(StartEngine(mFolder.filePath("Engine")));
        gSystemBuilder->SetRetryTimeLimit(0);
        {
            // The file manager is made under this lock, as it is destroyed under it in TearDown.
            // The block ends the lock before the wait for links below.
            cSyscallMessagesPollLocker pollLock;
            // The drive's path is given as a function, so it is read when asked for and PlugDrive
            // can change it later. The lambda reaches into the fixture, which therefore has to
            // outlive the manager.
            mServer = std::make_unique<cLibraryFileManager>(
                sLibraryFileLocations{FactoryFile(), UserFile(), [this] { return mDrive; }});
            // The drive comes and goes when the test says.
            ASSERT_TRUE(cAudioDriver::QueueLinkCommand(cLibraryFileManager::kHotplugManagerName,
                                                       cLibraryFileManager::kHotplugPresenceMethod,
                                                       cLibraryFileManager::kName,
                                                       cLibraryFileManager::M_USB_PRESENCE, true, false, false));
        }
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        cDiscovery::Instance()->Connect(FORCE_LOCAL_CONNECTION, "", &mReports, false, ENABLE_LOCAL_OBJECTS);
        // The enquiry's answer arrives by way of mReports, so the test waits for its flag before
        // telling the holder that the enquiry is complete.
        ASSERT_TRUE(WaitUntil([&] { return mReports.mEnquired.load(); }));
        mHolder->InitialEnquiryComplete();
        // The login makes the library client, so mClient can be fetched from the holder after this
        // call and not before.
        mHolder->InitialUserLoginComplete(nullptr, nullptr);
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        mClient = mHolder->libraryManager();
        ASSERT_NE(mClient, nullptr);
        // A client that exists does not have its lists yet. Waiting for the exact counts of the
        // two files above gives each test a known start: 3 local gates, 1 local compressor, 4
        // factory gates.
        ASSERT_TRUE(WaitUntil([this] {
            return Count(LOCAL_LIBRARIES) == 3 && Count(LOCAL_LIBRARIES, TYPE_COMP) == 1 && Count(FACTORY_LIBRARIES) == 4;
        }));
        mUsers = mHolder->GetUserProfileManager();
        ASSERT_NE(mUsers, nullptr);
        // Has no parent and is held by a raw pointer, so TearDown deletes it.
        mDialog = new cUserInterfaceDialog(nTouchScreen::Left, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
        MakeChannels();
    }
    // The order matters. Popups were built on the dialog and go first; the dialog goes before the
    // channels it may have selected; discovery, which was given mReports, and the holder go while
    // the fixture's members still exist; the file manager goes last, just before the engine.
    // GoogleTest runs this even after an ASSERT stopped SetUp halfway.
    void TearDown() override
    {
        mPopups.clear();
        // Null when SetUp stopped before it made the dialog.
        if (mDialog != nullptr)
        {
            mDialog->DestroyDrivers();
            delete mDialog;
        }
        Settle();
        mChannels.clear();
        cDiscovery::DeleteInstance();
        cUIManagerHolder::DeleteInstance();
        Settle();
        {
            cSyscallMessagesPollLocker pollLock;
            mServer.reset();
        }
        cOfflineEngineFixture::TearDown();
    }

    // Delivers what is waiting in this thread's event queue, then carries out pending
    // deleteLater() calls. Tests call it before they check that an object is gone or has survived.
    static void Settle()
    {
        QCoreApplication::processEvents();
        // processEvents() does not carry out deferred deletes posted at this loop level, so they
        // are sent explicitly. It comes second because the slots run by the first call may
        // themselves have called deleteLater().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString FactoryFile() const { return mFolder.filePath("Libraries/Factory/Library.dat"); }
    QString UserFile() const { return mFolder.filePath("Libraries/User/Library.dat"); }

    // Asks the client, not a popup. The two can differ for a moment, since a popup takes in the
    // client's changes later, so tests of the visible list wait on the popup's own count.
    int Count(eLocation location, eType type = TYPE_GATE) const
    {
        QList<sLibraryKey> keys;
        mClient->GetLibraries(keys, location, type);
        return keys.size();
    }
    // Waits until the client has worked through its commands. False means the wait ran out, which
    // is why callers wrap it in ASSERT_TRUE. An idle client does not imply that a popup has
    // already refreshed its list.
    bool Idle() { return WaitUntil([this] { return mClient->GetState() == cLibraryManagerClient::IDLE; }); }

    // Popups stay alive until TearDown, so the pointer and the holders in its list outlast the
    // calling expression. The vector may move its unique_ptrs as it grows, but not the popups.
    // Earlier popups of a test keep following the same dialog.
    cLibraryPopupBackend* Popup(eType type)
    {
        mPopups.push_back(std::make_unique<cLibraryPopupBackend>(*mDialog, nullptr, type));
        return mPopups.back().get();
    }

    // Returns void because the ASSERT macros do a bare return. A failure in here is recorded but
    // ends this helper and not the test that called it.
    void PlugDrive()
    {
        // The path keeps its trailing slash, since the library file's path is appended to it as
        // text. Path and file are in place before the presence message, so the manager finds the
        // file when it hears of the drive.
        mDrive = mFolder.filePath("Drive/");
        WriteFile(mDrive + cFileLocations::USBLibraryFilePath(),
                  {Library("stick", USB_LIBRARIES, TYPE_GATE), Library("Stick", USB_LIBRARIES, TYPE_GATE)});
        // The message carries a single byte with the value 1. The two libraries differ in case
        // alone and still have to count as two.
        ASSERT_TRUE(SendFromNowhere(cLibraryFileManager::kName, cLibraryFileManager::M_USB_PRESENCE, QByteArray(1, 1)));
        ASSERT_TRUE(WaitUntil([this] { return Count(USB_LIBRARIES) == 2; }));
    }

    // One standalone channel of each kind the tables tell apart, on one mixer configuration: mono
    // and stereo groups, a mono aux, a mono FX send, as mix buses in that order.
    void MakeChannels()
    {
        sMixerConfigurationSettings mixer;
        mixer.mNumberOfMonoGroups = 1;
        mixer.mNumberOfStereoGroups = 1;
        mixer.mNumberOfMonoAuxes = 1;
        mixer.mNumberOfMonoFXSends = 1;
        mixer.UpdateCache();
        // The fixture keeps the channel and hands back a plain pointer, valid until TearDown
        // clears mChannels.
        const auto make = [&](cChannel::eChannelType kind, UBYTE number) {
            mChannels.push_back(std::make_unique<cChannel>(kind, number, nullptr, mixer, sInputConfigurationSettings(),
                                                           false, nullptr));
            return mChannels.back().get();
        };
        mInput = make(cChannel::INPUT_CHANNEL, 0);
        mDCA = make(cChannel::DCA_CHANNEL, 0);
        mFXReturn = make(cChannel::FX_RETURN_CHANNEL, 0);
        // Goes through more buses than the four configured and sorts each by the strip type it
        // reports, so the test does not depend on which bus number a kind gets.
        for (UBYTE bus = 0; bus < 8; ++bus)
        {
            cChannel* const mix = make(cChannel::MIX_CHANNEL, bus);
            // Each branch is a member of the same pointer type, so the conditional yields the
            // member itself and the reference can fill it. A bus of another kind falls to mUnused,
            // which keeps the chain complete.
            cChannel*& slot = mix->GetChannelStripType() == MONO_GROUP_CHANNEL     ? mMonoGroup
                              : mix->GetChannelStripType() == STEREO_GROUP_CHANNEL ? mStereoGroup
                              : mix->GetChannelStripType() == MONO_AUX_CHANNEL     ? mAux
                              : mix->GetChannelStripType() == MONO_FX_SEND_CHANNEL ? mFXSend
                                                                                   : mUnused;
            // The first bus of each kind is kept; further ones remain owned by mChannels but
            // unnamed.
            if (slot == nullptr)
            {
                slot = mix;
            }
        }
        ASSERT_NE(mMonoGroup, nullptr);
        ASSERT_NE(mStereoGroup, nullptr);
        ASSERT_NE(mAux, nullptr);
        ASSERT_NE(mFXSend, nullptr);
    }

    cHolderReports mReports;
    // Empty until PlugDrive sets it. Declared before mServer, whose lambda reads it, so it is also
    // destroyed after it.
    QString mDrive;
    std::unique_ptr<cLibraryFileManager> mServer;
    cUIManagerHolder* mHolder = nullptr;
    cLibraryManagerClient* mClient = nullptr;
    cUIUserProfileManager* mUsers = nullptr;
    cUserInterfaceDialog* mDialog = nullptr;
    // Owns the channels; the named pointers below merely point into it and dangle once it is
    // cleared.
    std::vector<std::unique_ptr<cChannel>> mChannels;
    cChannel* mInput = nullptr;
    cChannel* mDCA = nullptr;
    cChannel* mFXReturn = nullptr;
    cChannel* mMonoGroup = nullptr;
    cChannel* mStereoGroup = nullptr;
    cChannel* mAux = nullptr;
    cChannel* mFXSend = nullptr;
    // Takes the buses whose strip type is none of the four sought. No test reads it.
    cChannel* mUnused = nullptr;
    std::vector<std::unique_ptr<cLibraryPopupBackend>> mPopups;
};

// ---------------------------------------------------------------- the tables

TEST_F(cLibraryPopupTest, EveryTypeHasItsTitleNameAndObjectName)
{
    const struct
    {
        // A plain int, so the table can hold 13, one past the last known type, and 0, the one
        // before the first. Both have to come out as "Invalid".
        int mType;
        const char* mTitle;
        const char* mAlias;
    } cases[] = {
        {0, "Unknown Libraries: Invalid", "Invalid"},
        {1, "Gate Libraries", "Gate"},
        {2, "Yorb Compressor Libraries", "Comp"},
        {3, "Parametric EQ Libraries", "PEQ"},
        {4, "NEQ Libraries", "NEQ"},
        {5, "FX Libraries", "FX"},
        {6, "FX Unit PEQ Libraries", "FX PEQ"},
        {7, "Input Channel Libraries", "Input"},
        {8, "Mix Channel Libraries", "Mix"},
        {9, "Preamp Model Libraries", "Preamp Model"},
        {10, "Metering Ballistics Libraries", "Ballistics"},
        {11, "Dynamics Libraries", "Wistro"},
        {12, "RTA Libraries", "RTA"},
        {13, "Unknown Libraries: Invalid", "Invalid"},
    };
    for (const auto& c : cases)
    {
        // The log gathers over the whole test, so what counts is whether making this popup added
        // an error. For type 5 it must not; for 13 it must.
        const int before = mLog.CountErrors("Unsurported library type: " + std::to_string(c.mType));
        cLibraryPopupBackend* const popup = Popup(eType(c.mType));
        EXPECT_EQ(popup->title(), c.mTitle) << c.mType;
        EXPECT_EQ(popup->libraryTypeName(), c.mAlias) << c.mType;
        EXPECT_EQ(popup->objectName(), QString("cLibraryForm - ") + c.mAlias) << c.mType;
        EXPECT_EQ(popup->type(), eType(c.mType));
        const bool known = c.mType >= 1 && c.mType <= 12;
        EXPECT_EQ(mLog.CountErrors("Unsurported library type: " + std::to_string(c.mType)) > before, !known)
            << c.mType;
    }
    // The holder's type is the short alias.
    const cLibraryKeyHolder model(sLibraryKey("M", USB_LIBRARIES, TYPE_PREAMP_MODEL), nullptr);
    EXPECT_EQ(model.libraryType(), "PreModel");
    EXPECT_TRUE(model.usbLibrary());
    EXPECT_FALSE(model.localLibrary());
    EXPECT_FALSE(model.factoryLibrary());
}

TEST_F(cLibraryPopupTest, AChannelIsKeptOnlyWhenLibrariesOfTheTypeApplyToIt)
{
    struct sCase
    {
        eType mType;
        cChannel* mChannel;
        bool mValid;
    };
    const sCase cases[] = {
        {TYPE_GATE, mInput, true},        {TYPE_GATE, mDCA, false},          {TYPE_GATE, nullptr, false},
        {TYPE_INPUT, mInput, true},       {TYPE_INPUT, mMonoGroup, false},   {TYPE_INPUT, nullptr, false},
        {TYPE_PREAMP_MODEL, mInput, true}, {TYPE_PREAMP_MODEL, mAux, false}, {TYPE_MIX, mAux, true},
        {TYPE_MIX, mStereoGroup, true},   {TYPE_MIX, mFXSend, false},        {TYPE_MIX, mInput, false},
        {TYPE_MIX, mDCA, false},          {TYPE_DYNAMICS, mDCA, true},       {TYPE_DYNAMICS, nullptr, false},
        {TYPE_RTA, mFXReturn, true},      {TYPE_RTA, nullptr, false},        {TYPE_FX, mInput, false},
        {INVALID_TYPE, mInput, false},    {TYPE_METERING_BALLISTICS, nullptr, true},
    };
    for (const sCase& c : cases)
    {
        cLibraryPopupBackend* const popup = Popup(c.mType);
        // Attached after the popup exists. Its constructor already takes the screen's channel, and
        // the spy is to count the request below alone.
        QSignalSpy changed(popup, &cLibraryPopupBackend::channelChanged);
        // Some neighbouring rows ask for the same channel, such as mAux for the preamp model and
        // then for the mix. The new popup already had mAux offered when it was made, and it still
        // has to signal once: a repeated selection is announced too.
        mDialog->RequestChannelChange(c.mChannel);
        const std::string what = std::to_string(c.mType) + " on " +
                                 (c.mChannel != nullptr ? std::to_string(c.mChannel->GetChannelStripType()) : "none");
        EXPECT_EQ(changed.count(), 1) << what;
        // An unsuitable channel is dropped, not kept with a mark: a gate popup on mDCA reports
        // null. The signal comes nonetheless, because the page has to learn that its channel is
        // gone.
        EXPECT_EQ(popup->channel(), c.mValid ? c.mChannel : nullptr) << what;
        EXPECT_EQ(popup->channelIsValidForType(), c.mValid || (c.mType == TYPE_METERING_BALLISTICS)) << what;
    }
    // A popup made on a screen takes its selected channel at once.
    mDialog->RequestChannelChange(mInput);
    EXPECT_EQ(Popup(TYPE_GATE)->channel(), mInput);
    // Ballistics never hold a channel; the popup still says the channel changed.
    cLibraryPopupBackend* const ballistics = Popup(TYPE_METERING_BALLISTICS);
    QSignalSpy changed(ballistics, &cLibraryPopupBackend::channelChanged);
    mDialog->RequestChannelChange(mAux);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(ballistics->channel(), nullptr);
    EXPECT_TRUE(ballistics->channelIsValidForType());
    // An FX unit library on a channel is a fault of the page, traced.
    EXPECT_GE(mLog.CountErrors("Unsurported library type: 5"), 1);
}

TEST_F(cLibraryPopupTest, ARecallNeedsThePermissionOfTheTypeAndTheChannelKind)
{
    struct sCase
    {
        eType mType;
        cChannel* mChannel;
        int mPermission;  // -1: none
        bool mTraced;
    };
    // Groups are checked against the input permissions and an aux against the mix ones: a
    // compressor needs INPUT_DYNAMICS on the stereo group but MIX_COMPRESSOR on the aux. An answer
    // of none has two forms. Without a trace it is an ordinary "does not apply"; with one, the
    // type is not handled for a channel. TYPE_FX shows both: quiet with no channel, traced on
    // mInput.
    const sCase cases[] = {
        {TYPE_COMP, mStereoGroup, INPUT_DYNAMICS, false},
        {TYPE_COMP, mAux, MIX_COMPRESSOR, false},
        {TYPE_COMP, mFXReturn, -1, false},
        {TYPE_COMP, mDCA, -1, false},
        {TYPE_GEQ, mMonoGroup, INPUT_FILTERING, false},
        {TYPE_GEQ, mInput, MIX_GEQ, false},
        {TYPE_GEQ, mDCA, MIX_GEQ, false},
        {TYPE_CHANNEL_PEQ, mFXReturn, RACK_FX_PARAMETERS, false},
        {TYPE_CHANNEL_PEQ, mAux, MIX_PEQ, false},
        {TYPE_CHANNEL_PEQ, mDCA, -1, false},
        {TYPE_GATE, mInput, INPUT_DYNAMICS, false},
        {TYPE_GATE, nullptr, -1, false},
        {TYPE_FX_UNIT_PEQ, mAux, RACK_FX_PARAMETERS, false},
        {TYPE_INPUT, mInput, LIBRARY, false},
        {TYPE_MIX, nullptr, -1, false},
        {TYPE_PREAMP_MODEL, mInput, INPUT_PREAMP, false},
        {TYPE_METERING_BALLISTICS, nullptr, LIBRARY, false},
        {TYPE_RTA, nullptr, RTA_SETUP, false},
        {TYPE_RTA, mDCA, RTA_SETUP, false},
        {INVALID_TYPE, mInput, -1, false},
        {TYPE_FX, nullptr, -1, false},
        {TYPE_FX, mInput, -1, true},
        {TYPE_DYNAMICS, mInput, -1, true},
        {eType(13), mInput, -1, true},
    };
    // One popup does for the whole table, because the question carries its own type and channel
    // and does not depend on the popup's.
    cLibraryPopupBackend* const popup = Popup(TYPE_GATE);
    for (const sCase& c : cases)
    {
        const int before = mLog.CountErrors("Unknown Library type");
        const QVariant permission = popup->getRecallPermission(c.mType, c.mChannel);
        const std::string what = std::to_string(c.mType) + " on " +
                                 (c.mChannel != nullptr ? std::to_string(c.mChannel->GetChannelStripType()) : "none");
        // Fatal, so the value below is not read out of a variant that should have held one and
        // does not.
        ASSERT_EQ(permission.isValid(), c.mPermission >= 0) << what;
        if (c.mPermission >= 0)
        {
            EXPECT_EQ(int(permission.value<eUserPermissions>()), c.mPermission) << what;
        }
        EXPECT_EQ(mLog.CountErrors("Unknown Library type") - before, c.mTraced ? 1 : 0) << what;
    }
}

TEST_F(cLibraryPopupTest, EachObjectIsNamedAfterTheBlockOfTheChannelThatHoldsIt)
{
    cLibraryPopupBackend* const input = Popup(TYPE_INPUT);
    mDialog->RequestChannelChange(mInput);
    ASSERT_EQ(input->channel(), mInput);
    // A store names every object (the channel has no preamp: that one stays empty).
    const QList<QString> store = input->GetAllLibraryObjectTargetNamesForStore(false);
    // The names are compared by position. The ninth entry belongs to the preamp and stays as an
    // empty string, so the stereo image and the preamp model keep their places after it.
    const QList<QString> expected = {mInput->GetDigitalAttenuatorName(), mInput->GetHPFAudioObjectName(),
                                     mInput->GetLPFAudioObjectName(),     mInput->GetGateAudioObjectName(),
                                     mInput->GetGateSCFAudioObjectName(), mInput->GetPEQAudioObjectName(),
                                     mInput->GetCompAudioObjectName(),    mInput->GetDelayAudioObjectName(),
                                     QString(),                           mInput->GetStereoImageAudioObjectName(),
                                     mInput->GetPreampModelAudioObjectName()};
    EXPECT_EQ(store, expected);
    EXPECT_EQ(input->GetAllLibraryObjectTargetNamesForStore(true), expected);
    // The flags are, in order, whether this is for a store and whether the preamp is included. The
    // literal name also checks the text itself, where the list above compares the channel's
    // getters with the popup.
    EXPECT_EQ(input->GetLibraryObjectTargetNames(OBJECT_GATE, false, false), QList<QString>{kGate});
    // A recall without the preamp leaves the trim alone, and a mono channel's stereo image.
    const struct
    {
        eObject mObject;
        bool mIncludePreamp;
        QString mName;
    } recalls[] = {
        {OBJECT_TRIM, false, QString()},
        {OBJECT_TRIM, true, mInput->GetDigitalAttenuatorName()},
        {OBJECT_PRE_AMP, true, QString()},
        {OBJECT_STEREO_IMAGE, true, QString()},
        {OBJECT_HPF, false, mInput->GetHPFAudioObjectName()},
    };
    for (const auto& r : recalls)
    {
        // An object to be left alone still yields one entry, an empty name. That differs from the
        // empty list further down, which is the answer for an object the popup cannot handle.
        EXPECT_EQ(input->GetLibraryObjectTargetNames(r.mObject, false, r.mIncludePreamp), QList<QString>{r.mName})
            << r.mObject << " " << r.mIncludePreamp;
    }

    // The units of the stage box and the surface.
    EXPECT_EQ(Popup(TYPE_METERING_BALLISTICS)->GetAllLibraryObjectTargetNamesForStore(false),
              QList<QString>{"Metering Repeater"});
    EXPECT_EQ(Popup(TYPE_RTA)->GetAllLibraryObjectTargetNamesForStore(false),
              (QList<QString>{"RTA Control Manager", "Surface RTA Control"}));
    // No dynamics unit is inserted on the channel: the dynamics object has an empty name.
    cLibraryPopupBackend* const dynamics = Popup(TYPE_DYNAMICS);
    // Made while mInput is still selected, so it has the channel without a new request.
    EXPECT_EQ(dynamics->channel(), mInput);
    // -1 stands for no unit. Zero would not do, as units are numbered from zero.
    EXPECT_EQ(dynamics->GetDynamicsUnitNumber(), -1);
    dynamics->SetInsertPointForDynamicsLibrary(cChannel::INSERT_B);
    EXPECT_EQ(dynamics->GetInsertPoint(), cChannel::INSERT_B);
    EXPECT_EQ(dynamics->GetAllLibraryObjectTargetNamesForStore(false), QList<QString>{QString()});

    // An FX unit has no name here: traced twice, as unhandled and as nameless.
    EXPECT_TRUE(input->GetLibraryObjectTargetNames(OBJECT_FX_UNIT, true, false).isEmpty());
    EXPECT_EQ(mLog.CountErrors("Unhandeled nLibrary::eObject"), 1);
    EXPECT_EQ(mLog.CountErrors("No net object name for library object"), 1);
    // An FX library's one object meets the same unhandled case, so the list is empty and the trace
    // count below rises from 1 to 2.
    EXPECT_TRUE(Popup(TYPE_FX)->GetAllLibraryObjectTargetNamesForStore(false).isEmpty());
    EXPECT_EQ(mLog.CountErrors("Unhandeled nLibrary::eObject"), 2);
}

// ---------------------------------------------------------------- the list

TEST_F(cLibraryPopupTest, TheListShowsFactoryThenLocalThenUSBEachInCaseSensitiveNameOrder)
{
    // Plugged before the popup is made, so the two USB libraries are in its list from the start
    // and no wait is needed.
    PlugDrive();
    cLibraryPopupBackend* const gates = Popup(TYPE_GATE);
    // Location decides first, by its number, and the name second, by character code. "Zeta" comes
    // before "beta" because 'Z' is 90 and 'b' is 98. The nine rows are 4 factory, 3 local and 2
    // USB.
    EXPECT_EQ(Shown(*gates), (QStringList{"Alpha@0", "Shared@0", "Zeta@0", "beta@0", "Bass@1", "Vox@1", "apple@1",
                                          "Stick@2", "stick@2"}));
    EXPECT_EQ(gates->libraries()->count(), 9);
    const cLibraryKeyHolder* const vox = HolderNamed(*gates, "Vox", LOCAL_LIBRARIES);
    ASSERT_NE(vox, nullptr);
    EXPECT_EQ(vox->libraryType(), "Gate");
    EXPECT_TRUE(vox->localLibrary());
    // The compressor popup holds the compressor alone.
    EXPECT_EQ(Shown(*Popup(TYPE_COMP)), QStringList{"Vox@1"});

    // A row without a holder cannot be ordered: traced, and left where it is.
    QStandardItemModel plain;
    plain.appendRow(new QStandardItem("a"));
    plain.appendRow(new QStandardItem("b"));
    cSortedLibraryModel sorted(nullptr);
    sorted.setSortRole(256);
    sorted.setSourceModel(&plain);
    sorted.sort(0);
    EXPECT_GE(mLog.CountErrors("Data Invalid"), 1);
}

TEST_F(cLibraryPopupTest, ARefreshKeepsTheHoldersOfTheLibrariesThatStay)
{
    cLibraryPopupBackend* const gates = Popup(TYPE_GATE);
    QSignalSpy counted(gates->libraries(), &cSortedLibraryModel::rowCountChanged);
    const QList<cLibraryKeyHolder*> before = gates->GetListModel()->toList();
    ASSERT_EQ(before.size(), 7);
    // A QPointer turns null when its object is deleted, which the raw pointers in "before" cannot
    // show. Those serve for comparing addresses.
    std::vector<QPointer<cLibraryKeyHolder>> guarded(before.begin(), before.end());
    // The holder goes with its library, so after the delete this pointer may be compared but not
    // followed.
    cLibraryKeyHolder* const vox = HolderNamed(*gates, "Vox", LOCAL_LIBRARIES);
    gates->deleteLibrary(vox);
    ASSERT_TRUE(WaitUntil([&] { return gates->libraries()->count() == 6; }));
    // A holder dropped through deleteLater() would still look alive here, so pending deletes are
    // carried out before the survivors are checked.
    Settle();
    // The surviving rows must hold the very same objects and not new ones with equal contents; a
    // page that kept a holder across the refresh can go on using it.
    for (size_t i = 0; i < guarded.size(); ++i)
    {
        if (before[int(i)] != vox)
        {
            ASSERT_FALSE(guarded[i].isNull());
            EXPECT_TRUE(gates->GetListModel()->toList().contains(guarded[i].data()));
        }
    }
    EXPECT_GE(counted.count(), 1);
    EXPECT_EQ(Shown(*gates), (QStringList{"Alpha@0", "Shared@0", "Zeta@0", "beta@0", "Bass@1", "apple@1"}));
    // The compressor of that name stays.
    EXPECT_EQ(Count(LOCAL_LIBRARIES, TYPE_COMP), 1);

    // A factory library is never deleted.
    gates->deleteLibrary(HolderNamed(*gates, "Alpha", FACTORY_LIBRARIES));
    EXPECT_EQ(Count(FACTORY_LIBRARIES), 4);
}

TEST_F(cLibraryPopupTest, APopupMadeBeforeALoginFollowsTheLibraryClientTheLoginMakes)
{
    cLibraryPopupBackend* const gates = Popup(TYPE_GATE);
    ASSERT_EQ(gates->libraries()->count(), 7);
    // The connection goes and comes back: the holder's managers go, and the next login makes a new
    // library client, which the popup follows.
    const QPointer<cLibraryManagerClient> old = mClient;
    mHolder->UnloadAll();
    Settle();
    ASSERT_TRUE(old.isNull());
    mHolder->InitialEnquiryComplete();
    mHolder->InitialUserLoginComplete(nullptr, nullptr);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    Settle();
    mClient = mHolder->libraryManager();
    ASSERT_NE(mClient, nullptr);
    // Count() asks through mClient, so this wait works on the new client because mClient was
    // replaced first.
    ASSERT_TRUE(WaitUntil([this] { return Count(LOCAL_LIBRARIES) == 3 && Count(FACTORY_LIBRARIES) == 4; }));
    // The popup hears of the new client's lists queued: its own list, not the client's, is what a
    // user deletes from.
    ASSERT_TRUE(WaitUntil([&] {
        return gates->libraries()->count() == 7 && HolderNamed(*gates, "Vox", LOCAL_LIBRARIES) != nullptr;
    }));
    // A change the new client hears reaches the list.
    gates->deleteLibrary(HolderNamed(*gates, "Vox", LOCAL_LIBRARIES));
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(WaitUntil([&] { return gates->libraries()->count() == 6; }));
    EXPECT_EQ(Shown(*gates), (QStringList{"Alpha@0", "Shared@0", "Zeta@0", "beta@0", "Bass@1", "apple@1"}));
}

TEST_F(cLibraryPopupTest, QMLReadsTheHoldersByTheirRoleThroughTheSortedModel)
{
    cLibraryPopupBackend* const gates = Popup(TYPE_GATE);
    QQmlEngine engine;
    // The context refers to the popup without owning it. The popup belongs to the fixture and so
    // outlives the engine, which is local to this test.
    engine.rootContext()->setContextProperty("backend", gates);
    QQmlComponent component(&engine);
    // The page binds to the proxy itself: its count property, and a delegate that gets its holder
    // through the role qtObject. read() joins the names in row order and puts '!' after a factory
    // library, so one string shows order, names and a property of the holder.
    component.setData("import QtQuick 2.12\n"
                      "Item {\n"
                      "  property var names: []\n"
                      "  property int count: backend.libraries.count\n"
                      "  property string title: backend.title\n"
                      "  Repeater {\n"
                      "    id: rows\n"
                      "    model: backend.libraries\n"
                      "    Item { property var holder: qtObject }\n"
                      "  }\n"
                      "  function read() { var n = []; for (var i = 0; i < rows.count; ++i)\n"
                      "    n.push(rows.itemAt(i).holder.libraryName + (rows.itemAt(i).holder.factoryLibrary ? '!' : ''));\n"
                      "    return n.join(',') }\n"
                      "}\n",
                      QUrl());
    // Declared after the engine and the component, so it is destroyed before them.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << qPrintable(component.errorString());
    EXPECT_EQ(root->property("count").toInt(), 7);
    EXPECT_EQ(root->property("title").toString(), "Gate Libraries");
    QVariant names;
    // A function written in QML takes and returns QVariant as seen from C++, so the return
    // argument has to be declared as one, not as QString.
    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "read", Q_RETURN_ARG(QVariant, names)));
    EXPECT_EQ(names.toString(), "Alpha!,Shared!,Zeta!,beta!,Bass,Vox,apple");
}

// ---------------------------------------------------------------- the commands

TEST_F(cLibraryPopupTest, AStoreCreatesALocalLibraryOrOverwritesTheLocalOneOfThatName)
{
    cLibraryPopupBackend* const gates = Popup(TYPE_GATE);
    mDialog->RequestChannelChange(mInput);
    ASSERT_EQ(gates->channel(), mInput);
    gates->storeNewLibrary("Lead", false);
    ASSERT_TRUE(Idle());
    const sLibraryKey lead("Lead", LOCAL_LIBRARIES, TYPE_GATE);
    // Fatal, because the next line indexes the library's data list, which must then have an entry.
    // A gate library has its gate's data at index 0.
    ASSERT_NE(mClient->GetLibraryData(lead), nullptr);
    EXPECT_FALSE(mClient->GetCopyOfLibraryDataList(lead)[0].isEmpty()) << "the gate's status";
    EXPECT_NE(HolderNamed(*gates, "Lead", LOCAL_LIBRARIES), nullptr);
    EXPECT_TRUE(gates->wouldOverwrite("Lead"));
    // Names are compared with their case, so "lead" would make a second library beside "Lead".
    EXPECT_FALSE(gates->wouldOverwrite("lead"));

    // The same name again overwrites: no second library.
    const int locals = Count(LOCAL_LIBRARIES);
    // Changes the gate's settings between the two stores. Without it both would write the same
    // bytes, and the comparison below could not tell an overwrite from a store that did nothing.
    ASSERT_TRUE(SendFromNowhere(kGate, 0x1009, QByteArray(1, 1)));
    // A copy, so it still holds the first store's bytes after the library is overwritten.
    const QList<QList<UBYTE>> old = mClient->GetCopyOfLibraryDataList(lead);
    gates->storeNewLibrary("Lead", false);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Count(LOCAL_LIBRARIES), locals);
    EXPECT_NE(mClient->GetCopyOfLibraryDataList(lead)[0], old[0]);

    // A factory library's name makes a new local library.
    gates->storeNewLibrary("Shared", false);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Count(LOCAL_LIBRARIES), locals + 1);
    EXPECT_NE(mClient->GetLibraryData(sLibraryKey("Shared", LOCAL_LIBRARIES, TYPE_GATE)), nullptr);
    // Seven at the start plus "Lead" and the local "Shared" make 9. The factory's "Shared" keeps
    // its own row, and the wait makes sure that the list is settled before holders are taken from
    // it.
    ASSERT_TRUE(WaitUntil([&] { return gates->libraries()->count() == 9; }));

    // Overwriting a factory library does nothing; a user library takes the gate's settings.
    gates->overwriteLibrary(HolderNamed(*gates, "Shared", FACTORY_LIBRARIES), false);
    // Read at once, without waiting: the refusal happens in the popup, before a command reaches
    // the client.
    EXPECT_EQ(mClient->GetQueuedCommandCount(), 0);
    const sLibraryKey vox("Vox", LOCAL_LIBRARIES, TYPE_GATE);
    const QList<QList<UBYTE>> written = mClient->GetCopyOfLibraryDataList(vox);
    gates->overwriteLibrary(HolderNamed(*gates, "Vox", LOCAL_LIBRARIES), false);
    ASSERT_TRUE(Idle());
    EXPECT_NE(mClient->GetCopyOfLibraryDataList(vox), written);
}

TEST_F(cLibraryPopupTest, ARecallGivesTheGateBackItsStoredSettings)
{
    cLibraryPopupBackend* const gates = Popup(TYPE_GATE);
    mDialog->RequestChannelChange(mInput);
    gates->storeNewLibrary("Original", false);
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(SendFromNowhere(kGate, 0x1009, QByteArray(1, 1)));
    gates->storeNewLibrary("Changed", false);
    ASSERT_TRUE(Idle());
    const sLibraryKey original("Original", LOCAL_LIBRARIES, TYPE_GATE);
    // Guards the test itself. If the message had not changed the gate, both libraries would hold
    // the same bytes and the final comparison would pass without any recall.
    ASSERT_NE(mClient->GetCopyOfLibraryDataList(sLibraryKey("Changed", LOCAL_LIBRARIES, TYPE_GATE))[0],
              mClient->GetCopyOfLibraryDataList(original)[0]);
    ASSERT_TRUE(WaitUntil([&] { return HolderNamed(*gates, "Original", LOCAL_LIBRARIES) != nullptr; }));

    gates->recallLibrary(HolderNamed(*gates, "Original", LOCAL_LIBRARIES), false);
    ASSERT_TRUE(Idle());
    // The gate's state is read back by storing it once more: after the recall, "After" must hold
    // the same bytes as "Original".
    gates->storeNewLibrary("After", false);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(mClient->GetCopyOfLibraryDataList(sLibraryKey("After", LOCAL_LIBRARIES, TYPE_GATE))[0],
              mClient->GetCopyOfLibraryDataList(original)[0]);

    // A dynamics library where no dynamics unit is inserted recalls nothing.
    cLibraryPopupBackend* const dynamics = Popup(TYPE_DYNAMICS);
    // A holder built by hand on the stack, with no parent to delete it. Its type matches the
    // popup's, so what stops the recall is the missing unit and not the type.
    cLibraryKeyHolder wistro(sLibraryKey("W", LOCAL_LIBRARIES, TYPE_DYNAMICS), nullptr);
    dynamics->recallLibrary(&wistro, false);
    EXPECT_EQ(mClient->GetQueuedCommandCount(), 0);
}

TEST_F(cLibraryPopupTest, NamesThatCannotBeStoredAsTheyAreStoreNothing)
{
    cLibraryPopupBackend* const gates = Popup(TYPE_GATE);
    mDialog->RequestChannelChange(mInput);
    // Each entry breaks a rule of its own: no text, 19 characters where 18 is the limit, path
    // separators, the two directory names, and control characters. Stored as they are, they could
    // damage the line-based library file or read as a path.
    const QString refused[] = {QString(),
                               QString(19, QLatin1Char('x')),
                               "a/b",
                               "..\\up",
                               ".",
                               "..",
                               "two\nlines",
                               QString::fromUtf16(u"nul\0end", 7),
                               "tab\there",
                               QString("del") + QChar(0x7F)};
    const int locals = Count(LOCAL_LIBRARIES);
    for (const QString& name : refused)
    {
        // Each refusal has to leave exactly one trace, so the count is taken anew for every name.
        const int before = int(mLog.Count("Library name refused"));
        gates->storeNewLibrary(name, false);
        EXPECT_EQ(Count(LOCAL_LIBRARIES), locals) << name.toStdString();
        EXPECT_EQ(mClient->GetQueuedCommandCount(), 0) << name.toStdString();
        EXPECT_EQ(int(mLog.Count("Library name refused")), before + 1) << name.toStdString();
    }
    // Eighteen characters, dots and blanks inside are a name.
    for (const QString& name : {QString(18, QLatin1Char('y')), QString("..a"), QString("My Gate 2.0")})
    {
        gates->storeNewLibrary(name, false);
        ASSERT_TRUE(Idle());
        EXPECT_NE(mClient->GetLibraryData(sLibraryKey(name, LOCAL_LIBRARIES, TYPE_GATE)), nullptr)
            << name.toStdString();
    }
    EXPECT_EQ(Count(LOCAL_LIBRARIES), locals + 3);
    // The names went into the library file, and no file appeared beside it.
    ASSERT_TRUE(WaitUntil([&] {
        // The client is idle before the file is written, so the file is read again until the name
        // turns up. The line breaks on both sides make it match a whole line and not a part of
        // one.
        QFile file(UserFile());
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("\nMy Gate 2.0\n");
    }));
    // Once the manager's save has put its temporary file in place.
    const QStringList expected{"Libraries/Factory/Library.dat", "Libraries/User/Library.dat"};
    QStringList files;
    // The walk is repeated because a save in progress may show a further file for a moment. The
    // list is cleared on each try, and it is declared outside so that the last result can be
    // printed on failure.
    EXPECT_TRUE(WaitUntil([&] {
        files.clear();
        QDirIterator walk(mFolder.filePath("Libraries"), QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext())
        {
            files << QDir(mFolder.path()).relativeFilePath(walk.next());
        }
        files.sort();
        return files == expected;
    })) << files.join(", ").toStdString();

    // A popup with no channel for its type has nothing to store.
    cLibraryPopupBackend* const mixes = Popup(TYPE_MIX);
    mixes->storeNewLibrary("Empty", false);
    EXPECT_EQ(mClient->GetLibraryData(sLibraryKey("Empty", LOCAL_LIBRARIES, TYPE_MIX)), nullptr);
    EXPECT_EQ(mLog.CountErrors("Library store refused: the channel holds no object of type 8"), 1);
    // Nor has a dynamics popup whose channel has no dynamics unit inserted.
    cLibraryPopupBackend* const dynamics = Popup(TYPE_DYNAMICS);
    ASSERT_EQ(dynamics->channel(), mInput);
    dynamics->storeNewLibrary("Nothing", false);
    EXPECT_EQ(Count(LOCAL_LIBRARIES, TYPE_DYNAMICS), 0);
}

TEST_F(cLibraryPopupTest, EveryCommandNeedsTheLibraryPermissionAndARecallTheOneItsTypeNames)
{
    cLibraryPopupBackend* const gates = Popup(TYPE_GATE);
    mDialog->RequestChannelChange(mInput);
    cLibraryKeyHolder* const vox = HolderNamed(*gates, "Vox", LOCAL_LIBRARIES);
    ASSERT_NE(vox, nullptr);
    // Copied out of the holder, so the data can be looked up later without relying on the holder
    // still being listed.
    const sLibraryKey voxKey = vox->GetKey();
    const QList<QList<UBYTE>> stored = mClient->GetCopyOfLibraryDataList(voxKey);

    mUsers->SetCurrentUserPermission(LIBRARY, false);
    const int locals = Count(LOCAL_LIBRARIES);
    gates->storeNewLibrary("Refused", false);
    gates->overwriteLibrary(vox, false);
    gates->recallLibrary(vox, false);
    gates->deleteLibrary(vox);
    EXPECT_EQ(mClient->GetQueuedCommandCount(), 0);
    EXPECT_EQ(Count(LOCAL_LIBRARIES), locals);
    EXPECT_EQ(mClient->GetCopyOfLibraryDataList(voxKey), stored);
    // One trace for each of the four commands, which shows that each was refused by the permission
    // and not for some other reason. 32 is the number of LIBRARY here, and 13 further down that of
    // INPUT_DYNAMICS.
    EXPECT_EQ(int(mLog.Count("the current user lacks permission 32")), 4);

    // With it, a gate recall still needs the input dynamics.
    mUsers->SetCurrentUserPermission(LIBRARY, true);
    mUsers->SetCurrentUserPermission(INPUT_DYNAMICS, false);
    // The recall passes the general library permission and stops at the one getRecallPermission
    // names for a gate on an input.
    gates->recallLibrary(vox, false);
    EXPECT_EQ(mClient->GetQueuedCommandCount(), 0);
    EXPECT_EQ(int(mLog.Count("the current user lacks permission 13")), 1);
    mUsers->SetCurrentUserPermission(INPUT_DYNAMICS, true);

    // Where no recall applies (no channel), none happens.
    mDialog->RequestChannelChange(nullptr);
    gates->recallLibrary(vox, false);
    EXPECT_EQ(mClient->GetQueuedCommandCount(), 0);
    EXPECT_EQ(int(mLog.Count("Library recall refused: no recall of type 1")), 1);

    // A library of another type is not this popup's to change.
    cLibraryKeyHolder* const comp = HolderNamed(*Popup(TYPE_COMP), "Vox", LOCAL_LIBRARIES);
    ASSERT_NE(comp, nullptr);
    gates->deleteLibrary(comp);
    // A null holder, as a page with no row selected would pass, is ignored.
    gates->deleteLibrary(nullptr);
    EXPECT_EQ(Count(LOCAL_LIBRARIES, TYPE_COMP), 1);
}

TEST_F(cLibraryPopupTest, TheScreensRTAPopupFollowsItsSelection)
{
    // Its pages are made as the application makes them, once the user profiles are known.
    mDialog->InitialEnquiryComplete();
    mDialog->UserProfileInquiryComplete();
    Settle();
    cLibraryPopupBackend* const rta = mDialog->GetRTALibraryPopupBackend();
    ASSERT_NE(rta, nullptr);
    EXPECT_EQ(rta->title(), "RTA Libraries");
    // The dialog owns this popup as its child, so it is deleted with the dialog and is not entered
    // in mPopups.
    EXPECT_EQ(rta->parent(), mDialog);
    mDialog->RequestChannelChange(mAux);
    EXPECT_EQ(rta->channel(), mAux);
    EXPECT_TRUE(rta->channelIsValidForType());
    // RTA libraries need a channel, unlike the ballistics, so clearing the selection makes the
    // popup invalid.
    mDialog->RequestChannelChange(nullptr);
    EXPECT_FALSE(rta->channelIsValidForType());
}

TEST_F(cLibraryPopupTest, ADynamicsPopupStoresAndRecallsTheUnitInsertedAtItsInsertPoint)
{
    ASSERT_NE(mHolder->GetDynamicsRack(), nullptr);
    cAudioSendReceivePointManager* const patching = mHolder->GetAudioSendReceivePointManager();
    ASSERT_NE(patching, nullptr);
    // Taken from the channel manager because the patching below acts on the holder's own channels.
    // The fixture's mInput is a separate object that stands outside them.
    cChannel* const input = mHolder->GetChannelManager()->GetChannel(eChannelStripType(1), 0);
    ASSERT_NE(input, nullptr);
    // Unit 3 (number 2) on input 1's insert A: its input fed by the insert send, its output the return.
    patching->PerformTasks(
        {patching->CreateTaskSetTargetToHaveSource(cDynamicsUnitClient::kInputTargetType, 2,
                                                   SOURCE_INPUT_INSERT_SEND_1, 0),
         patching->CreateTaskSetTargetToHaveSource(TARGET_INPUT_INSERT_A_RETURN, 0,
                                                   cDynamicsUnitClient::kOutputSourceType, 2)});
    Settle();
    cLibraryPopupBackend* const dynamics = Popup(TYPE_DYNAMICS);
    mDialog->RequestChannelChange(input);
    ASSERT_EQ(dynamics->channel(), input);
    EXPECT_EQ(dynamics->GetDynamicsUnitNumber(), 2);
    // Number 2 becomes "03" in the name, as numbers start at zero and names at one. The popup has
    // not been told an insert point yet, so this also shows that it starts at insert A.
    EXPECT_EQ(dynamics->GetAllLibraryObjectTargetNamesForStore(false), QList<QString>{"Dynamics Unit 03"});
    // Nothing sits at insert B; back at A the unit is found again.
    dynamics->SetInsertPointForDynamicsLibrary(cChannel::INSERT_B);
    EXPECT_EQ(dynamics->GetDynamicsUnitNumber(), -1);
    dynamics->SetInsertPointForDynamicsLibrary(cChannel::INSERT_A);
    EXPECT_EQ(dynamics->GetDynamicsUnitNumber(), 2);

    // The unit's settings are stored from the engine's unit and recalled into it.
    dynamics->storeNewLibrary("Rack Comp", false);
    ASSERT_TRUE(Idle());
    const sLibraryKey key("Rack Comp", LOCAL_LIBRARIES, TYPE_DYNAMICS);
    ASSERT_NE(mClient->GetLibraryData(key), nullptr);
    EXPECT_FALSE(mClient->GetCopyOfLibraryDataList(key)[0].isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return HolderNamed(*dynamics, "Rack Comp", LOCAL_LIBRARIES) != nullptr; }));
    // Counted after the store and before the recall, so that what the store may have logged does
    // not weigh on the checks below.
    const size_t unanswered = mLog.Count("taken as refused") + mLog.Count("not found");
    const size_t refused = mLog.Count("Library recall refused");
    dynamics->recallLibrary(HolderNamed(*dynamics, "Rack Comp", LOCAL_LIBRARIES), false);
    // The recall goes to the unit: a command for the library client, not a refusal.
    EXPECT_EQ(mClient->GetQueuedCommandCount(), 1);
    ASSERT_TRUE(Idle());
    // An idle client does not show that the engine took the recall, since a command that fails
    // also ends. The unchanged counts do.
    EXPECT_EQ(mLog.Count("taken as refused") + mLog.Count("not found"), unanswered);
    EXPECT_EQ(mLog.Count("Library recall refused"), refused);
}

TEST_F(cLibraryPopupTest, AStereoInputsPreampSettingsGoIntoBothPreampsOnlyWhenTheFirstHasOne)
{
    cChannelManager* const channels = mHolder->GetChannelManager();
    sInputConfigurationSettings inputs;
    // Makes the first input stereo. The channels are fetched after the new configuration has been
    // applied, and the right leg is reached as the pair of the left.
    inputs.mIsStereo[0] = true;
    channels->NewInputConfiguration(channels->GetMixerConfiguration(), inputs);
    Settle();
    cChannel* const left = channels->GetChannel(eChannelStripType(1), 0);
    ASSERT_NE(left, nullptr);
    cChannel* const right = left->GetPairedChannel();
    ASSERT_NE(right, nullptr);
    cAudioSendReceivePointManager* const patching = mHolder->GetAudioSendReceivePointManager();
    cPreampSocket first("Preamp A");
    cPreampSocket second("Preamp B");
    // The sockets claim the local inputs 6 and 7, so that a send point of each can be given to the
    // channel as its left and right source.
    first.ClaimChildSource(SOURCE_LOCAL_INPUT, 6, patching, false);
    second.ClaimChildSource(SOURCE_LOCAL_INPUT, 7, patching, false);
    left->SetInputSource(patching->GetSendPoint(SOURCE_LOCAL_INPUT, 6), patching->GetSendPoint(SOURCE_LOCAL_INPUT, 7));
    Settle();
    // Each leg takes one of the sockets.
    auto* const own = qobject_cast<cPreampSocket*>(left->GetPreampSocket());
    auto* const partner = qobject_cast<cPreampSocket*>(right->GetPreampSocket());
    ASSERT_NE(own, nullptr);
    ASSERT_NE(partner, nullptr);
    ASSERT_NE(own, partner);
    // Sockets start without a preamp, so both are switched on.
    own->SetHasPreamp(true);
    partner->SetHasPreamp(true);

    cLibraryPopupBackend* const input = Popup(TYPE_INPUT);
    mDialog->RequestChannelChange(left);
    ASSERT_EQ(input->channel(), left);
    // The channel's own preamp comes first and the partner's second. Other objects of the table
    // above give one name; this is the case where one stored object goes to two targets.
    EXPECT_EQ(input->GetLibraryObjectTargetNames(OBJECT_PRE_AMP, false, true),
              (QList<QString>{own->PreampName(), partner->PreampName()}));
    // Without the flag the result is one empty name, not two, so the recall passes over the preamp
    // of both legs.
    EXPECT_EQ(input->GetLibraryObjectTargetNames(OBJECT_PRE_AMP, false, false), QList<QString>{QString()});
    // A store reads the channel's own preamp, with or without the flag; a recall the stereo image.
    EXPECT_EQ(input->GetLibraryObjectTargetNames(OBJECT_PRE_AMP, true, false), QList<QString>{own->PreampName()});
    EXPECT_EQ(input->GetLibraryObjectTargetNames(OBJECT_STEREO_IMAGE, false, false),
              QList<QString>{left->GetStereoImageAudioObjectName()});
    // Without a preamp on the first leg neither is recalled.
    own->SetHasPreamp(false);
    // The partner still has its preamp at this point. The first leg decides for both, so the
    // answer falls back to a single empty name.
    EXPECT_EQ(input->GetLibraryObjectTargetNames(OBJECT_PRE_AMP, false, true), QList<QString>{QString()});
    EXPECT_EQ(mLog.CountErrors("Multiple net object names for library object"), 0);
    // The channel lets go of the send points before the sockets release them. Both sockets are
    // locals that die before TearDown runs, while the channel and the patching model live on, so
    // nothing may still refer to them.
    left->SetInputSource(nullptr, nullptr);
    Settle();
    first.ReleaseAllSendPoints();
    second.ReleaseAllSendPoints();
}

#include "LibraryPopupBackendTest.moc"
