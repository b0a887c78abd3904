// The socket manager as the UI manager holder builds it: its 970 sockets in
// their fixed rows, the thirteen views checked by Qt's model tester, the I/O
// ports sized as the option-card manager sizes them, the virtual sound-check
// record sends, and the port-B input socket types from the real socket-type
// clients fed by socket-type objects named as the surface's.
#include "Common/PortBSocketType.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/PortBSocketTypeClientManager.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/SocketView.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Fixture for the tests here. It builds the whole UI manager holder rather than a bare socket
// manager, so the sockets under test are linked to the option cards, the patching and the
// socket-type clients that feed them. Tests that need an empty manager make their own local one
// beside it.
class cSocketManagerTest : public cRegistryWithBuilderFixture
{
protected:
    // The steps depend on each other: the application object comes before any other Qt object, and
    // the surface's socket-type objects and the mapper stand ready before the holder is created.
    // The links are then pumped until quiet, and the trace is emptied so that a test sees just the
    // errors it causes itself.
    void SetUp() override
    {
        EnsureQtApplication("SocketManagerTest");
        cRegistryWithBuilderFixture::SetUp();
        char name[64];
        for (int port = 1; port <= 2; ++port)
        {
            // The names come from the client manager's own format, with ports counted from 1. The
            // vector counts from 0, so mSurfaceTypes[1] is the object for port 2.
            std::snprintf(name, sizeof(name), cPortBSocketTypeClientManager::kSurfaceNameFormat, port);
            mSurfaceTypes.push_back(std::make_unique<cPortBSocketType>(name));
        }
        // The patching model links to the engine's mapper at once: a stand-in answers it.
        mMapper = MakeRecorder(cAudioSendReceivePointManager::kMapperName, 0x100);
        mMapper->mPassToBase = true;
        {
            // The poll lock covers just the creation; its scope closes before the login, which
            // runs without it.
            cSyscallMessagesPollLocker pollLock;
            cUIManagerHolder::CreateInstance();
        }
        // The login makes the sockets, after the option cards and the patching they follow.
        nHolderPhases::LogIn();
        mSockets = cUIManagerHolder::Instance()->GetSocketManager();
        ASSERT_NE(mSockets, nullptr);
        MakeLinks();
        mErrors.Take();
    }
    // Undoes SetUp from the top down. The holder goes first, under the poll lock as when it was
    // made, then the surface objects, and the mapper stays until the last messages have been
    // delivered. mSockets belongs to the holder and dangles from the first step on.
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            cUIManagerHolder::DeleteInstance();
        }
        mSurfaceTypes.clear();
        // Objects given to deleteLater are normally freed by a running event loop, and none runs
        // here. Sending the DeferredDelete events by hand frees them before the fixture below is
        // taken down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DeliverAll();
        mMapper.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Delivers messages until the system builder is neither busy nor holding anything queued. The
    // bound of 100000 rounds lets a builder that never settles end in failed expectations instead
    // of a hang. One more delivery and a pass over Qt's events then carry the results through
    // queued signals.
    static void MakeLinks()
    {
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        DeliverAll();
        QCoreApplication::processEvents();
    }
    cSocket* Socket(cSocket::eSocketLocation location, cSocket::eDirection direction, int row) const
    {
        return mSockets->GetSocket(location, direction, row);
    }

    std::unique_ptr<cRecordingObject> mMapper;
    // Not owned: the holder makes and deletes it.
    cSocketManager* mSockets = nullptr;
    std::vector<std::unique_ptr<cPortBSocketType>> mSurfaceTypes;
};

// Checks each view in two ways: by its own rows, and against the range GetSockets gives for the
// same location and direction, which must yield the same pointers in the same order.
TEST_F(cSocketManagerTest, EveryViewHoldsItsLocationsSocketsInIndexOrder)
{
    // One view, reached by its property name as QML would reach it, with what it should hold.
    // NUMBER_OF_SOCKET_LOCATIONS stands for any location.
    struct sRow
    {
        const char* mProperty;
        int mCount;
        cSocket::eSocketLocation mLocation;
        cSocket::eDirection mDirection;
    };
    // The counts add up to the whole list. Inputs are 14 + 2 + 4 x 128 = 528, which is also the
    // first row's count; outputs are 16 + 2 + 128 + 40 + 2 x 128 = 442; together they make 970. A
    // change to one location's count has to be carried into these sums.
    const sRow rows[] = {
        {"inputSockets", 528, cSocket::NUMBER_OF_SOCKET_LOCATIONS, cSocket::Input},
        {"localInputSockets", 14, cSocket::LOC_LOCAL, cSocket::Input},
        {"usbInputSockets", 2, cSocket::LOC_USB, cSocket::Input},
        {"pzInputSockets", 128, cSocket::LOC_PZ, cSocket::Input},
        {"ioPort1InputSockets", 128, cSocket::LOC_IO_PORT_1, cSocket::Input},
        {"ioPort2InputSockets", 128, cSocket::LOC_IO_PORT_2, cSocket::Input},
        {"virtualSoundCheckInputSockets", 128, cSocket::LOC_VIRTUAL_SOUND_CHECK, cSocket::Input},
        {"localOutputSockets", 16, cSocket::LOC_LOCAL, cSocket::Output},
        {"usbOutputSockets", 2, cSocket::LOC_USB, cSocket::Output},
        {"pzOutputSockets", 128, cSocket::LOC_PZ, cSocket::Output},
        {"zyOutputSockets", 40, cSocket::LOC_ZY, cSocket::Output},
        {"ioPort1OutputSockets", 128, cSocket::LOC_IO_PORT_1, cSocket::Output},
        {"ioPort2OutputSockets", 128, cSocket::LOC_IO_PORT_2, cSocket::Output},
    };
    EXPECT_EQ(mSockets->GetAllSockets()->count(), 970);
    for (const sRow& row : rows)
    {
        auto* const view = mSockets->property(row.mProperty).value<cSimpleFilterModelObject*>();
        ASSERT_NE(view, nullptr) << row.mProperty;
        // In Fatal mode the tester ends the program at the first breach of the model contract, so
        // a broken view cannot go on to pass the checks below.
        QAbstractItemModelTester tester(view, QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(view->count(), row.mCount) << row.mProperty;
        for (int i = 0; i < view->count(); ++i)
        {
            const cSocket* const socket = qobject_cast<cSocket*>(view->get(i));
            ASSERT_NE(socket, nullptr) << row.mProperty << " " << i;
            EXPECT_EQ(socket->GetDirection(), row.mDirection);
            // The view of all inputs skips these two checks, because it runs across locations and
            // the socket index starts again at 0 in each of them.
            if (row.mLocation != cSocket::NUMBER_OF_SOCKET_LOCATIONS)
            {
                EXPECT_EQ(socket->GetLocation(), row.mLocation);
                EXPECT_EQ(socket->GetSocketIndex(), i) << row.mProperty;
            }
        }
        // One row past the end must give null rather than a stale or neighbouring socket.
        EXPECT_EQ(view->get(row.mCount), nullptr);
        if (row.mLocation != cSocket::NUMBER_OF_SOCKET_LOCATIONS)
        {
            int walked = 0;
            for (cSocket* socket : mSockets->GetSockets(row.mLocation, row.mDirection))
            {
                EXPECT_EQ(socket, view->get(walked)) << row.mProperty;
                ++walked;
            }
            EXPECT_EQ(walked, row.mCount) << row.mProperty;
        }
    }
    // Every socket is a child of the manager and claims its own point.
    QSet<cAudioSendPoint*> sendPoints;
    for (cSocket* socket : mSockets->GetAllSockets()->toList())
    {
        EXPECT_EQ(socket->parent(), mSockets);
        if (socket->IsInput())
        {
            sendPoints.insert(socket->GetSendPoint());
        }
    }
    // A set drops duplicates, so a size equal to the number of inputs means that no two of them
    // share a send point.
    EXPECT_EQ(sendPoints.size(), 528);
}

// Follows one socket's signals through the full list and through a filtered view. The same change
// must appear in the list at the socket's place among all 970, and in the view at its place among
// the PZ outputs, which is 5.
TEST_F(cSocketManagerTest, TheListAndItsViewsAnnounceASocketsChangesInItsRow)
{
    QQmlObjectListModel<cSocket>* const all = mSockets->GetAllSockets();
    cSimpleFilterModelObject* const outputs = mSockets->GetPzOutputSockets();
    cSocket* const socket = Socket(cSocket::LOC_PZ, cSocket::Output, 5);
    ASSERT_NE(socket, nullptr);
    const int row = all->indexOf(socket);
    ASSERT_GE(row, 0);
    const auto role = [all](const char* name) { return all->roleForName(name); };
    QAbstractItemModelTester allTester(all, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester viewTester(outputs, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<std::pair<int, QVector<int>>> changed;
    std::vector<int> viewRows;
    QObject::connect(all, &QAbstractItemModel::dataChanged,
                     [&changed](const QModelIndex& from, const QModelIndex& to, const QVector<int>& roles)
                     {
                         // Each announcement covers a single cell. A wider range would make QML
                         // re-read rows that did not change.
                         EXPECT_EQ(from, to);
                         changed.emplace_back(from.row(), roles);
                     });
    QObject::connect(outputs, &QAbstractItemModel::dataChanged,
                     [&viewRows](const QModelIndex& from, const QModelIndex&, const QVector<int>&)
                     { viewRows.push_back(from.row()); });

    // Five calls give eight announcements. SetSocketType alone accounts for five, since the type
    // also decides HasPreamp, HasSRCBypass, HasSRC and HasMode. The last two signals each notify
    // two properties, so each gives one announcement carrying two roles, and kessrinDeviceChanged
    // gives none.
    socket->setSocketOutOfRange(true);
    emit socket->kessrinDeviceChanged();
    socket->SetSocketType(cSocket::SOCKET_AES);
    emit socket->IsKessrinSocketChanged(true);
    emit socket->virtualSourceChanged(QString());
    const std::vector<std::pair<int, QVector<int>>> expected = {
        {row, {role("SocketOutOfRange")}},
        {row, {role("SocketType")}},
        {row, {role("HasPreamp")}},
        {row, {role("HasSRCBypass")}},
        {row, {role("HasSRC")}},
        {row, {role("HasMode")}},
        {row, {role("IsKessrinSocket"), role("hasSafe")}},
        {row, {role("virtualSource"), role("virtualOutputSource")}},
    };
    EXPECT_EQ(changed, expected) << "a signal of no property, kessrinDeviceChanged, changes no row";
    EXPECT_EQ(viewRows, std::vector<int>(expected.size(), 5)) << "the view announces the socket's own row";
    // The announcements are only hints to read again, so the new values must also be readable
    // through the roles, both from the list and from the view.
    EXPECT_EQ(all->data(all->index(row), role("SocketType")).toInt(), int(cSocket::SOCKET_AES));
    EXPECT_EQ(outputs->index(5, 0).data(role("SocketOutOfRange")).toBool(), true);
}

// Before any card has reported, I/O port and PZ sockets are absent while the other locations are
// present. Drivers are counted as the sockets' direct QObject children, so giving a socket another
// child object changes the total: 396 + 396 + 40 = 832.
TEST_F(cSocketManagerTest, PresenceAtStartAndTheDriversMade)
{
    int drivers = 0;
    for (cSocket* socket : mSockets->GetAllSockets()->toList())
    {
        drivers += socket->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size();
        const bool waits = socket->IsIOPortSocket() || socket->GetLocation() == cSocket::LOC_PZ;
        EXPECT_EQ(socket->GetExists(), !waits) << qPrintable(socket->GetName());
    }
    EXPECT_EQ(drivers, 832) << "phantom power for 396 inputs, polarity for 396 outputs, 40 ZY links";
}

// Separates two kinds of empty result. A valid direction at a location that has no such sockets is
// quietly empty, while an invalid direction is empty and also traced once.
TEST_F(cSocketManagerTest, LocationsWithoutSocketsGiveEmptyViewsAndABadDirectionIsTraced)
{
    int rows = 0;
    for (cSocket* socket : mSockets->GetSockets(cSocket::LOC_ZY, cSocket::Input))
    {
        (void)socket;
        ++rows;
    }
    for (cSocket* socket : mSockets->GetSockets(cSocket::LOC_VIRTUAL_SOUND_CHECK, cSocket::Output))
    {
        (void)socket;
        ++rows;
    }
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(mErrors.Take(), "");
    EXPECT_TRUE(mSockets->SocketList(cSocket::LOC_LOCAL, cSocket::eDirection(2)).isEmpty());
    EXPECT_EQ(mErrors.Count("Invalid direction"), 1u);
    EXPECT_TRUE(mSockets->SocketList(cSocket::LOC_HEADPHONES, cSocket::Input).isEmpty());
    int port = 0;
    // These getters count ports from 0, so 1 means LOC_IO_PORT_2.
    for (cSocket* socket : mSockets->GetIOPortOutputSockets(1))
    {
        EXPECT_EQ(socket->GetLocation(), cSocket::LOC_IO_PORT_2);
        ++port;
    }
    EXPECT_EQ(port, 128);
    // Port 2 is past the last I/O port for this getter and gives an empty range, although
    // SetIOPortSizeAndAES takes the same number to mean the virtual sound check.
    EXPECT_TRUE(mSockets->GetIOPortInputSockets(2).begin() == mSockets->GetIOPortInputSockets(2).end());
}

// The cases run in order on the same sockets and are not reset in between, so each starts from the
// state the earlier ones left. Reordering them changes what should be expected.
TEST_F(cSocketManagerTest, APortSizedToItsCardMarksTheRestAbsentAndOutOfRange)
{
    // The arguments of one SetIOPortSizeAndAES call. The sockets in use run from mFirst up to, but
    // not including, mFirst plus the count for that direction.
    struct sCall
    {
        int mPort;
        int mInputs;
        int mOutputs;
        int mFirst;
        bool mAES;
    };
    struct sExpect
    {
        cSocket::eSocketLocation mLocation;
        cSocket::eDirection mDirection;
        int mIndex;
        bool mExists;
        bool mOutOfRange;
        bool mAES;
    };
    struct sCase
    {
        sCall mCall;
        std::vector<sExpect> mExpect;
    };
    // First case: inputs 0 to 31 are present and 32 is out of range, while port 2 is untouched. A
    // size of 0 leaves sockets absent but not out of range. With 8 inputs from 4, the range is 4
    // to 11, so 3 and 12 fall outside yet keep the AES mark from the first case; 40 never had it.
    // Port 3 changes nothing. Port 2 sizes the virtual sound check, giving inputs 0 to 15.
    const sCase cases[] = {
        {{0, 32, 16, 0, true},
         {{cSocket::LOC_IO_PORT_1, cSocket::Input, 0, true, false, true},
          {cSocket::LOC_IO_PORT_1, cSocket::Input, 31, true, false, true},
          {cSocket::LOC_IO_PORT_1, cSocket::Input, 32, false, true, false},
          {cSocket::LOC_IO_PORT_1, cSocket::Output, 15, true, false, true},
          {cSocket::LOC_IO_PORT_1, cSocket::Output, 16, false, true, false},
          {cSocket::LOC_IO_PORT_2, cSocket::Input, 0, false, false, false}}},
        {{1, 0, 0, 0, false},
         {{cSocket::LOC_IO_PORT_2, cSocket::Input, 0, false, false, false},
          {cSocket::LOC_IO_PORT_2, cSocket::Output, 127, false, false, false}}},
        // AES false never turns a socket back.
        {{0, 8, 8, 4, false},
         {{cSocket::LOC_IO_PORT_1, cSocket::Input, 3, false, true, true},
          {cSocket::LOC_IO_PORT_1, cSocket::Input, 4, true, false, true},
          {cSocket::LOC_IO_PORT_1, cSocket::Input, 12, false, true, true},
          {cSocket::LOC_IO_PORT_1, cSocket::Input, 40, false, true, false}}},
        {{3, 128, 128, 0, true}, {{cSocket::LOC_IO_PORT_1, cSocket::Input, 40, false, true, false}}},
        {{2, 16, 16, 0, false},
         {{cSocket::LOC_VIRTUAL_SOUND_CHECK, cSocket::Input, 15, true, false, false},
          {cSocket::LOC_VIRTUAL_SOUND_CHECK, cSocket::Input, 16, false, true, false}}},
    };
    for (const sCase& test : cases)
    {
        const sCall& call = test.mCall;
        mSockets->SetIOPortSizeAndAES(call.mPort, call.mInputs, call.mOutputs, call.mFirst, call.mAES);
        for (const sExpect& expect : test.mExpect)
        {
            const cSocket* const socket = Socket(expect.mLocation, expect.mDirection, expect.mIndex);
            ASSERT_NE(socket, nullptr);
            const std::string which = "port " + std::to_string(call.mPort) + ": " + qPrintable(socket->GetName());
            EXPECT_EQ(socket->GetExists(), expect.mExists) << which;
            EXPECT_EQ(socket->GetSocketOutOfRange(), expect.mOutOfRange) << which;
            EXPECT_EQ(socket->IsAES(), expect.mAES) << which;
        }
    }
}

// Turning on sends at one port turns off those at the other. Eight are set on the first port, then
// sixteen on the second, and just the sixteen remain. Switching them off again leaves none on the
// second port.
TEST_F(cSocketManagerTest, RecordSendsLieOnOnePortAtATime)
{
    cSocket* const port2 = Socket(cSocket::LOC_IO_PORT_2, cSocket::Output, 3);
    QSignalSpy changed(port2, &cSocket::virtualRecordSendActiveChanged);
    mSockets->SetVirtualRecordSends(0, 0, 8, true);
    mSockets->SetVirtualRecordSends(1, 0, 16, true);
    int active1 = 0;
    int active2 = 0;
    for (int i = 0; i < 128; ++i)
    {
        active1 += Socket(cSocket::LOC_IO_PORT_1, cSocket::Output, i)->GetVirtualRecordSendActive() ? 1 : 0;
        active2 += Socket(cSocket::LOC_IO_PORT_2, cSocket::Output, i)->GetVirtualRecordSendActive() ? 1 : 0;
    }
    EXPECT_EQ(active1, 0);
    EXPECT_EQ(active2, 16);
    // Socket 3 lies within the second port's sixteen and changes once when they go on. The later
    // switch-off makes it two, so the first call, for the other port, told it nothing.
    EXPECT_EQ(changed.count(), 1);
    mSockets->SetVirtualRecordSends(1, 0, 16, false);
    for (int i = 0; i < 128; ++i)
    {
        EXPECT_FALSE(Socket(cSocket::LOC_IO_PORT_2, cSocket::Output, i)->GetVirtualRecordSendActive()) << i;
    }
    EXPECT_EQ(changed.count(), 2);
}

// Takes a socket type along the full path: set on the surface's object, carried by messages to the
// client, and passed on to the socket. The type is stored even while the socket is absent, but the
// preamp it implies shows only once the card has made the socket present.
TEST_F(cSocketManagerTest, InputSocketTypesArriveFromTheSurfacesObjects)
{
    cSocket* const socket = mSockets->GetSocket(cSocket::LOC_IO_PORT_2, cSocket::Input, 5);
    QSignalSpy deluxe(socket, &cSocket::HasDeluxePreampChanged);
    {
        cSyscallMessagesPollLocker pollLock;
        mSurfaceTypes[1]->SetInputSocketType(5, INPUT_SOCKET_DELUXE_MIC_PREAMP);
    }
    MakeLinks();
    // Waits up to 2000 ms for the signal and fails instead of blocking if it never comes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return deluxe.count() > 0; }, 2000));
    EXPECT_EQ(socket->GetInputSocketType(), UBYTE(INPUT_SOCKET_DELUXE_MIC_PREAMP));
    EXPECT_FALSE(socket->HasDeluxePreamp()) << "absent until its card says so";
    // Sizing port 2 to 16 inputs makes socket 5 present. The type is not sent again; the stored
    // one now takes effect.
    mSockets->SetIOPortSizeAndAES(1, 16, 16, 0, false);
    EXPECT_TRUE(socket->HasDeluxePreamp());
    EXPECT_TRUE(socket->HasPreamp());
}

// The limit belongs to the port and not to the list. 200 sockets are made on purpose, so that
// socket 130 really exists and still takes no type, while 127, the last channel of a 128-input
// port, does. A port number of 2 names no I/O port and must not spill over to another one.
TEST_F(cSocketManagerTest, AChannelBeyondThePortsInputsNamesNoSocket)
{
    cSocketManager sockets(nullptr, cSocketManager::NO_SOCKETS);
    sockets.AddSockets(cSocket::LOC_IO_PORT_1, cSocket::Input, 200);
    cSocket* const beyond = sockets.GetSocket(cSocket::LOC_IO_PORT_1, cSocket::Input, 130);
    ASSERT_NE(beyond, nullptr);
    sockets.InputSocketTypeChanged(0, 130, 3);
    EXPECT_EQ(beyond->GetInputSocketType(), 0);
    sockets.InputSocketTypeChanged(0, 127, 3);
    EXPECT_EQ(sockets.GetSocket(cSocket::LOC_IO_PORT_1, cSocket::Input, 127)->GetInputSocketType(), 3);
    sockets.InputSocketTypeChanged(2, 1, 3);
    EXPECT_EQ(sockets.GetSocket(cSocket::LOC_IO_PORT_1, cSocket::Input, 1)->GetInputSocketType(), 0);
    // A manager made inside a test is not covered by the fixture's teardown, so the test ends its
    // drivers before it goes out of scope.
    sockets.DestroyDrivers();
}
// One signal from the holder must reach each socket once, including those of a second manager made
// apart from the holder, and it must survive a socket being deleted while the round is still going
// on.
TEST_F(cSocketManagerTest, ANewMixerConfigurationRemakesEachSocketsAssignmentTextOnce)
{
    cSocketManager added(nullptr, cSocketManager::NO_SOCKETS);
    added.AddSockets(cSocket::LOC_IO_PORT_1, cSocket::Input, 3);
    QList<cSocket*> all = mSockets->GetAllSockets()->toList();
    all.append(added.GetAllSockets()->toList());
    ASSERT_EQ(all.size(), cSocketManager::kNumberOfSockets + 3);
    QHash<cSocket*, int> heard;
    for (cSocket* const socket : all)
    {
        // The socket is also the context object, so the connection goes away with it and the
        // lambda cannot run for a deleted socket.
        QObject::connect(socket, &cSocket::AssignmentsDescriptionChanged, socket, [&heard, socket] { ++heard[socket]; });
    }
    // A socket that goes while an earlier one is told is not told.
    cSocket* const first = Socket(cSocket::LOC_LOCAL, cSocket::Input, 0);
    cSocket* gone = Socket(cSocket::LOC_LOCAL, cSocket::Input, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(gone, nullptr);
    // Deletes the second local input while the first is being told. The pointer is captured by
    // reference, so setting it to null both records the deletion and makes a repeat harmless.
    QObject::connect(first, &cSocket::AssignmentsDescriptionChanged, first, [&gone] { delete gone; gone = nullptr; });
    // Taken out of the list before the signal, since the loop below reads each socket's name and
    // must not touch a deleted one.
    all.removeOne(gone);

    emit cUIManagerHolder::Instance()->mixerConfigurationChanged(false);
    EXPECT_EQ(gone, nullptr);
    for (cSocket* const socket : all)
    {
        EXPECT_EQ(heard.value(socket), 1) << qPrintable(socket->GetName());
    }
    EXPECT_EQ(mSockets->GetAllSockets()->count(), cSocketManager::kNumberOfSockets - 1);
    added.DestroyDrivers();
}
// Checks that the views exist from the start and that asking for one neither makes another nor
// swaps it. It then follows a view on an empty manager as sockets are added and deleted.
TEST_F(cSocketManagerTest, EveryViewIsMadeWithTheManagerAndFollowsTheSocketsAddedAfter)
{
    const auto views = [](const cSocketManager& manager) {
        return manager.findChildren<cSimpleFilterModelObject*>(QString(), Qt::FindDirectChildrenOnly).size();
    };
    EXPECT_EQ(views(*mSockets), cSocketManager::kNumberOfFilters);
    cSimpleFilterModelObject* const usb = mSockets->GetUsbOutputSockets();
    ASSERT_NE(usb, nullptr);
    EXPECT_EQ(mSockets->GetUsbOutputSockets(), usb);
    EXPECT_EQ(views(*mSockets), cSocketManager::kNumberOfFilters);
    EXPECT_EQ(usb->parent(), mSockets);
    QAbstractItemModelTester usbTester(usb, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(usb->count(), 2);
    for (int row = 0; row < 2; ++row)
    {
        cSocket* const socket = qobject_cast<cSocket*>(usb->get(row));
        ASSERT_NE(socket, nullptr);
        EXPECT_EQ(socket->GetLocation(), cSocket::LOC_USB);
        EXPECT_EQ(socket->GetDirection(), cSocket::Output);
        EXPECT_EQ(socket->GetSocketIndex(), row);
    }

    // The form without sockets: its views follow the sockets added later.
    cSocketManager added(nullptr, cSocketManager::NO_SOCKETS);
    EXPECT_EQ(views(added), cSocketManager::kNumberOfFilters);
    added.AddSockets(cSocket::LOC_PZ, cSocket::Output, 3);
    cSimpleFilterModelObject* const outputs = added.GetPzOutputSockets();
    QAbstractItemModelTester tester(outputs, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(outputs->count(), 3);
    // Connected after the first three sockets, so just the changes from the two calls below are
    // counted.
    QSignalSpy counts(outputs, &cSimpleFilterModelObject::countChanged);
    added.AddSockets(cSocket::LOC_PZ, cSocket::Output, 2);
    added.AddSockets(cSocket::LOC_PZ, cSocket::Input, 4);
    EXPECT_EQ(outputs->count(), 5);
    EXPECT_EQ(counts.count(), 2);
    EXPECT_EQ(added.GetPzInputSockets()->count(), 4);

    // A socket that goes leaves its row; the views read the rows after it where they now lie.
    cSocket* const third = qobject_cast<cSocket*>(outputs->get(2));
    ASSERT_NE(third, nullptr);
    delete third;
    ASSERT_EQ(outputs->count(), 4);
    // A socket's index is its own and does not close up when another goes. The 3 and 4 also show
    // that the second AddSockets call went on counting where the first had stopped.
    const int indexes[] = {0, 1, 3, 4};
    for (int row = 0; row < 4; ++row)
    {
        cSocket* const socket = qobject_cast<cSocket*>(outputs->get(row));
        ASSERT_NE(socket, nullptr);
        EXPECT_EQ(socket->GetSocketIndex(), indexes[row]);
        EXPECT_EQ(socket->GetDirection(), cSocket::Output);
    }
    EXPECT_EQ(added.GetPzInputSockets()->count(), 4);
    added.DestroyDrivers();
}

// What a view showed and said: its rows and, since the last look, the changes it announced.
struct sViewRecord
{
    // A row whose object is not a cSocket is kept as null, so it still counts in a comparison.
    std::vector<cSocket*> mRows;
    // Texts such as "inserted 2-2", in the order the signals came. Comparing them compares the
    // order too.
    std::vector<std::string> mHeard;
    bool operator==(const sViewRecord& other) const { return mRows == other.mRows && mHeard == other.mHeard; }
};

// GoogleTest finds this through the argument's namespace and uses it to print a failed comparison
// as socket names and signals instead of raw bytes.
void PrintTo(const sViewRecord& record, std::ostream* out)
{
    *out << "rows {";
    for (const cSocket* const socket : record.mRows)
    {
        *out << " " << (socket != nullptr ? qPrintable(socket->GetName()) : "null") << ";";
    }
    *out << " } heard {";
    for (const std::string& heard : record.mHeard)
    {
        *out << " " << heard << ";";
    }
    *out << " }";
}

// Writes down what one model says, so that two models can be compared signal by signal. The
// connected lambdas hold this object's address, so it must stay where it was built; the test keeps
// each one behind a unique_ptr.
class cViewRecorder
{
public:
    explicit cViewRecorder(cSimpleFilterModelObject* view) : mView(view)
    {
        const auto say = [this](const char* what, int first, int last) {
            mHeard.push_back(std::string(what) + " " + std::to_string(first) + "-" + std::to_string(last));
        };
        QObject::connect(view, &QAbstractItemModel::rowsInserted, &mContext,
                         [say](const QModelIndex&, int first, int last) { say("inserted", first, last); });
        QObject::connect(view, &QAbstractItemModel::rowsRemoved, &mContext,
                         [say](const QModelIndex&, int first, int last) { say("removed", first, last); });
        // A move is written as two entries, the rows moved and then the destination as Qt reports
        // it, so a wrong destination shows up as well as a wrong source.
        QObject::connect(view, &QAbstractItemModel::rowsMoved, &mContext,
                         [say](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                             say("moved", first, last);
                             say("to", to, to);
                         });
        QObject::connect(view, &QAbstractItemModel::dataChanged, &mContext,
                         [say](const QModelIndex& from, const QModelIndex& to, const QVector<int>&) {
                             say("changed", from.row(), to.row());
                         });
        // Signals that carry no rows are written with 0-0 to keep a single text form.
        QObject::connect(view, &QAbstractItemModel::modelReset, &mContext, [say] { say("reset", 0, 0); });
        QObject::connect(view, &QAbstractItemModel::layoutChanged, &mContext, [say] { say("layout", 0, 0); });
        QObject::connect(view, &cSimpleFilterModelObject::rowCountChanged, &mContext, [say] { say("rowCount", 0, 0); });
        QObject::connect(view, &cSimpleFilterModelObject::countChanged, &mContext, [say] { say("count", 0, 0); });
    }
    // The rows now and what was heard since the last look.
    sViewRecord Look()
    {
        // The rows are read before the heard texts are taken, so a signal sent while reading falls
        // into this record and not the next. The swap leaves the recorder empty for the next step.
        sViewRecord record;
        for (int row = 0; row < mView->count(); ++row)
        {
            record.mRows.push_back(qobject_cast<cSocket*>(mView->get(row)));
        }
        record.mHeard.swap(mHeard);
        return record;
    }

private:
    cSimpleFilterModelObject* const mView;
    // Context for all the connections; they end when the recorder does, so a view that outlives it
    // never calls into freed memory.
    QObject mContext;
    std::vector<std::string> mHeard;
};

// Uses Qt's ordinary filter model as the yardstick. Each of the manager's views is paired with a
// plain cSimpleFilterModelObject of the same rule on the same list, and after each edit both must
// show the same rows and have sent the same signals in the same order.
TEST_F(cSocketManagerTest, EachViewFollowsItsListAsAFilterModelGivenTheListTheUsualWayDoes)
{
    struct sView
    {
        // A getter as a member pointer, so that one loop can ask for each view in turn.
        cSimpleFilterModelObject* (cSocketManager::*mView)() const;
        cSocket::eDirection mDirection;
        // NUMBER_OF_SOCKET_LOCATIONS: any.
        cSocket::eSocketLocation mLocation;
    };
    const sView views[] = {
        {&cSocketManager::GetInputSocketsModel, cSocket::Input, cSocket::NUMBER_OF_SOCKET_LOCATIONS},
        {&cSocketManager::GetLocalInputSockets, cSocket::Input, cSocket::LOC_LOCAL},
        {&cSocketManager::GetUsbInputSockets, cSocket::Input, cSocket::LOC_USB},
        {&cSocketManager::GetPzInputSockets, cSocket::Input, cSocket::LOC_PZ},
        {&cSocketManager::GetIoPort1InputSockets, cSocket::Input, cSocket::LOC_IO_PORT_1},
        {&cSocketManager::GetIoPort2InputSockets, cSocket::Input, cSocket::LOC_IO_PORT_2},
        {&cSocketManager::GetVirtualSoundCheckInputSockets, cSocket::Input, cSocket::LOC_VIRTUAL_SOUND_CHECK},
        {&cSocketManager::GetLocalOutputSockets, cSocket::Output, cSocket::LOC_LOCAL},
        {&cSocketManager::GetUsbOutputSockets, cSocket::Output, cSocket::LOC_USB},
        {&cSocketManager::GetPzOutputSockets, cSocket::Output, cSocket::LOC_PZ},
        {&cSocketManager::GetZyOutputSockets, cSocket::Output, cSocket::LOC_ZY},
        {&cSocketManager::GetIoPort1OutputSockets, cSocket::Output, cSocket::LOC_IO_PORT_1},
        {&cSocketManager::GetIoPort2OutputSockets, cSocket::Output, cSocket::LOC_IO_PORT_2},
    };
    cSocketManager manager(nullptr, cSocketManager::NO_SOCKETS);
    QQmlObjectListModel<cSocket>* const list = manager.GetAllSockets();
    const int role = list->roleForName("qtObject");
    // Beside each view, a filter model of the same rule given the list the usual way.
    std::vector<std::unique_ptr<cSimpleFilterModelObject>> usual;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    std::vector<std::unique_ptr<cViewRecorder>> viewed;
    std::vector<std::unique_ptr<cViewRecorder>> expected;
    for (const sView& view : views)
    {
        const auto* const made = dynamic_cast<const cSocketView*>((manager.*view.mView)());
        ASSERT_NE(made, nullptr);
        // The view must have taken the list by index; the model beside it goes through
        // setSourceModel, so the comparison sets the two ways against each other.
        EXPECT_TRUE(made->TookListByIndex());
        // The lambda copies the table row, since the model keeps the rule and applies it again
        // whenever the list changes.
        const auto accepts = [view](QObject* object) {
            const cSocket* const socket = qobject_cast<cSocket*>(object);
            return socket != nullptr && socket->GetDirection() == view.mDirection &&
                   (view.mLocation == cSocket::NUMBER_OF_SOCKET_LOCATIONS || socket->GetLocation() == view.mLocation);
        };
        usual.push_back(std::make_unique<cSimpleFilterModelObject>(nullptr, accepts, role));
        usual.back()->setSourceModel(list);
        EXPECT_EQ(made->roleNames(), usual.back()->roleNames());
        EXPECT_EQ(made->sourceModel(), list);
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            (manager.*view.mView)(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        viewed.push_back(std::make_unique<cViewRecorder>((manager.*view.mView)()));
        expected.push_back(std::make_unique<cViewRecorder>(usual.back().get()));
    }
    // Makes a single socket that the test can place at any row, which AddSockets does not offer.
    // The source or target is the PZ one whatever the location, as the filters look just at
    // direction and location.
    const auto make = [&manager](cSocket::eSocketLocation location, cSocket::eDirection direction, int index) {
        return direction == cSocket::Input
                   ? new cSocket(&manager, SOURCE_PZ_INPUT, UWORD(index), location, UWORD(index), cSocket::SOCKET_XLR)
                   : new cSocket(&manager, TARGET_PZ_OUTPUT, index, location, index, cSocket::SOCKET_XLR);
    };
    const auto at = [list](int row) { return list->at(row); };
    struct sStep
    {
        const char* mName;
        std::function<void()> mDo;
    };
    // Each step works on the list the previous one left, so the row numbers hold only in this
    // order. After "add" the list has 9 rows: three PZ outputs, two port-1 inputs, two local
    // inputs and two ZY outputs. The three inserts bring it to 12, and the two at rows 1 and 0
    // shift everything behind them.
    const sStep steps[] = {
        {"read before any socket", [] {}},
        {"add", [&] {
             manager.AddSockets(cSocket::LOC_PZ, cSocket::Output, 3);
             manager.AddSockets(cSocket::LOC_IO_PORT_1, cSocket::Input, 2);
             manager.AddSockets(cSocket::LOC_LOCAL, cSocket::Input, 2);
             manager.AddSockets(cSocket::LOC_ZY, cSocket::Output, 2);
         }},
        {"insert among them", [&] {
             list->insert(1, make(cSocket::LOC_USB, cSocket::Input, 0));
             list->insert(0, make(cSocket::LOC_PZ, cSocket::Output, 7));
             list->insert(5, make(cSocket::LOC_IO_PORT_2, cSocket::Output, 1));
         }},
        {"change", [&] {
             at(0)->setSocketOutOfRange(true);
             at(4)->SetSocketType(cSocket::SOCKET_AES);
             at(6)->setExists(false);
         }},
        {"move", [&] {
             // Moves in both directions matter, because Qt gives the destination as the row the
             // moved one is put before, which is counted differently going down than going up. The
             // last move takes the end row to the front.
             list->move(0, 4);
             list->move(7, 2);
             list->move(list->count() - 1, 0);
         }},
        {"delete", [&] { delete at(3); }},
        {"remove", [&] { list->remove(2); }},
        {"replace", [&] {
             // Swaps in sockets of another location, so that a row can leave one view and enter
             // another in a single edit.
             list->replace(1, make(cSocket::LOC_VIRTUAL_SOUND_CHECK, cSocket::Input, 4));
             list->replace(0, make(cSocket::LOC_PZ, cSocket::Output, 8));
         }},
        {"reset to fewer, reordered", [&] {
             QList<cSocket*> kept = list->toList();
             // Reversing, dropping one and appending one in a single replaceAll changes both order
             // and membership, so a view cannot get by on keeping its old rows.
             std::reverse(kept.begin(), kept.end());
             kept.removeAt(2);
             kept.append(make(cSocket::LOC_IO_PORT_1, cSocket::Output, 0));
             list->replaceAll(kept);
         }},
        {"clear", [&] { list->clear(); }},
        {"add after clearing", [&] { manager.AddSockets(cSocket::LOC_USB, cSocket::Output, 2); }},
    };
    for (const sStep& step : steps)
    {
        step.mDo();
        std::size_t heard = 0;
        for (std::size_t view = 0; view < viewed.size(); ++view)
        {
            const sViewRecord record = viewed[view]->Look();
            // Look is called for both sides after each step, so a difference is reported at the
            // step that caused it and does not carry its signals into the next.
            EXPECT_EQ(record, expected[view]->Look()) << step.mName << ", view " << view;
            heard += record.mHeard.size();
        }
        // Guards the test itself: a step that no view noticed would compare silence with silence
        // and pass. Just the first step, which does nothing, may be silent.
        EXPECT_TRUE(heard > 0 || &step == &steps[0]) << step.mName << " changed no view";
    }
    EXPECT_EQ(manager.GetUsbOutputSockets()->count(), 2);
    testers.clear();
    // Walks the manager's children and not its list, because sockets that were removed or cleared
    // can still be children while the list holds just the two USB outputs added last.
    for (cSocket* const socket : manager.findChildren<cSocket*>(QString(), Qt::FindDirectChildrenOnly))
    {
        socket->DestroyDrivers();
    }
}

// Splits what other threads may do. Asking for a view gives them the manager's own one, while
// reading rows through the manager gives an empty result and an error trace, without touching the
// rows.
TEST_F(cSocketManagerTest, ViewsAskedForOnOtherThreadsAreTheManagersOwnAndTheirRowsAreReadOnItsThreadOnly)
{
    // Reads that once made the view: two threads at once each got a view of its own.
    cSimpleFilterModelObject* views[2] = {nullptr, nullptr};
    cSocketManager* const sockets = mSockets;
    // Each thread writes its own element, and the array is read after both joins, so the results
    // need no lock.
    std::thread first([sockets, &views] { views[0] = sockets->GetZyOutputSockets(); });
    std::thread second([sockets, &views] { views[1] = sockets->GetZyOutputSockets(); });
    first.join();
    second.join();
    for (cSimpleFilterModelObject* const view : views)
    {
        ASSERT_EQ(view, mSockets->GetZyOutputSockets());
        EXPECT_EQ(view->thread(), mSockets->thread());
        EXPECT_EQ(view->parent(), mSockets);
    }
    EXPECT_EQ(views[0]->count(), 40);
    EXPECT_EQ(mErrors.Take(), "");

    // Rows are read on the manager's thread only: a view sorts out its rows as it is read.
    int walked = 0;
    QList<cSocket*> listed;
    cSocket* got = nullptr;
    // The reader only collects; the expectations run on the test's thread after the join. Its
    // three reads, a range, a list and a single socket, must each trace one error, hence the count
    // of 3 below.
    std::thread reader([sockets, &walked, &listed, &got] {
        for (cSocket* socket : sockets->GetSockets(cSocket::LOC_ZY, cSocket::Output))
        {
            walked += socket != nullptr ? 1 : 0;
        }
        listed = sockets->SocketList(cSocket::LOC_PZ, cSocket::Input);
        got = sockets->GetSocket(cSocket::LOC_USB, cSocket::Output, 0);
    });
    reader.join();
    EXPECT_EQ(walked, 0);
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(mErrors.Count("Socket views read off the manager's thread"), 3);
    mErrors.Take();
    // The same kinds of read work again on the manager's own thread and trace nothing, so the
    // refused ones left no lasting effect.
    EXPECT_EQ(mSockets->SocketList(cSocket::LOC_PZ, cSocket::Input).size(), 128);
    EXPECT_NE(mSockets->GetSocket(cSocket::LOC_USB, cSocket::Output, 0), nullptr);
    EXPECT_EQ(mErrors.Take(), "");
}
} // namespace
