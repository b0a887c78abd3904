// The touch screen's names and colours against the engine run in the test:
// the name and colour manager links to the engine's real name and colour
// managers and to a scripted stand-in for the surface's MIDI strip manager,
// takes their values, sends its own changes on the next tick and hears theirs
// without echoing them, and tells its listeners on the right thread.
#include "Common/StageBox/NameColourManager.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/VXIdentification.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/HoldGate.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QTemporaryDir>
#include <QTextCodec>
#include <QThread>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using nVXBoxTest::cOfflineEngineApplication;
using nVXBoxTest::FindLocal;
using nVXBoxTest::WaitForLinks;

namespace
{
// Goes through the manager's own static Key, so a test looks a strip up with the same key the
// manager builds for it.
sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    return cUINameColourManager::Key(type, number);
}
// The next value, 16, is already outside what the manager holds: GetNames gives an empty list for
// it and GetName traces an error.
constexpr eChannelStripType kMidi = eChannelStripType(15);

// The surface's MIDI strip manager as far as the touch screen sees it: 32 names, 32 colours, the
// current value sent to each new link, and every message it is sent kept.
class cScriptedMidiNames : public cNetObject
{
public:
    // 64 parameters: 0 to 31 are the names and 32 to 63 the colours, the split that Fill makes and
    // that callers of Change must follow.
    cScriptedMidiNames() : cNetObject(kMidiStripNameColourManager.mName, 64) {}
    // Members are destroyed only after this body has run, so the object unregisters while the lock
    // and both vectors still exist.
    ~cScriptedMidiNames() override { Unregister(); }

    // Answers a new link with the current value, sent to the linking object alone. The parameter
    // comes from the method linked to: 0x1022 less the base 0x1000 is 34, the colour of strip 2,
    // and Fill then sends 34 % 8 = 2.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        const int parameter = sourceMethod - PARAMETER_BASE;
        {
            // The block ends the lock before the message is sent. The mutex is not recursive, so a
            // send that led back into this object would otherwise block on it.
            std::lock_guard<std::mutex> guard(mLock);
            mLinked.push_back(sourceMethod);
        }
        cJVNetMessage message;
        Fill(message, parameter);
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = GetHandle();
        // The method is the one the linking object named for its own side; the source method only
        // selects the value.
        message.mMethod = destinationMethod;
        SyscallSendMessage(message);
    }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Parameter messages end here and are kept as evidence of what the touch screen sent;
        // every other method goes on to the base class.
        if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + 64)
        {
            std::lock_guard<std::mutex> guard(mLock);
            // The bytes are copied because the test reads them later from its own thread, when
            // this message is gone.
            mReceived.emplace_back(message.mMethod,
                                   std::vector<UBYTE>(message.GetDataBuffer(),
                                                      message.GetDataBuffer() + message.GetLength()));
            return;
        }
        cNetObject::EntrypointMessage(message);
    }
    // A change made on the surface; caller holds the message-poll lock.
    void Change(int parameter, const std::vector<UBYTE>& data)
    {
        // Only the linked objects are told; nothing is stored. An object that linked after a
        // Change would still be given Fill's value, for example "Pad 2".
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(data.data(), UWORD(data.size()));
        message.mMethod = UWORD(PARAMETER_BASE + parameter);
        message.mSource = GetHandle();
        InformOtherObjects(message);
    }
    // Returns a copy made under the lock, so a test can walk it while the message thread goes on
    // adding entries.
    std::vector<UWORD> Linked() const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mLinked;
    }
    std::vector<std::pair<UWORD, std::vector<UBYTE>>> Received() const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mReceived;
    }

private:
    // Makes the payload for a parameter: a name as text with its closing NUL, or a colour as one
    // byte. "Pad 31" goes out as seven bytes. As 32 is a multiple of 8, the colour of strip n is
    // simply n % 8.
    static void Fill(cJVNetMessage& message, int parameter)
    {
        if (parameter < 32)
        {
            const std::string name = "Pad " + std::to_string(parameter);
            message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(name.c_str()), UWORD(name.size() + 1));
            return;
        }
        message.AppendDataBufferUBYTE(UBYTE(parameter % 8));
    }

    // Guards both vectors, which grow on the thread that delivers messages and are read on the
    // test's thread. It is mutable so that the const readers can take it.
    mutable std::mutex mLock;
    std::vector<UWORD> mLinked;
    std::vector<std::pair<UWORD, std::vector<UBYTE>>> mReceived;
};

// Keeps what it is told and on which thread; a gate may hold it inside a call.
class cRecordingListener : public cNameChangeListener, public cColourChangeListener
{
public:
    // One entry serves both kinds of call: a name change has mColour -1, and a colour change has
    // an empty mName.
    struct sCall
    {
        sChannelStripKey mKey;
        QString mName;
        int mColour;
        Qt::HANDLE mThread;
    };
    void UpdateName(sChannelStripKey key, const QString& name) override
    {
        Add({key, name, -1, QThread::currentThreadId()});
    }
    void UpdateColour(sChannelStripKey key, eRGBLEDColours colour) override
    {
        Add({key, QString(), int(colour), QThread::currentThreadId()});
    }
    std::vector<sCall> Calls() const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mCalls;
    }
    size_t Count() const { return Calls().size(); }
    // Not owned, and may be null. This and mOnCall are read without the lock, so a test sets them
    // before it registers the listener.
    cHoldGate* mGate = nullptr;
    // Run inside each call, before it is kept.
    std::function<void()> mOnCall;

private:
    // The gate and the hook run before the lock is taken, so Count can still be read while a call
    // is held. The call is kept last: once Count has risen, the hook of that call has returned.
    void Add(const sCall& call)
    {
        if (mGate != nullptr)
        {
            mGate->Pass();
        }
        if (mOnCall)
        {
            mOnCall();
        }
        std::lock_guard<std::mutex> guard(mLock);
        mCalls.push_back(call);
    }
    mutable std::mutex mLock;
    std::vector<sCall> mCalls;
};

// Runs the manager against a live engine without a login. The holder owns what mNames and
// mChannels point at, so both are valid only between SetUp and the DeleteInstance in TearDown.
class cUINameColourManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nVXBoxTest::EnsureQtApplication();
        // Set before the engine starts, so that errors traced during start-up are recorded as
        // well.
        cEventLoggerInterface::SetInstance(&mTraces);
        ASSERT_TRUE(mFolder.isValid());
        mApplication = std::make_unique<cOfflineEngineApplication>(mFolder.filePath("Engine"));
        mApplication->Start();
        ASSERT_TRUE(WaitForLinks());
        {
            cSyscallMessagesPollLocker pollLock;
            mMidi = std::make_unique<cScriptedMidiNames>();
        }
        cUIManagerHolder::CreateInstance();
        mNames = cUIManagerHolder::Instance()->GetUINameColourManager();
        // The channels alone, without the login's other managers.
        mGivenChannels = std::make_unique<nHolderPhases::cGivenChannelManager>();
        mChannels = cUIManagerHolder::Instance()->GetChannelManager();
        ASSERT_NE(mChannels, nullptr);
        ASSERT_TRUE(WaitForLinks());
    }
    // Takes things down in the reverse of the order SetUp made them: the touch-screen side first,
    // then the servers it links to. The logger is cleared last, so whatever is traced on the way
    // down still has a live object to go to.
    void TearDown() override
    {
        mGivenChannels.reset();
        cUIManagerHolder::DeleteInstance();
        {
            cSyscallMessagesPollLocker pollLock;
            mMidi.reset();
        }
        mApplication.reset();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // Finds an engine object by its net name and runs f on it with the message-poll lock held. A
    // missing object or one of another type fails the assertion, which leaves only this function:
    // EngineName then returns an empty string and EngineColour RGB_LED_OFF.
    template <typename T>
    void OnEngine(const char* name, const std::function<void(T&)>& f)
    {
        cSyscallMessagesPollLocker pollLock;
        T* const object = dynamic_cast<T*>(FindLocal(name));
        ASSERT_NE(object, nullptr) << name;
        f(*object);
    }
    // Takes and releases the poll lock on each call, so it can be the condition of a WaitUntil
    // while messages keep flowing in between.
    std::string EngineName(const char* server, UBYTE channel)
    {
        std::string text;
        OnEngine<cNameColourManager>(server, [&](cNameColourManager& names) { text = names.GetChannelName(channel); });
        return text;
    }
    eRGBLEDColours EngineColour(const char* server, UBYTE channel)
    {
        eRGBLEDColours colour = RGB_LED_OFF;
        OnEngine<cNameColourManager>(server,
                                     [&](cNameColourManager& names) { colour = names.GetChannelColour(channel); });
        return colour;
    }
    // A message as a server sends it, handed to the manager on this thread under the poll lock.
    void Deliver(UWORD method, const std::vector<UBYTE>& data)
    {
        // The manager has handled the message by the time this returns, so a test can check the
        // result at once without waiting. An empty vector makes a message of length zero.
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(data.data(), UWORD(data.size()));
        message.mMethod = method;
        cSyscallMessagesPollLocker pollLock;
        mNames->EntrypointMessage(message);
    }

    // Declared first and so destroyed last, after everything that might still trace to it.
    cRecordingEventLogger mTraces;
    QTemporaryDir mFolder;
    std::unique_ptr<cOfflineEngineApplication> mApplication;
    std::unique_ptr<cScriptedMidiNames> mMidi;
    cUINameColourManager* mNames = nullptr;
    cChannelManager* mChannels = nullptr;
    std::unique_ptr<nHolderPhases::cGivenChannelManager> mGivenChannels;
};

// Compares the touch screen's copy with what each server really holds, not with fixed texts, then
// checks the order in which the links were made.
TEST_F(cUINameColourManagerTest, EveryStripReadsItsServersValueOnceLinked)
{
    // Each engine server's first strips, its last strip, the monitors and the MIDI strips.
    for (int type = INPUT_CHANNEL; type <= DCA_CHANNEL; ++type)
    {
        // The table has no row for type 0, so a type sits one row lower: MONO_AUX_CHANNEL, type 4,
        // is row 3.
        const sNameColourManagerDefinition& row = kEngineNameColourManagers[type - 1];
        for (const UBYTE channel : {UBYTE(0), UBYTE(1), UBYTE(row.mNumberOfChannels - 1)})
        {
            const sChannelStripKey key = Key(eChannelStripType(type), channel);
            // Linking and the arrival of the value are separate steps, so the first reads may
            // still see the copy from before the server's message.
            ASSERT_TRUE(WaitUntil([&] { return mNames->GetName(key).toStdString() == EngineName(row.mName, channel); }))
                << type << "/" << int(channel) << " " << mNames->GetName(key).toStdString();
            EXPECT_EQ(mNames->GetLCDBacklightColour(key), EngineColour(row.mName, channel)) << type;
            EXPECT_EQ(mNames->GetLCDBacklightColour(key), row.mDefaultColour) << type;
        }
    }
    EXPECT_EQ(mNames->GetName(Key(MONO_WEDGE_CHANNEL, 0)), QLatin1String("Wedge"));
    EXPECT_EQ(mNames->GetName(Key(STEREO_IEM_CHANNEL, 0)), QLatin1String("IEM"));
    EXPECT_EQ(mNames->GetLCDBacklightColour(Key(STEREO_IEM_CHANNEL, 0)), RGB_LED_RED);
    ASSERT_TRUE(WaitUntil([&] { return mNames->GetName(Key(kMidi, 31)) == QLatin1String("Pad 31"); }));
    EXPECT_EQ(mNames->GetLCDBacklightColour(Key(kMidi, 31)), eRGBLEDColours((32 + 31) % 8));
    // Within a server the links go name, colour, strip by strip.
    const std::vector<UWORD> linked = mMidi->Linked();
    // 32 names and 32 colours, each linked once. For n = 3, entries 6 and 7 must be 0x1003 and
    // 0x1023; a relink or another order would shift the pairs.
    ASSERT_EQ(linked.size(), 64u);
    for (UWORD n = 0; n < 32; ++n)
    {
        EXPECT_EQ(linked[2 * n], UWORD(0x1000 + n));
        EXPECT_EQ(linked[2 * n + 1], UWORD(0x1020 + n));
    }
    EXPECT_EQ(mNames->GetNames(kMidi).size(), 32);
    EXPECT_EQ(mNames->GetNames(INPUT_CHANNEL).size(), 96);
    EXPECT_TRUE(mNames->GetNames(eChannelStripType(16)).isEmpty());
    EXPECT_EQ(mNames->GetColours(STEREO_MATRIX_CHANNEL).size(), 28);
}

// The touch screen keeps and tells the whole name, while the server gets at most eight bytes and
// never part of a character.
TEST_F(cUINameColourManagerTest, ATouchScreenNameIsToldAtOnceAndReachesTheServerCutToEightBytes)
{
    // The byte counts in the cases below hold for UTF-8, in which the "ä" takes two bytes. The
    // setting applies to the whole process.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    cRecordingListener listener;
    const sChannelStripKey key = Key(MONO_AUX_CHANNEL, 4);
    mNames->ListenToNameChanges(&listener, key);
    struct sCase
    {
        QString mName;
        // "Kontrabä" is 7 + 2 = 9 bytes; a plain cut at eight would leave half of the "ä", so the
        // whole character goes and seven bytes remain. "Trombä" is 5 + 2 = 7 bytes and passes
        // unchanged.
        std::string mOnServer;
    };
    // Nine characters, then eight bytes that would split the "ä" (two bytes at 7 and 8).
    const sCase cases[] = {{QStringLiteral("Keyboard"), "Keyboard"},
                           {QStringLiteral("Keyboards"), "Keyboard"},
                           {QString::fromUtf8("Kontrab\xc3\xa4"), "Kontrab"},
                           {QString::fromUtf8("Tromb\xc3\xa4"), "Tromb\xc3\xa4"}};
    size_t calls = 0;
    for (const sCase& row : cases)
    {
        mNames->SetName(key, row.mName);
        // Before SetName returns the copy and the listener have it whole.
        EXPECT_EQ(mNames->GetName(key), row.mName);
        // Exactly one more call for each SetName. If the server's shortened name came back as a
        // change of its own, the count would be too high on the next round.
        ASSERT_EQ(listener.Count(), ++calls);
        EXPECT_EQ(listener.Calls().back().mName, row.mName);
        EXPECT_EQ(listener.Calls().back().mThread, QThread::currentThreadId());
        ASSERT_TRUE(WaitUntil([&] { return EngineName("Mono Aux Channel Name Colour Manager", 4) == row.mOnServer; }))
            << row.mOnServer << " / " << EngineName("Mono Aux Channel Name Colour Manager", 4);
    }
    // The same name again: nothing told.
    mNames->SetName(key, cases[3].mName);
    EXPECT_EQ(listener.Count(), calls);
    mNames->ResetName(key);
    // A reset gives the strip's number counted from one, so strip 4 becomes "5".
    EXPECT_EQ(mNames->GetName(key), QLatin1String("5"));
    ASSERT_TRUE(WaitUntil([&] { return EngineName("Mono Aux Channel Name Colour Manager", 4) == "5"; }));
    mNames->SetColour(key, RGB_LED_WHITE);
    // The one call beyond the earlier count is the one ResetName made; SetColour adds none.
    ASSERT_EQ(listener.Count(), calls + 1) << "the colour goes to colour listeners only";
    ASSERT_TRUE(WaitUntil([&] { return EngineColour("Mono Aux Channel Name Colour Manager", 4) == RGB_LED_WHITE; }));
    // The manager keeps a plain pointer to the listener, so every test takes a local listener off
    // again before it goes out of scope.
    mNames->StopListeningToNameChanges(&listener, key);
}

// Follows a change from the surface inwards, then uses a change made here to show that nothing was
// echoed.
TEST_F(cUINameColourManagerTest, AServerChangeIsToldOnTheMessageThreadPassedOnAndNeverSentBack)
{
    cRecordingListener listener;
    mNames->ListenToNameChanges(&listener, Key(kMidi, 2));
    mNames->ListenToColourChanged(&listener, Key(kMidi, 2));
    ASSERT_TRUE(WaitUntil([&] { return mNames->GetName(Key(kMidi, 2)) == QLatin1String("Pad 2"); }));
    {
        cSyscallMessagesPollLocker pollLock;
        // Parameters 2 and 34 are the name and the colour of the same strip, so the listener hears
        // both, in the order sent.
        mMidi->Change(2, {'S', 'n', 'a', 'r', 'e', 0});
        mMidi->Change(32 + 2, {UBYTE(RGB_LED_CYAN)});
        // Equal to what is held: no one is told.
        mMidi->Change(3, {'P', 'a', 'd', ' ', '3', 0});
    }
    ASSERT_TRUE(WaitUntil([&] { return listener.Count() == 2; }));
    const auto calls = listener.Calls();
    EXPECT_EQ(calls[0].mName, QLatin1String("Snare"));
    EXPECT_EQ(calls[1].mColour, int(RGB_LED_CYAN));
    // Server changes are told on the thread that delivers the message, unlike SetName, which tells
    // listeners on the caller's thread. Listeners must cope with both.
    EXPECT_NE(calls[0].mThread, QThread::currentThreadId());
    // A touch-screen change after it: the only message the surface gets is this one.
    mNames->SetColour(Key(kMidi, 5), RGB_LED_GREEN);
    ASSERT_TRUE(WaitUntil([&] { return !mMidi->Received().empty(); }));
    const auto received = mMidi->Received();
    // An echo of "Snare" or of the cyan would have been caused earlier than the green and would
    // stand in this list too. The one entry, method 0x1025, is the colour of strip 5.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, UWORD(0x1020 + 5));
    EXPECT_EQ(received[0].second, std::vector<UBYTE>{UBYTE(RGB_LED_GREEN)});
    // The green was for strip 5, and this listener is registered for strip 2 only.
    EXPECT_EQ(listener.Count(), 2u);
    mNames->StopListeningToNameChanges(&listener, Key(kMidi, 2));
    mNames->StopListeningToColourChanged(&listener, Key(kMidi, 2));
}

TEST_F(cUINameColourManagerTest, AStereoInputPairReadsItsLeftMemberAndTellsBothMembers)
{
    OnEngine<cNameColourManager>("Input Channel Name Colour Manager", [](cNameColourManager& names) {
        names.SetChannelName(2, "Left");
        names.SetChannelName(3, "Right");
    });
    ASSERT_TRUE(WaitUntil([&] { return mNames->GetName(Key(INPUT_CHANNEL, 3)) == QLatin1String("Right"); }));
    // As the holder passes on the stage box's input configuration.
    sInputConfigurationSettings inputs;
    // The flags are indexed by pair, not by input: pair 1 is inputs 2 and 3.
    inputs.mIsStereo[1] = true;
    mNames->SetInputConfiguration(inputs);
    mChannels->NewInputConfiguration(sMixerConfigurationSettings(), inputs);
    ASSERT_TRUE(WaitUntil([&] { return mNames->GetName(Key(INPUT_CHANNEL, 3)) == QLatin1String("Left"); }));
    // The channel model must agree with the manager about the right member, as its channel shows
    // the name too.
    EXPECT_EQ(mChannels->GetChannel(INPUT_CHANNEL, 3)->GetName(), QLatin1String("Left"));
    cRecordingListener left;
    cRecordingListener right;
    mNames->ListenToNameChanges(&left, Key(INPUT_CHANNEL, 2));
    mNames->ListenToNameChanges(&right, Key(INPUT_CHANNEL, 3));
    mNames->SetName(Key(INPUT_CHANNEL, 2), QStringLiteral("Keys"));
    ASSERT_EQ(left.Count(), 1u);
    ASSERT_EQ(right.Count(), 1u);
    EXPECT_EQ(right.Calls()[0].mName, QLatin1String("Keys"));
    // The right member is told under its own key, number 3, although the change was made on input
    // 2. A listener can therefore compare the key with its own strip.
    EXPECT_EQ(right.Calls()[0].mKey.mChannelStripTypeNumber, 3);
    mNames->StopListeningToNameChanges(&left, Key(INPUT_CHANNEL, 2));
    mNames->StopListeningToNameChanges(&right, Key(INPUT_CHANNEL, 3));
}

// A name set or reset here for a monitor strip changes nothing, neither in the local copy nor on
// the server, and is not told. Colours take the usual way out.
TEST_F(cUINameColourManagerTest, MonitorNamesAreTheServersAloneButTheirColoursAreSentFromHere)
{
    cRecordingListener listener;
    mNames->ListenToNameChanges(&listener, Key(MONO_WEDGE_CHANNEL, 0));
    mNames->SetName(Key(MONO_WEDGE_CHANNEL, 0), QStringLiteral("Floor"));
    mNames->ResetName(Key(STEREO_IEM_CHANNEL, 0));
    EXPECT_EQ(mNames->GetName(Key(MONO_WEDGE_CHANNEL, 0)), QLatin1String("Wedge"));
    EXPECT_EQ(mNames->GetName(Key(STEREO_IEM_CHANNEL, 0)), QLatin1String("IEM"));
    EXPECT_EQ(listener.Count(), 0u);
    mNames->SetColour(Key(STEREO_IEM_CHANNEL, 0), RGB_LED_BLUE);
    // Both monitor types share one server: the wedge is its channel 0 and the IEM its channel 1,
    // so strip 0 of the IEM type is read at channel 1.
    ASSERT_TRUE(WaitUntil([&] { return EngineColour("Monitor Channel Name Colour Manager", 1) == RGB_LED_BLUE; }));
    // Read once the colour, which was set after the refused name, has arrived.
    EXPECT_EQ(EngineName("Monitor Channel Name Colour Manager", 0), "Wedge");
    // The server's own change still comes in.
    OnEngine<cNameColourManager>("Monitor Channel Name Colour Manager",
                                 [](cNameColourManager& names) { names.SetChannelName(0, "Floor"); });
    ASSERT_TRUE(WaitUntil([&] { return listener.Count() == 1; }));
    EXPECT_EQ(mNames->GetName(Key(MONO_WEDGE_CHANNEL, 0)), QLatin1String("Floor"));
    mNames->StopListeningToNameChanges(&listener, Key(MONO_WEDGE_CHANNEL, 0));
}

// Checks that a double registration counts once, and that keys without a held strip give the exact
// error texts, or none where silence is the rule.
TEST_F(cUINameColourManagerTest, ListenersAndKeysOutsideTheHeldStripsAreTracedAsSpelt)
{
    cRecordingListener listener;
    mNames->ListenToNameChanges(&listener, Key(DCA_CHANNEL, 3));
    mNames->ListenToNameChanges(&listener, Key(DCA_CHANNEL, 3));
    // Listed once, beside the channel model's channel of that strip.
    const auto listed = [&](const sChannelStripKey& key) {
        const std::vector<cNameChangeListener*> listeners = mNames->GetNameListeners(key);
        // The listener has two base classes, so its address as a name listener need not be that of
        // the object; the cast gives the pointer the manager's list holds.
        return std::count(listeners.begin(), listeners.end(), static_cast<cNameChangeListener*>(&listener));
    };
    EXPECT_EQ(listed(Key(DCA_CHANNEL, 3)), 1);
    mNames->SetName(Key(DCA_CHANNEL, 3), QStringLiteral("Vocals"));
    EXPECT_EQ(listener.Count(), 1u);
    mNames->StopListeningToNameChanges(&listener, Key(DCA_CHANNEL, 3));
    // One stop undoes both registrations, since the second added nothing.
    EXPECT_EQ(listed(Key(DCA_CHANNEL, 3)), 0);
    mNames->SetName(Key(DCA_CHANNEL, 3), QStringLiteral("Horns"));
    EXPECT_EQ(listener.Count(), 1u);

    struct sCase
    {
        std::function<void()> mCall;
        // Compared with the traced text as it is, so the spelling here must follow the manager's,
        // letter for letter.
        const char* mTrace;
    };
    // DCA numbers 16, 17 and 23 count as mute groups, for which listening and stopping are both
    // refused. Types 16 and 17 are unknown, and reading them gives "NoName" or RGB_LED_OFF beside
    // the trace.
    const sCase cases[] = {
        {[&] { mNames->ListenToNameChanges(&listener, Key(DCA_CHANNEL, 16)); },
         "Cannot Listen to name changes for Mute Groups"},
        {[&] { mNames->StopListeningToNameChanges(&listener, Key(DCA_CHANNEL, 17)); },
         "Cannot stop listening to name changes for Mute Groups"},
        {[&] { mNames->ListenToColourChanged(&listener, Key(DCA_CHANNEL, 23)); },
         "Cannot Listen to colour changes for Mute Groups"},
        {[&] { mNames->StopListeningToColourChanged(&listener, Key(DCA_CHANNEL, 16)); },
         "Cannot stop listening to colour changes for Mute Groups"},
        {[&] { EXPECT_EQ(mNames->GetName(Key(eChannelStripType(16), 0)), QLatin1String("NoName")); },
         "Unhandled channel strip type, 16, 0"},
        {[&] { EXPECT_EQ(mNames->GetLCDBacklightColour(Key(eChannelStripType(17), 2)), RGB_LED_OFF); },
         "Unhandeled channel strip type, 17, 2"},
    };
    for (const sCase& row : cases)
    {
        // Cleared for each row, so an error from an earlier row cannot satisfy or spoil the count.
        mTraces.Clear();
        row.mCall();
        EXPECT_EQ(mTraces.CountErrors(row.mTrace), 1) << row.mTrace;
    }
    mTraces.Clear();
    // NO_CHANNEL is a valid key with fixed answers and no trace. Setting a name on type 16 is also
    // ignored in silence, although reading one is traced.
    EXPECT_EQ(mNames->GetName(Key(NO_CHANNEL, 0)), QLatin1String("Unused"));
    EXPECT_EQ(mNames->GetLCDBacklightColour(Key(NO_CHANNEL, 0)), RGB_LED_OFF);
    mNames->SetName(Key(eChannelStripType(16), 0), QStringLiteral("PAFL"));
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

// Hands raw messages straight to the manager, to fix what it takes from payloads that are empty,
// unterminated, too long or out of range.
TEST_F(cUINameColourManagerTest, ShortNameAndColourMessagesAreDroppedAndTextsEndWithTheMessage)
{
    const sChannelStripKey key = Key(STEREO_GROUP_CHANNEL, 1);
    // These are the methods on the manager's own side at which the values of stereo group strip 1
    // arrive: one above those of strip 0 in each block.
    const UWORD name = UWORD(0x1130 + 1);
    const UWORD colour = UWORD(0x114C + 1);
    // The server's first name has to be in before the cases start; arriving later, it would
    // overwrite what they deliver.
    ASSERT_TRUE(WaitUntil([&] { return mNames->GetName(key) == QLatin1String("2"); })) << mNames->GetName(key).toStdString();
    struct sCase
    {
        UWORD mMethod;
        std::vector<UBYTE> mData;
        QString mName;
        eRGBLEDColours mColour;
        bool mTraced;
    };
    const eRGBLEDColours blue = RGB_LED_BLUE;
    // The rows build on each other. A dropped message leaves the strip as the row before left it,
    // which is why the colour rows expect "Gtr". In the magenta row only the first byte counts and
    // the two 9s are ignored.
    const sCase cases[] = {
        {name, {}, QStringLiteral("2"), blue, true},
        {colour, {}, QStringLiteral("2"), blue, true},
        // No NUL: the text ends with the message.
        {name, {'B', 'a', 's', 's'}, QStringLiteral("Bass"), blue, false},
        {name, {'G', 't', 'r', 0, 'x', 'y'}, QStringLiteral("Gtr"), blue, false},
        {colour, {UBYTE(RGB_LED_MAGENTA), 9, 9}, QStringLiteral("Gtr"), RGB_LED_MAGENTA, false},
        // A byte that names no colour: the pages index their colour tables with it.
        {colour, {8}, QStringLiteral("Gtr"), RGB_LED_MAGENTA, true},
        {colour, {0xFF}, QStringLiteral("Gtr"), RGB_LED_MAGENTA, true},
    };
    for (const sCase& row : cases)
    {
        mTraces.Clear();
        Deliver(row.mMethod, row.mData);
        EXPECT_EQ(mNames->GetName(key), row.mName);
        EXPECT_EQ(mNames->GetLCDBacklightColour(key), row.mColour);
        // Checked both ways: a dropped message must be traced, and an accepted one must not be.
        EXPECT_EQ(mTraces.HasErrorContaining("dropped"), row.mTraced) << row.mData.size();
    }
}

TEST_F(cUINameColourManagerTest, AColourTaskOfNoLEDColourIsTracedAndStoresNothing)
{
    const sChannelStripKey key = Key(MONO_AUX_CHANNEL, 5);
    cRecordingListener listener;
    mNames->ListenToColourChanged(&listener, key);
    mNames->SetColour(key, RGB_LED_YELLOW);
    ASSERT_EQ(listener.Count(), 1u);
    mTraces.Clear();
    // Two bad tasks in one batch: the first must not keep the second from being looked at, so each
    // gets a trace of its own. The valid colours are 0 to 7, which makes 8 the first value
    // refused.
    mNames->PerformColourTasks({{key, eRGBLEDColours(8)}, {Key(MONO_AUX_CHANNEL, 6), eRGBLEDColours(200)}});
    const std::string notSet = " is none of the 8 LED colours; not set";
    // The text gives strip type and number: 4 is MONO_AUX_CHANNEL, 5 the strip.
    EXPECT_EQ(mTraces.CountErrors("UI Name Colour Manager: colour 8 for strip 4, 5" + notSet), 1);
    EXPECT_EQ(mTraces.CountErrors("UI Name Colour Manager: colour 200 for strip 4, 6" + notSet), 1);
    EXPECT_EQ(mNames->GetLCDBacklightColour(key), RGB_LED_YELLOW);
    EXPECT_EQ(listener.Count(), 1u);
    // Nothing went out for them either: the server keeps the last good colour.
    ASSERT_TRUE(WaitUntil([&] { return EngineColour("Mono Aux Channel Name Colour Manager", 5) == RGB_LED_YELLOW; }));
    // The wait above ends as soon as yellow is seen; the second read, after a pause, checks that
    // nothing has replaced it.
    QThread::msleep(60);
    EXPECT_EQ(EngineColour("Mono Aux Channel Name Colour Manager", 5), RGB_LED_YELLOW);
    mNames->StopListeningToColourChanged(&listener, key);
}

// A listener may be destroyed as soon as its stop returns, so a stop from another thread has to
// wait for a call already under way.
TEST_F(cUINameColourManagerTest, AListenerThatStopsIsNeverCalledAfterTheStopReturns)
{
    // The message thread is held inside a delivery to the listener while this thread stops it.
    cHoldGate gate;
    cRecordingListener listener;
    listener.mGate = &gate;
    const sChannelStripKey key = Key(FX_RETURN_CHANNEL, 6);
    mNames->ListenToNameChanges(&listener, key);
    OnEngine<cNameColourManager>("FX Return Channel Name Colour Manager",
                                 [](cNameColourManager& names) { names.SetChannelName(6, "Verb"); });
    // From here the message thread is known to be inside the listener, so the stop below really
    // meets a delivery in progress.
    ASSERT_TRUE(gate.WaitForHeld(1));
    std::promise<void> stop;
    const std::future<void> stopped = stop.get_future();
    // Runs the stop on a thread of its own, so that this one can watch it block. Until the join
    // only EXPECT checks may be used: an ASSERT would return from the test, and destroying a
    // std::thread that is still joinable ends the program.
    std::thread stopper([&] {
        mNames->StopListeningToNameChanges(&listener, key);
        stop.set_value();
    });
    // The stop waits for the delivery under way. The held message thread keeps the message-poll lock,
    // so this thread waits without running its event loop: a timer there that takes the lock would
    // stall it until the gate gives up, and the stop would be seen returning only after the delivery.
    EXPECT_EQ(stopped.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    gate.Open();
    stopper.join();
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    // The held call is finished and kept, not cancelled by the stop.
    ASSERT_EQ(listener.Count(), 1u);
    OnEngine<cNameColourManager>("FX Return Channel Name Colour Manager",
                                 [](cNameColourManager& names) { names.SetChannelName(6, "Plate"); });
    // The new name in the manager's copy shows that the second change was handled, so the
    // unchanged count means that the listener was passed over, not that the message is still on
    // its way.
    ASSERT_TRUE(WaitUntil([&] { return mNames->GetName(key) == QLatin1String("Plate"); }));
    EXPECT_EQ(listener.Count(), 1u);
}

TEST_F(cUINameColourManagerTest, AListenerMayStopItselfWhileItIsToldOfAServerChange)
{
    // The stop comes from the delivering thread: it must not wait for its own delivery.
    cRecordingListener listener;
    const sChannelStripKey key = Key(FX_RETURN_CHANNEL, 5);
    // The stop runs inside UpdateName, on the message thread. If it waited for running deliveries
    // as a stop from another thread does, it would wait for itself.
    listener.mOnCall = [&] { mNames->StopListeningToNameChanges(&listener, key); };
    mNames->ListenToNameChanges(&listener, key);
    OnEngine<cNameColourManager>("FX Return Channel Name Colour Manager",
                                 [](cNameColourManager& names) { names.SetChannelName(5, "Verb"); });
    // The call is kept only after the hook returns, so a count of one also proves that the stop
    // came back.
    ASSERT_TRUE(WaitUntil([&] { return listener.Count() == 1; }));
    EXPECT_NE(listener.Calls()[0].mThread, QThread::currentThreadId());
    const std::vector<cNameChangeListener*> listeners = mNames->GetNameListeners(key);
    EXPECT_EQ(std::count(listeners.begin(), listeners.end(), static_cast<cNameChangeListener*>(&listener)), 0);
    OnEngine<cNameColourManager>("FX Return Channel Name Colour Manager",
                                 [](cNameColourManager& names) { names.SetChannelName(5, "Plate"); });
    ASSERT_TRUE(WaitUntil([&] { return mNames->GetName(key) == QLatin1String("Plate"); }));
    EXPECT_EQ(listener.Count(), 1u);
}

TEST_F(cUINameColourManagerTest, AListenerStoppedByAnotherWhileAChangeIsToldHearsNothingOfIt)
{
    // Both hear the same change, the first first; its call stops the second, which may then go.
    cRecordingListener first;
    cRecordingListener second;
    const sChannelStripKey key = Key(FX_RETURN_CHANNEL, 4);
    // Runs on each call to the first listener, so it runs again for "Plate", when the second is no
    // longer listed.
    first.mOnCall = [&] { mNames->StopListeningToNameChanges(&second, key); };
    mNames->ListenToNameChanges(&first, key);
    mNames->ListenToNameChanges(&second, key);
    OnEngine<cNameColourManager>("FX Return Channel Name Colour Manager",
                                 [](cNameColourManager& names) { names.SetChannelName(4, "Verb"); });
    ASSERT_TRUE(WaitUntil([&] { return first.Count() == 1; }));
    OnEngine<cNameColourManager>("FX Return Channel Name Colour Manager",
                                 [](cNameColourManager& names) { names.SetChannelName(4, "Plate"); });
    // When the second change reaches the first listener, the telling of the first change is over.
    // A call that wrongly went to the second listener for "Verb" would be in its count by now.
    ASSERT_TRUE(WaitUntil([&] { return first.Count() == 2; }));
    EXPECT_EQ(second.Count(), 0u);
    mNames->StopListeningToNameChanges(&first, key);
}

// The stage box and the holder logged in beside the engine, as the program runs them.
class cNameColourManagerInHolderTest : public cHolderChannelsFixture
{
};

// A manager must find out about existing stereo pairs by itself when it is made, because the
// configuration message that set them will not come again.
TEST_F(cNameColourManagerInHolderTest, AManagerMadeAfterAStereoPairWasSetReadsThePairsLeftMember)
{
    auto* const stageBox =
        dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
    ASSERT_NE(stageBox, nullptr);
    // Starts from the settings in force, so that pair 1 is the only thing that changes.
    sInputConfigurationSettings inputs = stageBox->GetInputConfiguration();
    inputs.mIsStereo[1] = true;
    stageBox->SendInputConfigurationSetMessage(&inputs, false);
    // Sending does not change the settings at once; the rest relies on the engine having taken the
    // pair over.
    ASSERT_TRUE(WaitUntil([&] { return stageBox->GetInputConfiguration().mIsStereo[1]; }));
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const engine = dynamic_cast<cNameColourManager*>(FindLocal("Input Channel Name Colour Manager"));
        ASSERT_NE(engine, nullptr);
        engine->SetChannelName(2, "Left");
        engine->SetChannelName(3, "Right");
        // The two members get different colours as well, so that reading the wrong one shows for
        // colours and not only for names.
        engine->SetChannelColour(2, RGB_LED_CYAN);
        engine->SetChannelColour(3, RGB_LED_RED);
    }
    // The holder's own manager heard of the pair when it came.
    cUINameColourManager* const held = mHolder->GetUINameColourManager();
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return held->GetName(Key(INPUT_CHANNEL, 2)) == QLatin1String("Left"); }));
    EXPECT_EQ(held->GetName(Key(INPUT_CHANNEL, 3)), QLatin1String("Left"));

    // One made now, as after a new login, has had no configuration since the pair was set.
    std::unique_ptr<cUINameColourManager> later;
    {
        cSyscallMessagesPollLocker pollLock;
        later = std::make_unique<cUINameColourManager>("Later UI Name Colour Manager", "", "");
    }
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    // Nothing in this test hands the new manager a configuration, so reading "Left" for input 3
    // below depends on what it looked up itself.
    ASSERT_TRUE(WaitUntil([&] { return later->GetName(Key(INPUT_CHANNEL, 2)) == QLatin1String("Left"); }));
    EXPECT_EQ(later->GetName(Key(INPUT_CHANNEL, 3)), QLatin1String("Left"));
    EXPECT_EQ(later->GetLCDBacklightColour(Key(INPUT_CHANNEL, 3)), RGB_LED_CYAN);
    // Inputs outside the pair read their own.
    EXPECT_EQ(later->GetName(Key(INPUT_CHANNEL, 5)), later->GetNames(INPUT_CHANNEL)[5]);
    cSyscallMessagesPollLocker pollLock;
    // Drivers go first, then the object, both with the poll lock held. The reset is explicit
    // because the pointer is declared before the lock: left to the end of the scope, it would be
    // destroyed only after the lock had been released.
    later->DestroyDrivers();
    later.reset();
}

// Covers the gap in which the engine already treats the pair as stereo but the holder, whose work
// waits for the GUI thread, has not yet told the manager.
TEST_F(cNameColourManagerInHolderTest, ThePairsRightMemberTakesTheLeftNameTheEngineSendsOnceThePairIsStereo)
{
    auto* const stageBox =
        dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
    ASSERT_NE(stageBox, nullptr);
    cUINameColourManager* const names = mHolder->GetUINameColourManager();
    ASSERT_NE(names, nullptr);
    cRecordingListener right;
    names->ListenToNameChanges(&right, Key(INPUT_CHANNEL, 3));
    sInputConfigurationSettings inputs = stageBox->GetInputConfiguration();
    // The test means something only if the pair starts as two mono inputs.
    ASSERT_FALSE(inputs.mIsStereo[1]);
    inputs.mIsStereo[1] = true;
    stageBox->SendInputConfigurationSetMessage(&inputs, false);
    // The engine has made the pair stereo and names it before the GUI thread runs again, as it does
    // when that thread is busy: the holder has not passed the configuration on yet.
    ASSERT_TRUE(WaitWithoutEventsUntil([&] { return stageBox->GetInputConfiguration().mIsStereo[1]; }));
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const engine = dynamic_cast<cNameColourManager*>(FindLocal("Input Channel Name Colour Manager"));
        ASSERT_NE(engine, nullptr);
        engine->SetChannelName(2, "Keys");
    }
    // Other names may be told for the strip on the way, so this looks for one call with the new
    // name under the right member's key instead of counting calls.
    const auto toldKeys = [&] {
        const auto calls = right.Calls();
        return std::any_of(calls.begin(), calls.end(), [](const cRecordingListener::sCall& call) {
            return call.mName == QLatin1String("Keys") && call.mKey.mChannelStripTypeNumber == 3;
        });
    };
    // No events run during this wait, so the call can come only from the message thread and not
    // from the holder catching up.
    EXPECT_TRUE(WaitWithoutEventsUntil(toldKeys));
    EXPECT_EQ(names->GetName(Key(INPUT_CHANNEL, 3)), QLatin1String("Keys"));
    // And so it stays once the holder has caught up.
    Settle();
    // The configuration that now arrives late must not put back the right member's earlier name.
    EXPECT_EQ(names->GetName(Key(INPUT_CHANNEL, 3)), QLatin1String("Keys"));
    names->StopListeningToNameChanges(&right, Key(INPUT_CHANNEL, 3));
}
} // namespace
