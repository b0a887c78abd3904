// The gang driver against the engine's own "Channel Ganging" over a real
// registry and system builder: the link brings the gang, edits reach the gang
// master on the next tick as one message, settings from the master replace
// the mirror, and short or unknown messages are traced and change nothing.
#include "TouchScreen/Core/GangDriverQObject.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/StageBox/Core/MixerTestSupport.h"
#include "tests/TouchScreen/Core/GangMasterFixture.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using nGangTest::Key;
using nGangTest::Keys;
using nGangTest::Padded;
using nGangTest::Settings;

typedef cGangDriverQObject tDriver;

// Copies all the slots, the empty ones included, so the result can be compared with a Padded list.
std::vector<UBYTE> Slots(const sChannelGang& gang)
{
    return std::vector<UBYTE>(gang.mMembers, gang.mMembers + sChannelGang::kNumberOfMembers);
}

bool SameAttributes(const sChannelGang::sAttributes& a, const sChannelGang::sAttributes& b)
{
    // Walks the table of member pointers that also gives the attributes' order in a message. An
    // attribute left out of that table would not be compared here.
    for (auto attribute : tDriver::kAttributeOrder)
    {
        if (a.*attribute != b.*attribute)
        {
            return false;
        }
    }
    return true;
}

// Runs drivers against a real gang master. The listener has two parts to play: it is the sender of
// hand-made messages and, after Listen, a second subscriber that records what a driver sends.
class GangDriverQObjectTest : public cGangMasterFixture
{
protected:
    void SetUp() override
    {
        cGangMasterFixture::SetUp();
        mListener = std::make_unique<cRecordingObject>("Gang Listener", 0);
        mListener->mPassToBase = false;
        DeliverAll();
    }
    void TearDown() override
    {
        // The drivers go before the listener and the master they are linked to. The spies live on
        // a little longer, which Qt allows, since it cuts a connection when the sender is
        // destroyed.
        mDrivers.clear();
        mListener.reset();
        cGangMasterFixture::TearDown();
    }

    void Build()
    {
        // Makes at least three rounds even if the builder is idle at once, so that messages which
        // cause further messages are followed. The upper bound ends the wait for a link that never
        // completes, and the ASSERT below then reports it.
        for (int i = 0; i < 4000 && (gSystemBuilder->IsBusy() || i < 3); ++i)
        {
            DeliverAll();
        }
        ASSERT_FALSE(gSystemBuilder->IsBusy());
        // New settings are announced by a call posted to the driver's thread, so the spies count
        // nothing until the events are processed.
        QCoreApplication::processEvents();
    }

    // Makes a driver, waits for its link and hands out a reference. The reference stays valid when
    // later calls grow mDrivers, because the vector holds pointers.
    tDriver& Make(UBYTE gang)
    {
        const std::string name = "Ed Ganging Form Gang Driver " + std::to_string(gang);
        mDrivers.push_back(std::make_unique<tDriver>(gang, name.c_str(), nullptr));
        tDriver& driver = *mDrivers.back();
        // Connected before Build, so the signal for the settings that the link brings is counted
        // too.
        mSpies.push_back(std::make_unique<QSignalSpy>(&driver, &tDriver::ReceivedNewGangSettings));
        Build();
        return driver;
    }
    // The index is the order of the Make calls, not the gang number: after a single Make(5), the
    // driver is index 0.
    int Received(size_t driver) const { return mSpies[driver]->count(); }

    // What the driver sends on its parameter, as a second subscriber hears it.
    void Listen(tDriver& driver)
    {
        Subscribe(driver, kLocalConnection, mListener->GetHandle(), tDriver::kSettingsMethod, tDriver::kSettingsMethod);
    }
    // Returns copies of the settings messages recorded since mReceived was last cleared.
    std::vector<QByteArray> Heard() const
    {
        std::vector<QByteArray> heard;
        for (const sReceivedMessage& message : mListener->mReceived)
        {
            if (message.mMethod == tDriver::kSettingsMethod)
            {
                heard.push_back(message.mData);
            }
        }
        return heard;
    }

    void Ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick)
        {
            Tick();
        }
        // Building after the last tick carries the settings to the master, brings back its answer
        // and runs the posted signals.
        Build();
    }

    std::unique_ptr<cRecordingObject> mListener;
    std::vector<std::unique_ptr<tDriver>> mDrivers;
    std::vector<std::unique_ptr<QSignalSpy>> mSpies;
};

TEST_F(GangDriverQObjectTest, LinkingBringsTheMastersGangOnce)
{
    sChannelGang gang;
    gang.mChannelStripType = INPUT_CHANNEL;
    gang.mMembers[0] = 4;
    gang.mMembers[1] = 9;
    gang.mAttributes.gangedGate = true;
    // Stored before the driver exists, so the values checked below can have come only through the
    // link.
    ASSERT_TRUE(mMaster->NewChannelGang(5, gang));
    Build();

    // A pointer, because the driver is made inside the lambda and a reference could not be bound
    // later.
    tDriver* made = nullptr;
    // Linking asks nothing of the driver that it cannot answer.
    EXPECT_EQ(CaptureErrors([&] { made = &Make(5); }), "");
    tDriver& driver = *made;
    EXPECT_EQ(Received(0), 1);
    EXPECT_EQ(driver.GetStripType(), INPUT_CHANNEL);
    EXPECT_EQ(driver.GetMemberChannelNumbers(), QList<UBYTE>({4, 9}));
    EXPECT_TRUE(driver.GetGangAttributes().gangedGate);
    EXPECT_TRUE(driver.GetGangAttributes().gangedMainGain);
    // Settings taken from the master are not an edit. If they marked the driver dirty, it would
    // send them straight back.
    EXPECT_FALSE(driver.IsDirty());
    // The link is both ways, to this gang's parameter.
    EXPECT_EQ(mMaster->GetNumberOfInformListItems(UWORD(0x1005)), 1);
    // On the master the method is 0x1000 plus the gang number, here 0x1005. A driver has one
    // settings method whatever its gang.
    EXPECT_EQ(driver.GetNumberOfInformListItems(tDriver::kSettingsMethod), 1);
}

TEST_F(GangDriverQObjectTest, AGangBeyondTheSixteenIsTracedAndNotLinked)
{
    std::unique_ptr<tDriver> driver;
    // Gangs count from 0, so 16 is the first number beyond them. The error is already traced in
    // the constructor.
    EXPECT_NE(CaptureErrors([&] { driver = std::make_unique<tDriver>(16, "Ed Ganging Form Gang Driver 16", nullptr); }),
              "");
    // Gives a link that was queued by mistake the time to complete before the subscribers are
    // counted.
    Build();
    EXPECT_EQ(driver->GetNumberOfInformListItems(tDriver::kSettingsMethod), 0);
    for (UWORD gang = 0; gang < cChannelGangingBase::kNumberOfGangs; ++gang)
    {
        EXPECT_EQ(mMaster->GetNumberOfInformListItems(UWORD(0x1000 + gang)), 0) << gang;
    }
}

TEST_F(GangDriverQObjectTest, EditsReachTheMasterOnTheNextTickAsOneMessage)
{
    tDriver& driver = Make(2);
    Listen(driver);
    // The members and the attributes are edited in two calls before the tick, and have to leave
    // together in one message.
    driver.SetGangMembersAndInform(Keys(MONO_AUX_CHANNEL, {0, 1, 3}));
    sChannelGang::sAttributes attributes = tDriver::DefaultAttributes();
    attributes.gangedCompressor = true;
    attributes.gangedMainMute = false;
    driver.SetGangAttributesAndInform(attributes);
    // Nothing goes before the tick.
    DeliverAll();
    EXPECT_EQ(mMaster->GetGang(2)->mChannelStripType, NO_CHANNEL);
    EXPECT_TRUE(Heard().empty());

    Ticks(1);
    const sChannelGang& stored = *mMaster->GetGang(2);
    EXPECT_EQ(stored.mChannelStripType, MONO_AUX_CHANNEL);
    EXPECT_EQ(Slots(stored), Padded({0, 1, 3}));
    EXPECT_TRUE(SameAttributes(stored.mAttributes, attributes));
    ASSERT_EQ(Heard().size(), 1u);
    // Heard() returns a temporary, so the message is copied out of it; a reference would dangle
    // after this statement.
    const QByteArray sent = Heard().front();
    // The message has 30 bytes: the strip type, sixteen member slots and thirteen attributes in
    // table order. Comparing hex text keeps a failure readable.
    EXPECT_EQ(sent.toHex().toStdString(),
              Settings(MONO_AUX_CHANNEL, {0, 1, 3}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}).toHex().toStdString());
    // Bytes 4 to 16: the empty slots.
    EXPECT_EQ(sent.mid(4, 13), QByteArray(13, char(255)));

    // Quiet ticks send nothing; a flush sends the same settings again.
    Ticks(3);
    // The first tick cleared the edit, so three more find nothing to send.
    EXPECT_EQ(Heard().size(), 1u);
    driver.FlushSettingsToNetwork();
    // Two ticks after the flush still give a single message, so the flush asks for one sending and
    // not for repetition.
    Ticks(2);
    ASSERT_EQ(Heard().size(), 2u);
    EXPECT_EQ(Heard().back(), sent);
}

TEST_F(GangDriverQObjectTest, MemberListsFillTheSlotsAsTheirTableSays)
{
    tDriver& driver = Make(0);
    struct sCase
    {
        const char* mWhat;
        QList<sChannelStripKey> mKeys;
        eChannelStripType mType;
        std::vector<UBYTE> mSlots;
    };
    // Numbers 20 to 36, one key more than there are slots. The last, 36, has to fall away.
    QList<sChannelStripKey> seventeen = Keys(INPUT_CHANNEL, {});
    for (UBYTE number = 0; number < 17; ++number)
    {
        seventeen.append(Key(INPUT_CHANNEL, UBYTE(20 + number)));
    }
    // The order matters, as the rows share one driver: the empty list comes after three keys and
    // must clear their slots and the type. In the mixed list the type is the first key's and the
    // numbers come from both keys, giving 1 and 0.
    const sCase cases[] = {
        {"three keys", Keys(INPUT_CHANNEL, {7, 2, 30}), INPUT_CHANNEL, Padded({7, 2, 30})},
        {"an empty list", {}, NO_CHANNEL, Padded({})},
        {"the first key's type", QList<sChannelStripKey>({Key(STEREO_GROUP_CHANNEL, 1), Key(MAIN_CHANNEL, 0)}),
         STEREO_GROUP_CHANNEL, Padded({1, 0})},
        {"no more than sixteen", seventeen, INPUT_CHANNEL,
         {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35}},
    };
    sChannelGang::sAttributes attributes = tDriver::DefaultAttributes();
    attributes.gangedPans = true;
    // This edit is still waiting when the loop starts, so it travels in the first row's message
    // and does not add one of its own.
    driver.SetGangAttributesAndInform(attributes);
    Listen(driver);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        driver.SetGangMembersAndInform(c.mKeys);
        EXPECT_EQ(driver.GetStripType(), c.mType);
        std::vector<UBYTE> numbers;
        for (UBYTE number : c.mSlots)
        {
            // The getters leave out empty slots, so the expected numbers are the row's slots
            // without the 255 filler.
            if (number != tDriver::kEmptySlot)
            {
                numbers.push_back(number);
            }
        }
        const QList<UBYTE> members = driver.GetMemberChannelNumbers();
        EXPECT_EQ(std::vector<UBYTE>(members.begin(), members.end()), numbers);
        EXPECT_EQ(driver.GetGangMembers().size(), int(numbers.size()));
        // The attributes stay as they were.
        EXPECT_TRUE(driver.GetGangAttributes().gangedPans);
        // Cleared for each row, so the count of one below belongs to this row's edit.
        mListener->mReceived.clear();
        Ticks(1);
        ASSERT_EQ(Heard().size(), 1u);
        EXPECT_EQ(Heard().front().mid(tDriver::kMembersOffset, tDriver::kNumberOfMembers),
                  QByteArray(reinterpret_cast<const char*>(c.mSlots.data()), int(c.mSlots.size())));
        // QByteArray holds plain char, which may be signed, so both sides are compared as UBYTE.
        EXPECT_EQ(UBYTE(Heard().front().at(0)), UBYTE(c.mType));
    }
    // The plain setter sends nothing; a reset restores the table without sending either.
    mListener->mReceived.clear();
    // Changes the mirror without marking an edit, so the two ticks further down have nothing to
    // send for it.
    driver.SetGangMembers(Keys(INPUT_CHANNEL, {1}));
    EXPECT_EQ(driver.GetMemberChannelNumbers(), QList<UBYTE>({1}));
    driver.ResetGangToDefaults();
    Ticks(2);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(driver.GetStripType(), NO_CHANNEL);
    EXPECT_TRUE(driver.GetMemberChannelNumbers().isEmpty());
    EXPECT_TRUE(SameAttributes(driver.GetGangAttributes(), tDriver::DefaultAttributes()));
}

TEST_F(GangDriverQObjectTest, ContainsComparesTypeAndMembersUpToTheFirstEmptySlot)
{
    tDriver& driver = Make(1);
    // Settings with a gap, as a peer may send them.
    Deliver(kLocalConnection, mListener->GetHandle(), driver.GetHandle(), tDriver::kSettingsMethod,
            Settings(STEREO_AUX_CHANNEL, {3, 8, 255, 12}, {1}));
    QCoreApplication::processEvents();
    struct sCase
    {
        sChannelStripKey mKey;
        bool mContained;
    };
    // The slots are 3, 8, 255, 12. Contains stops at the 255, so 12 is not found although it is
    // stored, and 255 itself does not count as a member. The first two rows match in type and
    // number; the next two have a number from the gang but another type.
    const sCase cases[] = {
        {Key(STEREO_AUX_CHANNEL, 3), true},  {Key(STEREO_AUX_CHANNEL, 8), true},
        {Key(MONO_AUX_CHANNEL, 3), false},   {Key(INPUT_CHANNEL, 8), false},
        {Key(STEREO_AUX_CHANNEL, 12), false}, {Key(STEREO_AUX_CHANNEL, 255), false},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(driver.Contains(c.mKey), c.mContained)
            << int(c.mKey.mChannelStripType) << "/" << int(c.mKey.mChannelStripTypeNumber);
    }
    // Members are every filled slot, in slot order.
    EXPECT_EQ(driver.GetMemberChannelNumbers(), QList<UBYTE>({3, 8, 12}));
    const QList<sChannelStripKey> members = driver.GetGangMembers();
    // Has to hold before members[2] is read.
    ASSERT_EQ(members.size(), 3);
    EXPECT_TRUE(IsSameStripKey(members[2], Key(STEREO_AUX_CHANNEL, 12)));
    // The one attribute byte given is the first in the table's order, the gain trim. The others
    // arrive as 0, so the main gain, which is on by default in a new gang, is now off.
    EXPECT_TRUE(driver.GetGangAttributes().gangedGainTrim);
    EXPECT_FALSE(driver.GetGangAttributes().gangedMainGain);
}

TEST_F(GangDriverQObjectTest, SettingsFromTheMasterReplaceTheMirrorAndAreToldOnce)
{
    tDriver& driver = Make(7);
    // The link has already signalled once or more, so the test counts from here.
    const int before = Received(0);
    // Set on the master by another unit: the master informs the driver.
    QByteArray all = Settings(MONO_MATRIX_CHANNEL, {0, 1}, std::vector<UBYTE>(13, 1));
    // Goes to the master, not to the driver: 0x1000 plus gang 7 is 0x1007. The driver hears of it
    // through its link, as it would for a change made on another unit.
    Deliver(kLocalConnection, mListener->GetHandle(), mMaster->GetHandle(), UWORD(0x1007), all);
    QCoreApplication::processEvents();
    EXPECT_EQ(Received(0), before + 1);
    EXPECT_EQ(driver.GetStripType(), MONO_MATRIX_CHANNEL);
    EXPECT_EQ(driver.GetMemberChannelNumbers(), QList<UBYTE>({0, 1}));
    for (auto attribute : tDriver::kAttributeOrder)
    {
        EXPECT_TRUE(driver.GetGangAttributes().*attribute);
    }
    // Nothing is sent back for it.
    Listen(driver);
    // Two ticks without a message show that the new settings did not leave the driver dirty.
    Ticks(2);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(GangDriverQObjectTest, ShortAndUnknownMessagesAreTracedAndChangeNothing)
{
    tDriver& driver = Make(3);
    // The plain setter is used on purpose. An edit waiting for its tick makes the driver pass over
    // incoming settings, and that would hide whether a bad message was really refused.
    driver.SetGangMembers(Keys(INPUT_CHANNEL, {5, 6}));
    const int before = Received(0);
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        QByteArray mData;
    };
    // Rows differ from a good message in one respect where they can: 29 bytes instead of 30, a
    // full-length message with strip type 200, or good settings sent to another method. The driver
    // has the one parameter 0x1000, so 0x1001 is already unknown.
    const sCase cases[] = {
        {"no bytes", 0x1000, QByteArray()},
        {"one byte short", 0x1000, Settings(MONO_GROUP_CHANNEL, {1}, {}).left(29)},
        {"just the type", 0x1000, QByteArray(1, char(INPUT_CHANNEL))},
        {"a strip type there is none of", 0x1000, Settings(200, {1}, {})},
        {"a parameter it has not", 0x1001, Settings(MONO_GROUP_CHANNEL, {1}, {})},
        {"a method of no one", 0x3456, Settings(MONO_GROUP_CHANNEL, {1}, {})},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        const std::string errors = CaptureErrors([&] {
            Deliver(kLocalConnection, mListener->GetHandle(), driver.GetHandle(), c.mMethod, c.mData);
            // Runs posted calls inside the capture, so a signal wrongly queued by a bad message
            // would reach the spy before the count is checked.
            QCoreApplication::processEvents();
        });
        EXPECT_NE(errors, "");
        EXPECT_EQ(driver.GetStripType(), INPUT_CHANNEL);
        EXPECT_EQ(driver.GetMemberChannelNumbers(), QList<UBYTE>({5, 6}));
    }
    EXPECT_EQ(Received(0), before);
    // Longer settings carry the 30 bytes first.
    Deliver(kLocalConnection, mListener->GetHandle(), driver.GetHandle(), 0x1000,
            Settings(MONO_GROUP_CHANNEL, {1}, {}) + QByteArray(4, 9));
    // The four extra bytes are ignored and the settings are stored at once, while the signal has
    // yet to come.
    EXPECT_EQ(driver.GetStripType(), MONO_GROUP_CHANNEL);
    // Told after the delivery, posted to the driver's own thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(Received(0), before + 1);
}

// A page on the GUI thread that lets go of a driver must never race an emission inside a delivery
// (Qt then keeps the connection's slot object for ever): the settings are stored in the delivery
// and told on the driver's thread outside it.
TEST_F(GangDriverQObjectTest, NewSettingsAreToldOnTheDriversThreadOutsideTheDelivery)
{
    tDriver& driver = Make(4);
    // Gets one entry for each signal; true means it came inside a delivery or on another thread.
    std::vector<bool> inside;
    // A direct connection runs the lambda at the moment and on the thread of the emission. A
    // queued one would run later from the event loop and hide a wrong emission.
    QObject::connect(&driver, &tDriver::ReceivedNewGangSettings, &driver, [&] {
        inside.push_back(SyscallMessagesPollLockHeldByThisThread() || QThread::currentThread() != driver.thread());
    }, Qt::DirectConnection);
    Deliver(kLocalConnection, mListener->GetHandle(), driver.GetHandle(), 0x1000,
            Settings(MONO_GROUP_CHANNEL, {2}, {}));
    EXPECT_EQ(driver.GetStripType(), MONO_GROUP_CHANNEL) << "stored in the delivery";
    EXPECT_TRUE(inside.empty());
    // Runs just the posted calls, which is where the signal waits. The single false afterwards
    // says it came once, on the right thread and outside the delivery.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(inside, std::vector<bool>{false});
}

TEST_F(GangDriverQObjectTest, AnEditWaitingForItsTickOutlivesOlderSettingsFromTheMaster)
{
    tDriver& driver = Make(4);
    // Stays pending, as no tick has run yet.
    driver.SetGangMembersAndInform(Keys(INPUT_CHANNEL, {10, 11}));
    // The master's older view arrives before the tick.
    Deliver(kLocalConnection, mListener->GetHandle(), driver.GetHandle(), 0x1000, Settings(NO_CHANNEL, {}, {}));
    // While the edit waits, the master's empty gang does not replace it. Otherwise the tick would
    // send the old settings and the user's change would be lost.
    EXPECT_EQ(driver.GetMemberChannelNumbers(), QList<UBYTE>({10, 11}));
    Ticks(1);
    EXPECT_EQ(Slots(*mMaster->GetGang(4)), Padded({10, 11}));
}

TEST_F(GangDriverQObjectTest, AGangTheMasterRefusesComesBackAsItStays)
{
    tDriver& first = Make(0);
    tDriver& second = Make(1);
    // Gang 0 takes inputs 1 and 2 first, and the ASSERT below makes sure that the master holds
    // them before the clash is tried.
    first.SetGangMembersAndInform(Keys(INPUT_CHANNEL, {1, 2}));
    Ticks(1);
    ASSERT_EQ(Slots(*mMaster->GetGang(0)), Padded({1, 2}));
    // Input 2 cannot be in two gangs: the master keeps gang 1 empty and says so.
    const int before = Received(1);
    // Input 2 clashes and input 3 does not, yet the gang is refused as a whole: the master's gang
    // 1 stays without a strip type.
    second.SetGangMembersAndInform(Keys(INPUT_CHANNEL, {2, 3}));
    EXPECT_NE(CaptureErrors([&] { Ticks(1); }), "");
    EXPECT_EQ(mMaster->GetGang(1)->mChannelStripType, NO_CHANNEL);
    // The driver had already shown 2 and 3 in its own mirror. Once its edit is sent nothing is
    // pending, so the master's unchanged gang replaces the mirror and is announced once.
    EXPECT_EQ(Received(1), before + 1);
    EXPECT_EQ(second.GetStripType(), NO_CHANNEL);
    EXPECT_TRUE(second.GetMemberChannelNumbers().isEmpty());
}

TEST_F(GangDriverQObjectTest, EverySentGangIsOneTheWriterMadeWhileItWritesOnAnotherThread)
{
    tDriver& driver = Make(6);
    Listen(driver);
    // The two gangs differ in type, members and all attributes, so a message mixed from both
    // equals neither a nor b.
    const QList<sChannelStripKey> inputs = Keys(INPUT_CHANNEL, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    const QList<sChannelStripKey> auxes = Keys(MONO_AUX_CHANNEL, {40, 41, 42});
    sChannelGang::sAttributes all{};
    for (auto attribute : tDriver::kAttributeOrder)
    {
        all.*attribute = true;
    }
    const sChannelGang::sAttributes none{};
    const QByteArray a = Settings(INPUT_CHANNEL, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                  std::vector<UBYTE>(13, 1));
    const QByteArray b = Settings(MONO_AUX_CHANNEL, {40, 41, 42}, {});
    // Shared between the threads without a lock, hence atomic. The writer alone raises edits; this
    // thread reads it to know when to stop.
    std::atomic<bool> writing{true};
    std::atomic<int> edits{0};
    std::thread writer([&] {
        // Even edits write the inputs with all attributes on, odd ones the auxes with none, so the
        // driver changes on each pass.
        for (int edit = 0; writing; edit = ++edits)
        {
            if (edit % 2 == 0)
            {
                // Members and attributes go in through one call. With two calls a tick could fall
                // between them and send the members of one gang with the attributes of the other.
                driver.SetGangAndInform(inputs, all);
            }
            else
            {
                driver.SetGangAndInform(auxes, none);
            }
        }
    });
    // The ticks never wait for the writer, and what they send is whole; they go on until the writer
    // has made edits enough, however late a loaded machine starts it.
    for (int tick = 0; tick < 100 || (edits < 200 && tick < 100000); ++tick)
    {
        Tick();
    }
    // Ends the writer's loop, and the join waits for its last edit. No ASSERT stands between
    // starting and joining the thread, since leaving early would destroy a joinable thread and end
    // the process.
    writing = false;
    writer.join();
    // Sends an edit still waiting when the writer stopped and delivers it to the listener.
    Ticks(2);
    const std::vector<QByteArray> heard = Heard();
    // Without this check the loop below would pass on an empty list.
    EXPECT_FALSE(heard.empty());
    for (const QByteArray& sent : heard)
    {
        ASSERT_TRUE(sent == a || sent == b) << sent.toHex().toStdString();
    }
}
} // namespace
