// The surface's IP-controller holder with its 56 real managers on a real
// registry and syscall thread, over a storage file in a temporary folder: the
// managers' names, types and sizes, where their blocks lie and that they are
// found again, the holder's statuses and unit requests, inhibit, recall
// filters and configuration changes reaching the managers.
#include "Common/Misc/Settings.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "JVNet/QT/UnitFinderInterface.h"
#include "Surface/Core/SurfaceStorageLayout.h"
#include "Surface/SoftControls/IPCtlrSurfaceManager.h"
#include "Surface/SoftControls/IPCtlrSurfaceManagerHolder.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/MarkerSettle.h"
#include "tests/Support/NoUnitFinder.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Runs the holder and its managers against a live syscall thread, with cWatcher as the object that
// sends requests and collects what comes back. The fixture builds the storage and then the holder
// on it; calling MakeHolder again on the same file plays the part of a restart. Tests reach the
// holder in two ways: Send posts a message and waits until it has been handled, while Locked calls
// the holder directly under the message poll lock. Replies and reports end up in the watcher's
// list, where Watched picks them out by method and Forget empties it between steps.
constexpr UWORD kMarkerMethod = 0x1FFF;

class cWatcher : public cNetObject
{
public:
    cWatcher() : cNetObject("Test IP Ctlr Holder Watcher", 1) {}
    // Unregistering here, while the object is still a complete cWatcher, takes it out of the
    // registry before its list of messages is destroyed.
    ~cWatcher() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Methods below PARAMETER_BASE go to the base class, which handles the ordinary object
        // requests. The two reply methods are the exception and are kept, because the tests
        // compare them.
        if (message.mMethod < PARAMETER_BASE && message.mMethod != M_REPLY_OK && message.mMethod != M_REPLY_FAIL)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        mReceived.push_back(message);
    }
    std::vector<cJVNetMessage> mReceived;
};

QByteArray Data(const cJVNetMessage& message)
{
    // The length is passed explicitly, so zero bytes inside the data are kept.
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

QByteArray Text(const char* text)
{
    // Counts the closing zero as data, as the holder's messages carry it: "gpio-1" becomes 7
    // bytes, and an empty text becomes one zero byte instead of no data.
    return QByteArray(text, int(strlen(text) + 1));
}

// The holder with its helpers in view.
class cExposedHolder : public cIPCtlrSurfaceManagerHolder
{
public:
    using cIPCtlrSurfaceManagerHolder::cIPCtlrSurfaceManagerHolder;
    using cIPCtlrSurfaceManagerHolder::GetAssignmentHelpers;
};

class cIPCtlrSurfaceManagerHolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Sends Qt's standard paths to test locations, away from the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        // The recorder and the unit finder are installed before the thread, watcher and holder
        // exist, so that errors raised while those are made are recorded too.
        cEventLoggerInterface::SetInstance(&mErrors);
        cUnitFinderInterface::SetInstance(&mFinder);
        mTable = InitialiseSyscallWithConnectionTable();
        ASSERT_NE(mTable, nullptr);
        // The starting value matters to the last test, which changes it to 8 and looks for the new
        // number in the helpers.
        mMixer.mNumberOfMonoAuxes = 4;
        mMixer.UpdateCache();
        {
            // The inner block ends the lock before the thread is started and before MakeHolder
            // takes a lock of its own.
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mWatcher = std::make_unique<cWatcher>();
        }
        mSyscallThread->StartSyscall();
        ASSERT_TRUE(mFolder.isValid());
        MakeHolder();
    }
    void TearDown() override
    {
        // The thread is stopped first, so no message is being delivered while the holder and the
        // watcher are destroyed.
        mSyscallThread->QuitSyscallAndWait();
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] {
            mHolder.reset();
            mWatcher.reset();
        });
        // The storage goes after the holder, which was built on a reference to it.
        mStorage.reset();
        cUnitFinderInterface::SetInstance(nullptr);
        cEventLoggerInterface::SetInstance(nullptr);
    }
    // A first block as an earlier object would take it, then the holder's.
    void MakeHolder()
    {
        cSyscallMessagesPollLocker pollLock;
        // The old holder is dropped before its storage, and the old storage before the new one is
        // made on the same path, so two managers do not have the file open together. On the first
        // call both resets do nothing.
        mHolder.reset();
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"),
                                                                nSmallFiles::kSurfaceStorageSize, false, true);
        // Moves the holder's first block away from the start of the file, so its offsets are not
        // tested only from zero.
        mStorage->AllocateBBSRAM(8);
        // Read after the 8-byte block is taken, so that block is not counted as the holder's.
        const qint64 start = mStorage->OffsetOf(mStorage->GetNextFreeAddress());
        // The settings and filters passed here are fixture members. The last test edits mMixer in
        // place and expects this holder to pick the change up.
        mHolder = std::make_unique<cExposedHolder>(cIPCtlrManagerHolderBase::kName, "", *mStorage, mRecall, mUpdate,
                                                   TRELON_FULL, "", mMixer, mInput);
        // The end is rounded up to the layout's alignment before the start is subtracted, so
        // padding after the last block counts towards the holder's size.
        mHolderBytes = nSurfaceStorage::Aligned(mStorage->OffsetOf(mStorage->GetNextFreeAddress())) - start;
    }

    template <typename tRead>
    auto Locked(tRead read)
    {
        // Held until the callable has returned. The plain auto return type hands the result back
        // by value.
        cSyscallMessagesPollLocker pollLock;
        return read(*mHolder);
    }
    void Send(UWORD method, const QByteArray& data)
    {
        cJVNetMessage message;
        // The length travels as a UWORD, so a request must stay below 65536 bytes.
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        message.mConnectionId = kLocalConnection;
        // The lock is needed only to read the handle and is released again before the message is
        // sent.
        message.mDestination = Locked([](cIPCtlrManagerHolderBase& h) { return h.GetHandle(); });
        message.mSource = mWatcher->GetHandle();
        message.mMethod = method;
        SyscallSendMessage(message);
        // Waits for the request to be handled, so a test may look at the replies or at the
        // managers as soon as Send returns.
        Settle();
    }
    void Settle() { SettleByMarkers(*mWatcher, kMarkerMethod); }
    std::vector<QByteArray> Watched(UWORD method)
    {
        std::vector<QByteArray> found;
        for (const cJVNetMessage& message : WatchedOn(*mWatcher, method))
        {
            found.push_back(Data(message));
        }
        return found;
    }
    void Forget()
    {
        cSyscallMessagesPollLocker pollLock;
        mWatcher->mReceived.clear();
    }
    void Watch(UWORD method)
    {
        // The method is given twice: once as the report to follow and once as the number it
        // arrives under, so Watched can be asked for the same number.
        Locked([&](cIPCtlrManagerHolderBase& h) {
            return h.AddObjectToInformList(kLocalConnection, mWatcher->GetHandle(), method, method, 0, 0, false);
        });
    }
    void Tick()
    {
        Locked([](cIPCtlrManagerHolderBase& h) {
            // Calls the tick directly instead of waiting for a timer, which lets a test decide
            // exactly how many ticks take place.
            h.ActionTick();
            return 0;
        });
        Settle();
    }

    cErrorRecorder mErrors;
    cNoUnitFinder mFinder;
    cNetworkConnection* mTable = nullptr;
    sMixerConfigurationSettings mMixer;
    sInputConfigurationSettings mInput;
    cSurfaceSceneSafesOrRecallFilter mRecall;
    cSurfaceSceneSafesOrRecallFilter mUpdate;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cWatcher> mWatcher;
    // Declared before the storage and the holder, so the folder is removed after both are gone.
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cExposedHolder> mHolder;
    qint64 mHolderBytes = 0;
};

TEST_F(cIPCtlrSurfaceManagerHolderTest, MakesThe56ManagersInSlotOrderWithTheirNamesTypesAndSizes)
{
    const struct
    {
        UBYTE mType;
        const char* mFirst;
        const char* mLast;
        UBYTE mCount;
        UWORD mParameters;
    } kKinds[] = {
        {CY6_CONTROLLER, "Surface CY6 Manager 01", "Surface CY6 Manager 16", 16, 397},
        {CY8_CONTROLLER, "Surface CY8 Manager 01", "Surface CY8 Manager 16", 16, 405},
        {CY1_CONTROLLER, "Surface CY1 Manager 01", "Surface CY1 Manager 16", 16, 21},
        {GPIO_UNIT, "Surface CY GPIO Manager 01", "Surface CY GPIO Manager 08", 8, 37},
    };
    Locked([&](cIPCtlrManagerHolderBase& holder) {
        // One parameter for each of the 16 + 16 + 16 + 8 = 56 managers, and one more.
        EXPECT_EQ(holder.GetNumberOfParameters(), 57);
        for (const auto& kind : kKinds)
        {
            for (UBYTE index = 0; index < kind.mCount; ++index)
            {
                const cIPCtlrManagerBase* manager = holder.GetIPCtlrManager(kind.mType, index);
                if (manager == nullptr)
                {
                    // The fatal gtest assertions need a function that returns nothing, and this
                    // lambda returns a value. So the failure is added by hand and the lambda left
                    // before the null pointer is used.
                    ADD_FAILURE() << "no manager " << int(kind.mType) << " " << int(index);
                    return 0;
                }
                EXPECT_EQ(manager->GetManagerType(), kind.mType);
                EXPECT_EQ(manager->GetManagerIndex(), index);
                EXPECT_EQ(manager->GetNumberOfParameters(), kind.mParameters) << manager->GetName();
                EXPECT_TRUE(manager->GetInhibitConnection()) << manager->GetName();
                EXPECT_TRUE(manager->IsRegistered()) << manager->GetName();
            }
            EXPECT_STREQ(holder.GetIPCtlrManager(kind.mType, 0)->GetName(), kind.mFirst);
            EXPECT_STREQ(holder.GetIPCtlrManager(kind.mType, UBYTE(kind.mCount - 1))->GetName(), kind.mLast);
            // Index kind.mCount is the first one past the end. It must give null and also records
            // an error, which is counted after the lambda.
            EXPECT_EQ(holder.GetIPCtlrManager(kind.mType, kind.mCount), nullptr);
        }
        EXPECT_EQ(holder.GetIPCtlrManager(4, 0), nullptr);
        // The controllers are the surface's, with its display prefix and metering repeater.
        const auto* cy8 = dynamic_cast<const cIPCtlrSurfaceManager*>(holder.GetIPCtlrManager(CY8_CONTROLLER, 1));
        EXPECT_NE(cy8, nullptr);
        // The null test is repeated because the expectation above does not stop the test. Index 1
        // is shown as "02": indexes count from 0, the names from 1.
        EXPECT_STREQ(cy8 != nullptr ? cy8->GetMeteringRepeaterName() : "", "Metering Repeater");
        EXPECT_STREQ(cy8 != nullptr ? cy8->GetDisplayPrefix() : "", "Surface CY8 - 02");
        EXPECT_NE(dynamic_cast<const cGPIOUnitManager*>(holder.GetIPCtlrManager(GPIO_UNIT, 7)), nullptr);
        return 0;
    });
    // One error from the past-the-end lookup of each of the four kinds; type 4 adds the single
    // unknown-type error instead.
    EXPECT_EQ(mErrors.Count("Index out of range"), 4);
    EXPECT_EQ(mErrors.Count("Unknown IP Type"), 1);
}

TEST_F(cIPCtlrSurfaceManagerHolderTest, TakesTheBlocksTheLayoutGivesItAndFindsEveryManagersAgainAfterARestart)
{
    EXPECT_EQ(mHolderBytes, nSurfaceStorage::kIPCtlrManagerHolderBlocks);
    // Last in the layout, so that no earlier object's blocks move, and the whole surface fits its file.
    EXPECT_STREQ(std::end(nSurfaceStorage::kLayout)[-1].mName, cIPCtlrManagerHolderBase::kName);
    EXPECT_LE(nSurfaceStorage::UsedAfter(nSurfaceStorage::INITIAL_ENQUIRY, true), nSmallFiles::kSurfaceStorageSize);

    const struct
    {
        // Slots at the ends of the kinds are chosen, where a wrong block size or start would make
        // one manager's name overlap its neighbour's.
        UBYTE mType;
        UBYTE mIndex;
        const char* mName;
    } kNames[] = {{0, 0, "cy6-first"}, {1, 15, "cy8-last"}, {2, 15, "cy1-last"}, {3, 0, "gpio-1"}, {3, 7, "gpio-8"}};
    for (const auto& name : kNames)
    {
        // The request is the type, the index and then the text with its closing zero.
        Send(cIPCtlrManagerHolderBase::M_SET_TARGET_HOST_NAME, Bytes({name.mType, name.mIndex}) + Text(name.mName));
    }
    // Storage and holder are both made anew on the same file, so the names read next come from
    // what was stored and not from the old objects.
    MakeHolder();
    Locked([&](cIPCtlrManagerHolderBase& holder) {
        for (const auto& name : kNames)
        {
            EXPECT_EQ(holder.GetTargetHostName(name.mType, name.mIndex), name.mName);
        }
        // The slot just before "cy8-last" was not set and must still be empty, which shows that
        // the write stayed inside its own block.
        EXPECT_EQ(holder.GetTargetHostName(1, 14), "");
        return 0;
    });
}

TEST_F(cIPCtlrSurfaceManagerHolderTest, AChangedManagerIsReportedOnItsSlotsParameterOnceAtTheNextTick)
{
    // A slot is the type times 16 plus the index: 0 * 16 + 3 = 3, 2 * 16 + 3 = 35 and 3 * 16 + 3 =
    // 51, the three managers changed below.
    for (UWORD slot : {3, 35, 51})
    {
        Watch(UWORD(PARAMETER_BASE + slot));
    }
    // Lets reports still pending from the start go out, and the next line discards them, so that
    // only the changes made below are compared.
    Tick();
    Forget();
    Locked([](cIPCtlrManagerHolderBase& holder) {
        holder.GetIPCtlrManager(CY6_CONTROLLER, 3)->SetAndInformIPConnectionState(IP_CONNECTING);
        holder.GetIPCtlrManager(CY1_CONTROLLER, 3)->SetAndInformErrorState(true);
        holder.GetIPCtlrManager(GPIO_UNIT, 3)->SetAndInformUnitName("Stage Left");
        return 0;
    });
    // Two ticks against one expected message per slot: a report repeated on the second tick would
    // make the lists differ.
    Tick();
    Tick();
    // The first byte is the connection state and the second the error flag. The name starts at the
    // fourth byte, so an unnamed unit ends with the single zero of an empty text.
    EXPECT_EQ(Watched(PARAMETER_BASE + 3), std::vector<QByteArray>({Bytes({1, 0, 0, 0})}));
    EXPECT_EQ(Watched(PARAMETER_BASE + 35), std::vector<QByteArray>({Bytes({0, 1, 0, 0})}));
    EXPECT_EQ(Watched(PARAMETER_BASE + 51), std::vector<QByteArray>({Bytes({0, 0, 0}) + Text("Stage Left")}));

    // A new subscriber is told the record of its slot, or the inhibit flag.
    Forget();
    Locked([&](cIPCtlrManagerHolderBase& holder) {
        // The answers are requested under 0x1100 and 0x1101, numbers of their own, so they cannot
        // be mixed up with reports on the parameter itself.
        holder.UpdateNewObject(kLocalConnection, mWatcher->GetHandle(), 0x1100, PARAMETER_BASE + 51);
        holder.UpdateNewObject(kLocalConnection, mWatcher->GetHandle(), 0x1101, cIPCtlrManagerHolderBase::M_INHIBIT_CONNECTIONS);
        return 0;
    });
    Settle();
    EXPECT_EQ(Watched(0x1100), std::vector<QByteArray>({Bytes({0, 0, 0}) + Text("Stage Left")}));
    EXPECT_EQ(Watched(0x1101), std::vector<QByteArray>({Bytes({1})}));
}

TEST_F(cIPCtlrSurfaceManagerHolderTest, UnitRequestsReachTheNamedManagerAndAMissingUnitIsRefused)
{
    // Set requests: the unit name is cut to 16 characters; the network settings are taken whole.
    Send(cIPCtlrManagerHolderBase::M_SET_UNIT_NAME, Bytes({1, 2}) + Text("A Twenty Char Name!!"));
    // 14 bytes. Bytes two to five, most significant first, are the 0xC0A80105 checked as the
    // address at the end of this test.
    const QByteArray network = QByteArray::fromHex("01c0a80105ffffff00c0a8010100");
    Send(cIPCtlrManagerHolderBase::M_SET_NETWORK_SETTINGS, Bytes({2, 4}) + network);
    Forget();

    const struct
    {
        UWORD mMethod;
        QByteArray mRequest;
        UWORD mAnswer;
        QByteArray mData;
        // Text the error log must contain, or null for a request that succeeds, in which case the
        // log is not looked at.
        const char* mTrace;
    } kCases[] = {
        {cIPCtlrManagerHolderBase::M_GET_UNIT_NAME, Bytes({1, 2}), M_REPLY_OK, Text("A Twenty Char Na"), nullptr},
        {cIPCtlrManagerHolderBase::M_GET_NETWORK_SETTINGS, Bytes({2, 4}), M_REPLY_OK, network, nullptr},
        {cIPCtlrManagerHolderBase::M_GET_TARGET_HOST_NAME, Bytes({3, 7}), M_REPLY_OK, Text(""), nullptr},
        {cIPCtlrManagerHolderBase::M_GET_UNIT_NAME, Bytes({1, 16}), M_REPLY_FAIL, QByteArray(), "Index out of range"},
        {cIPCtlrManagerHolderBase::M_GET_NETWORK_SETTINGS, Bytes({4, 0}), M_REPLY_FAIL, QByteArray(), "Unknown IP Type"},
        {cIPCtlrManagerHolderBase::M_GET_UNIT_NAME, Bytes({1}), M_REPLY_FAIL, QByteArray(), "2 expected"},
    };
    for (const auto& request : kCases)
    {
        Forget();
        // The result is thrown away: the call empties the recorder, so a trace found afterwards
        // belongs to this request.
        mErrors.Take();
        Send(request.mMethod, request.mRequest);
        // Compares the whole list, so exactly one reply is accepted. A refusal must come with no
        // data at all.
        EXPECT_EQ(Watched(request.mAnswer), std::vector<QByteArray>({request.mData})) << request.mMethod;
        if (request.mTrace != nullptr)
        {
            EXPECT_TRUE(Contains(mErrors.Take(), request.mTrace)) << request.mTrace;
        }
    }
    // Without a unit a host-name request goes unanswered, and a short network setting changes nothing.
    Forget();
    Send(cIPCtlrManagerHolderBase::M_GET_TARGET_HOST_NAME, Bytes({1, 16}));
    // Cutting the last byte leaves 13, and with the type and index in front the message has the 15
    // bytes named in the trace; a complete one has 16.
    Send(cIPCtlrManagerHolderBase::M_SET_NETWORK_SETTINGS, Bytes({2, 4}) + network.left(13));
    EXPECT_TRUE(Watched(M_REPLY_OK).empty() && Watched(M_REPLY_FAIL).empty());
    EXPECT_TRUE(Contains(mErrors.Take(), "network settings of 15 bytes"));
    Locked([&](cIPCtlrManagerHolderBase& holder) {
        // Still the address from the complete request at the start, so the short one was not
        // applied in part.
        EXPECT_EQ(holder.GetIPCtlrManager(2, 4)->GetNetworkSettings().mAddress, 0xC0A80105u);
        return 0;
    });
}

TEST_F(cIPCtlrSurfaceManagerHolderTest, InhibitRecallFiltersAndConfigurationChangesReachEveryManager)
{
    // Walks every manager under one lock and stops at the first that fails the test. The pointers
    // need no null check, since the index stays below the count the holder gives for the type.
    const auto all = [&](const std::function<bool(const cIPCtlrManagerBase&)>& test) {
        return Locked([&](cIPCtlrManagerHolderBase& holder) {
            for (UBYTE type = 0; type < NUMBER_OF_MANAGER_TYPES; ++type)
            {
                for (UBYTE index = 0; index < cIPCtlrManagerHolderBase::GetNumberOfManagers(type); ++index)
                {
                    if (!test(*holder.GetIPCtlrManager(type, index)))
                    {
                        return false;
                    }
                }
            }
            return true;
        });
    };
    // Managers start inhibited, so the flag is cleared first. Setting it first would pass even if
    // the message reached nobody.
    Send(cIPCtlrManagerHolderBase::M_INHIBIT_CONNECTIONS, Bytes({0}));
    EXPECT_TRUE(all([](const cIPCtlrManagerBase& m) { return !m.GetInhibitConnection(); }));
    Send(cIPCtlrManagerHolderBase::M_INHIBIT_CONNECTIONS, Bytes({1}));
    EXPECT_TRUE(all([](const cIPCtlrManagerBase& m) { return m.GetInhibitConnection(); }));

    // From another thread, as the application switches every manager to a mirror and back.
    mHolder->SetLocalDeviceLinking(false);
    EXPECT_TRUE(all([](const cIPCtlrManagerBase& m) { return !m.GetLocalDeviceLinking(); }));
    mHolder->SetLocalDeviceLinking(true);
    EXPECT_TRUE(all([](const cIPCtlrManagerBase& m) { return m.GetLocalDeviceLinking(); }));

    // One flag per controller in slot order.
    sIPControllersSceneSafeRecallFilter filter;
    // The named values are the first slots of their kinds: 16 + 2 = 18 and 32 + 15 = 47, the two
    // slots expected to be filtered below.
    filter.mFlags[sIPControllersSceneSafeRecallFilter::CY8 + 2] = true;
    filter.mFlags[sIPControllersSceneSafeRecallFilter::CY1 + 15] = true;
    Locked([&](cIPCtlrManagerHolderBase& holder) {
        holder.SetRecallFilter(filter);
        for (UBYTE slot = 0; slot < cIPCtlrManagerHolderBase::kNumberOfIPControllers; ++slot)
        {
            const bool expected = slot == 18 || slot == 47;
            // Turns the slot back into type and index: 18 gives type 1, index 2, and 47 gives type
            // 2, index 15. The other slots must stay unfiltered, so a flag shifted by one place
            // fails twice.
            EXPECT_EQ(holder.GetController(UBYTE(slot / 16), UBYTE(slot % 16))->IsRecallFiltered(), expected)
                << int(slot);
        }
        return 0;
    });

    // The helpers take the surface's new configuration; which controls a controller remakes for it
    // is the controller's own business, tested with it.
    mMixer.mNumberOfMonoAuxes = 8;
    // The cached values are brought up to date before the holder is told, because it reads this
    // same object when the change is announced.
    mMixer.UpdateCache();
    Locked([&](cIPCtlrManagerHolderBase& holder) {
        holder.MixerConfigurationChanging();
        return 0;
    });
    // Locked is not used here because GetAssignmentHelpers is called on the exposed holder itself.
    // The lock lasts to the end of the test body and is gone before TearDown runs.
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(mHolder->GetAssignmentHelpers()->GetMixerConfiguration().mNumberOfMonoAuxes, 8);
    // Every manager hears of short FX changes through the shared helpers.
    EXPECT_EQ(mHolder->GetAssignmentHelpers()->GetNumberOfListeners(), 56u);
}
} // namespace

int main(int argc, char** argv)
{
    // Made before any test runs and kept until all have finished, since Qt's event handling relies
    // on an application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
