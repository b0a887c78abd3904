// The media-control interface manager with its real threads and socket and
// a recording listener: initialisation strings and the init ids they give,
// refused addresses, the device limit, removals by init id and by address,
// datagrams from a device's address (any port), from others and of 1500
// bytes, the timer intervals, and suppression.
#include "MediaControlProtocol/SennheiserMediaControlInterfaceBase.h"
#include "MediaControlProtocol/SennheiserMediaControlInterfaceManager.h"
#include "tests/MediaControlProtocol/MediaControlTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using namespace nMediaControlTest;

namespace
{
// Writes down the callbacks it receives as one line of text apiece. Callbacks may come from the
// manager's threads while the test thread reads the list, so the list is reached under the lock.
// Bools end up as " 1" or " 0": a device of type 1, accepted but not yet connected, reads
// "assigned <id> 1 0 1".
class cRecordingListener : public cSennheiserMediaControlInterfaceBase
{
public:
    // The message text is dropped; a test can only see that a status message came for this id.
    void HandleStatusMessageUpdate(std::string id, std::string) override { Note("status " + id); }
    void HandleDeviceConnectionStateUpdate(std::string id, bool connected) override
    {
        Note("connected " + id + (connected ? " 1" : " 0"));
    }
    void HandleStateDataUpdate(std::string id, sSennheiserMediaControlDeviceStateData state, bool full) override
    {
        // The name is appended even when empty, so a fresh device gives "state <id> full " with a
        // trailing blank, which the expectations spell out.
        Note("state " + id + (full ? " full " : " ") + state.mDeviceName);
    }
    void HandleCyclicDataUpdate(std::string id, sSennheiserMediaControlDeviceCyclicData cyclic, bool full) override
    {
        Note("cyclic " + id + (full ? " full " : " ") + std::to_string(cyclic.mRFLevel));
    }
    void HandleDeviceAssignedUpdate(std::string id, eSennheiserMCDeviceType type, bool connected,
                                    bool assigned) override
    {
        Note("assigned " + id + " " + std::to_string(type) + (connected ? " 1" : " 0") + (assigned ? " 1" : " 0"));
    }
    void HandleDeviceTypeValidUpdate(std::string id, bool valid) override { Note("valid " + id + (valid ? " 1" : " 0")); }
    void HandleDeviceRemovedUpdate(std::string id, bool removed) override
    {
        Note("removed " + id + (removed ? " 1" : " 0"));
    }
    void HandleManagerConnectionStateUpdate(bool connected) override { Note(connected ? "manager 1" : "manager 0"); }

    void Note(const std::string& text)
    {
        std::lock_guard<std::mutex> guard(mLock);
        mEvents.push_back(text);
    }
    // Swapping under the lock hands over an event exactly once: whatever arrives later lands in
    // the next Take.
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> guard(mLock);
        std::vector<std::string> taken;
        taken.swap(mEvents);
        return taken;
    }
    // Compares whole lines and leaves the list as it is, so it can be polled inside WaitFor and
    // still be followed by Take.
    bool Saw(const std::string& text)
    {
        std::lock_guard<std::mutex> guard(mLock);
        for (const std::string& event : mEvents)
        {
            if (event == text)
            {
                return true;
            }
        }
        return false;
    }
    // Works on the result of Take, so it empties the whole list: state, cyclic and connection
    // events recorded so far are lost as well, not just skipped. Call Saw first if they matter.
    std::vector<std::string> Assignments()
    {
        std::vector<std::string> assigned;
        for (const std::string& event : Take())
        {
            // rfind from position 0 can match only at the start, which makes it a prefix test.
            if (event.rfind("assigned ", 0) == 0 || event.rfind("removed ", 0) == 0)
            {
                assigned.push_back(event);
            }
        }
        return assigned;
    }

    // Not recursive, so a method that holds it must not call Note, Take or Saw. Assignments
    // therefore takes no lock itself and leaves that to Take.
    std::mutex mLock;
    std::vector<std::string> mEvents;
};

class MediaControlInterfaceManagerTest : public testing::Test
{
public:
    void SetUp() override
    {
        mManager = std::make_unique<cSennheiserMediaControlInterfaceManager>(&mListener, 50);
        // Port "0" lets the system choose a free port, so a run does not depend on a fixed one;
        // ManagerPort finds out which it was. A failed assertion here keeps the test body from
        // running.
        ASSERT_TRUE(mManager->OpenNetworkInterface("0"));
        // Taking the opening event here also means that a test starts with an empty list.
        EXPECT_EQ((std::vector<std::string>{"manager 1"}), mListener.Take());
    }
    // Builds the string in its canonical form, so the same text serves as the initialisation
    // string and as the id expected in the events.
    std::string Em(const cUdpPeer& peer, const char* address = "127.0.0.1")
    {
        return std::string("EM Mic Receiver,") + address + "," + peer.PortText();
    }
    // The manager's own port, from the first datagram it sends to a peer.
    int ManagerPort(cUdpPeer& peer)
    {
        // Uses up one datagram. A test that checks the first "Push" must read it before calling
        // this.
        peer.Receive();
        return peer.mLastSenderPort;
    }

    cRecordingListener mListener;
    // Declared after the listener and so destroyed before it: the manager, which was given the
    // listener's address, never outlives it.
    std::unique_ptr<cSennheiserMediaControlInterfaceManager> mManager;
};

TEST_F(MediaControlInterfaceManagerTest, InitialisationStringsGiveCanonicalInitIds)
{
    struct sCase
    {
        std::string mInitialisation;
        std::string mAssigned;
    };
    // The rows run in order on one manager. Text before the type name and a fourth field are
    // dropped, and the EM name wins when both names occur. An address or port that is refused,
    // such as port 70000 above the limit of 65535, is still announced, but with 0 as its last
    // flag.
    const sCase cases[] = {
        {"  EM Mic Receiver,127.0.0.9,53212", "assigned EM Mic Receiver,127.0.0.9,53212 1 0 1"},
        {"Rack 3 SR IEM Transmitter B,127.0.0.10,5000", "assigned SR IEM Transmitter,127.0.0.10,5000 2 0 1"},
        {"SR IEM Transmitter EM Mic Receiver,127.0.0.11,5000,extra", "assigned EM Mic Receiver,127.0.0.11,5000 1 0 1"},
        {"EM Mic Receiver,127.0.0.12,0", "assigned EM Mic Receiver,127.0.0.12,0 1 0 0"},
        {"EM Mic Receiver,0.0.0.0,5000", "assigned EM Mic Receiver,0.0.0.0,5000 1 0 0"},
        {"EM Mic Receiver,255.255.255.255,5000", "assigned EM Mic Receiver,255.255.255.255,5000 1 0 0"},
        {"EM Mic Receiver,239.1.2.3,5000", "assigned EM Mic Receiver,239.1.2.3,5000 1 0 0"},
        {"EM Mic Receiver,127.0.0.13,70000", "assigned EM Mic Receiver,127.0.0.13,70000 1 0 0"},
        {"EM Mic Receiver,no-such-host.invalid,5000", "assigned EM Mic Receiver,no-such-host.invalid,5000 1 0 0"},
    };
    for (const sCase& c : cases)
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        mManager->AssignDevice(c.mInitialisation);
        const std::string traced = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        // Read without waiting, so the assigned event has to be recorded before AssignDevice
        // returns.
        EXPECT_EQ((std::vector<std::string>{c.mAssigned}), mListener.Assignments()) << c.mInitialisation;
        // The last character of the expected line is the accepted flag, so this picks the refused
        // rows. The unresolvable host is left out of the trace check.
        if (c.mAssigned.back() == '0' && c.mInitialisation.find("invalid") == std::string::npos)
        {
            EXPECT_NE(std::string::npos, traced.find("ERROR: SennheiserMediaControl: device ")) << c.mInitialisation;
        }
    }
    // Only the first three rows end in 1; a refused device takes no place in the list.
    EXPECT_EQ(3u, mManager->GetDeviceCount());

    testing::internal::CaptureStdout();
    // A string with too few fields or an unknown type name fails in decoding, before there is an
    // id to report. Unlike a refused address it gives no assigned event at all.
    mManager->AssignDevice("EM Mic Receiver,10.0.0.9");
    mManager->AssignDevice("Someone's Receiver,127.0.0.1,5000");
    const std::string traced = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos,
              traced.find("ERROR: CSennheiserMediaControlDeviceManager: Error decoding initialisation string to "
                          "create new device: EM Mic Receiver,10.0.0.9\t"));
    EXPECT_TRUE(mListener.Assignments().empty());

    // A blank after the comma stays in the address, so the resolver sees it too.
    std::string id, address, port;
    eSennheiserMCDeviceType type;
    bool tooFew;
    ASSERT_TRUE(cSennheiserMediaControlInterfaceManager::DecodeInitialisation("EM Mic Receiver, 10.0.0.9,53212", id,
                                                                             type, address, port, tooFew));
    EXPECT_EQ("EM Mic Receiver, 10.0.0.9,53212", id);
    EXPECT_EQ(" 10.0.0.9", address);
}

TEST_F(MediaControlInterfaceManagerTest, AssigningTwiceRenewsTheSubscriptionOfTheOneDevice)
{
    cUdpPeer device;
    mManager->AssignDevice(Em(device));
    EXPECT_EQ("Push 0 0 7\r", device.Receive());
    EXPECT_EQ("Push 0 100 7\r", device.Receive());
    EXPECT_EQ("Push 0 0 2\r", device.Receive()) << "the state request after the assignment";
    std::vector<std::string> events = mListener.Take();
    // Only the first five events have a fixed order; the running threads may have added more. The
    // size must hold before the indexing below.
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ("assigned " + Em(device) + " 1 0 1", events[0]);
    EXPECT_EQ("state " + Em(device) + " full ", events[1]);
    EXPECT_EQ("cyclic " + Em(device) + " full 0", events[2]);
    EXPECT_EQ("valid " + Em(device) + " 1", events[3]);
    EXPECT_EQ("connected " + Em(device) + " 0", events[4]);

    mManager->AssignDevice(Em(device));
    EXPECT_EQ(1u, mManager->GetDeviceCount());
    EXPECT_EQ("Push 0 0 7\r", device.Receive());
    EXPECT_EQ("Push 0 100 7\r", device.Receive());
    EXPECT_EQ("assigned " + Em(device) + " 1 0 1", mListener.Take().at(0));
}

TEST_F(MediaControlInterfaceManagerTest, RepliesReachTheDeviceAtTheirAddressOnly)
{
    cUdpPeer device;
    cUdpPeer samePlaceOtherPort;
    // Differs from the device in its address, the one thing that should keep its message out.
    cUdpPeer stranger("127.0.0.2");
    mManager->AssignDevice(Em(device));
    const int port = ManagerPort(device);
    mListener.Take();
    // Another port of the device's address reaches it: ports are not compared.
    samePlaceOtherPort.SendTo(port, "Name Other Port\r");
    ASSERT_TRUE(WaitFor([&] { return mListener.Saw("state " + Em(device) + " Other Port"); }));
    stranger.SendTo(port, "Name Stranger\r");
    // With "Name " and the closing "\r" this comes to 1506 bytes. It must leave no event, whole or
    // cut.
    samePlaceOtherPort.SendTo(port, "Name " + std::string(1500, 'x') + "\r");
    // UDP allows an empty datagram. It must not stop the reading of those behind it.
    samePlaceOtherPort.SendTo(port, "");
    // Sent last as a marker: once its event is seen, the datagrams queued before it have been
    // read, so the absence checks below mean something.
    device.SendTo(port, "Name Device\r");
    ASSERT_TRUE(WaitFor([&] { return mListener.Saw("state " + Em(device) + " Device"); }));
    for (const std::string& event : mListener.Take())
    {
        EXPECT_EQ(std::string::npos, event.find("Stranger")) << event;
        EXPECT_EQ(std::string::npos, event.find("xxx")) << event;
    }
}

TEST_F(MediaControlInterfaceManagerTest, FiftyDevicesAtMostAndRemovalsByInitIdOrAddress)
{
    cUdpPeer peer;
    for (int i = 1; i <= 50; ++i)
    {
        mManager->AssignDevice("EM Mic Receiver,127.0.1." + std::to_string(i) + ",5000");
    }
    EXPECT_EQ(50u, mManager->GetDeviceCount());
    mListener.Take();
    mManager->AssignDevice("EM Mic Receiver,127.0.2.1,5000");
    EXPECT_EQ((std::vector<std::string>{"assigned EM Mic Receiver,127.0.2.1,5000 1 0 0"}), mListener.Assignments());
    // An id that is already held needs no new place, so it is accepted even with the list full.
    mManager->AssignDevice("EM Mic Receiver,127.0.1.7,5000");
    EXPECT_EQ((std::vector<std::string>{"assigned EM Mic Receiver,127.0.1.7,5000 1 0 1"}), mListener.Assignments());

    // With 50 devices held there is no room for this one, so the removal by address below takes
    // away a single device, from 50 to 49.
    mManager->AssignDevice("SR IEM Transmitter,127.0.1.7,6000");
    mListener.Take();
    mManager->UnassignDevice("127.0.1.7");
    EXPECT_EQ((std::vector<std::string>{"removed 127.0.1.7 1"}), mListener.Assignments());
    EXPECT_EQ(49u, mManager->GetDeviceCount());
    // Nothing matches any more, yet the removal is still answered, with 0.
    mManager->UnassignDevice("127.0.1.7");
    EXPECT_EQ((std::vector<std::string>{"removed 127.0.1.7 0"}), mListener.Assignments());
    mManager->UnassignDevice("EM Mic Receiver,127.0.1.8,5000");
    EXPECT_EQ((std::vector<std::string>{"removed EM Mic Receiver,127.0.1.8,5000 1"}), mListener.Assignments());

    mManager->UnassignAllDevices();
    const std::vector<std::string> removed = mListener.Assignments();
    // 50 devices less numbers 7 and 8 leave 48, removed in the order they were assigned.
    ASSERT_EQ(48u, removed.size());
    EXPECT_EQ("removed EM Mic Receiver,127.0.1.1,5000 1", removed.front());
    EXPECT_EQ("removed EM Mic Receiver,127.0.1.50,5000 1", removed.back());
    mManager->UnassignAllDevices();
    EXPECT_TRUE(mListener.Assignments().empty());
}

TEST_F(MediaControlInterfaceManagerTest, TimerIntervalsFollowTheSubscription)
{
    // A call replaces all the intervals, so the cases do not build on each other. With the second
    // argument 0, a third of 250 comes back as it is, while 0 gives 100.
    mManager->SetUpdateIntervals(50, 0, 0);
    EXPECT_EQ(100u, mManager->GetTimerInterval());
    mManager->SetUpdateIntervals(50, 10, 100);
    EXPECT_EQ(25u, mManager->GetTimerInterval());
    mManager->SetUpdateIntervals(50, 10, 3);
    EXPECT_EQ(50u, mManager->GetTimerInterval());
    mManager->SetUpdateIntervals(50, 0, 250);
    EXPECT_EQ(250u, mManager->GetTimerInterval());
}

TEST_F(MediaControlInterfaceManagerTest, WhileSuppressedNothingIsAssignedSentOrReported)
{
    cUdpPeer device;
    mManager->AssignDevice(Em(device));
    const int port = ManagerPort(device);
    // Reads on until nothing has come for a while, so that the datagrams of the first assignment
    // are not taken for later ones.
    while (device.Receive(100) != "<none>")
    {
    }
    mListener.Take();
    mManager->SetSuppressSennheiserUpdates(true);
    // The manager's threads have ended: what they sent before is queued here already (loopback
    // delivers at the send), however late a loaded machine ran them.
    while (device.Receive(0) != "<none>")
    {
    }
    // The next three calls try an assignment, a command to a held device and an incoming message
    // in turn. The device count must stay at 1.
    mManager->AssignDevice("EM Mic Receiver,127.0.0.3,5000");
    mManager->SetMute(Em(device), true);
    device.SendTo(port, "Name Quiet\r");
    EXPECT_EQ("<none>", device.Receive(300));
    EXPECT_EQ(1u, mManager->GetDeviceCount());
    // The list can still be emptied while suppressed, from 1 to 0, but no removed event is
    // reported.
    mManager->UnassignAllDevices();
    EXPECT_EQ(0u, mManager->GetDeviceCount());
    EXPECT_TRUE(mListener.Take().empty());
    mManager->SetSuppressSennheiserUpdates(false);
    mManager->AssignDevice(Em(device));
    EXPECT_EQ("Push 0 0 7\r", device.Receive()) << "the threads run again";
}

TEST_F(MediaControlInterfaceManagerTest, AnAnsweringDeviceIsReportedConnectedAndThenSilent)
{
    cUdpPeer device;
    mManager->AssignDevice(Em(device));
    const int port = ManagerPort(device);
    // One datagram carries three messages, each ended by "\r"; the second is the source of the
    // level 40 checked below.
    device.SendTo(port, "Push 0 100 7\rRF 40 1 1\rConfig 1\r");
    ASSERT_TRUE(WaitFor([&] { return mListener.Saw("connected " + Em(device) + " 1"); }));
    // Asserted without a wait, so the cyclic event must be recorded by the time the connected one
    // is seen.
    ASSERT_TRUE(mListener.Saw("cyclic " + Em(device) + " 40"));
    mListener.Take();
    const auto answered = std::chrono::steady_clock::now();
    // No more answers: the renewals go unanswered and the device falls silent after two seconds.
    ASSERT_TRUE(WaitFor([&] { return mListener.Saw("connected " + Em(device) + " 0"); }, 4000));
    // The clock is read only after the answer was noticed, so slightly less than two seconds may
    // be measured; 1900 ms leaves room for that.
    EXPECT_GE(std::chrono::steady_clock::now() - answered, std::chrono::milliseconds(1900));
    // Falling silent also resets the cyclic data: the level goes from 40 back to 0 in a full
    // update.
    EXPECT_TRUE(mListener.Saw("cyclic " + Em(device) + " full 0"));
}
} // namespace
