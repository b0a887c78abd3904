// The touch screen's source selector client against the engine's real source
// select controller, on storage in a temporary folder: the links fill the
// copy, the pages' requests keep the list gap-free and reach the engine, the
// engine's list is not passed on, an aux output trims aux and main sources
// before the output goes out, names are Latin-1 both ways, and short, foreign
// or out-of-range input is traced and dropped. The manager's index checks.
// Messages are delivered on the test's thread.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/TouchScreen/UIManagers/SourceSelectorClient.h"
#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "StageBox/Core/SourceSelectorController.h"
#include "StageBox/Core/VXIdentification.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
using tClient = cSourceSelectorClient;

// Drives one client, linked to a real controller, through its UI setters and through raw messages,
// then compares three views of the result: the client's own copy, the controller's settings and
// the messages a subscribed recorder received. SetUp builds the engine side before the client and
// runs the system builder until it is idle. A test then acts, lets queued messages and Qt events
// run, and reads the outcome. TakeParameters and mErrors.Take empty their recorders, so they are
// called just before the step being measured. Source lists are flattened to integers and padded to
// twenty slots before they are compared.
sChannelStripKey Key(int type, int number)
{
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(type);
    key.mChannelStripTypeNumber = UBYTE(number);
    return key;
}

class cSourceSelectorClientTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        EnsureQtApplication("SourceSelectorClientTest");
        cRegistryWithBuilderFixture::SetUp();
        // The controller's links to mixers that are not here give up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        // The storage and the unit name file both live in this folder, so nothing after this works
        // without it.
        ASSERT_TRUE(mFolder.isValid());
        // The identification and the controller are both built on this storage, so it is made
        // before them and freed after them.
        mStorage =
            std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("EngineNV.dat"), 0x10000, false, true);
        mIdentification =
            std::make_unique<cVXIdentification>(nullptr, *mStorage, mFolder.filePath("OstrandUnitName.dat"));
        // A borrowed pointer: mIdentification keeps the ownership, so TearDown has to clear this
        // global as well as free the object.
        gVXIdentification = mIdentification.get();
        mEngine = std::make_unique<cSourceSelectorController>("Source Select Controller 01", *mStorage);
        // Whatever the controller queued while it was built is delivered before there is a client
        // to see it.
        DeliverAll();
        {
            // The lock covers the construction only; the scope ends before MakeLinks starts to
            // deliver messages.
            cSyscallMessagesPollLocker pollLock;
            mClient = std::make_unique<tClient>(0, "Source Selector Client 1");
        }
        MakeLinks();
        // A page's drivers, subscribed to what the client passes on.
        mPage = MakeRecorder("Source Select Page");
        // The range covers 0x1000 for the list, 0x1001 for the output, three runs of twenty
        // per-slot values from 0x1002, 0x1016 (names) and 0x102A, and the fade-in time at 0x103E.
        // The requests 0x1041 and 0x1042 lie outside it, so the page does not record them.
        for (UWORD method = 0x1000; method <= 0x103F; ++method)
        {
            Subscribe(*mClient, kLocalConnection, mPage->GetHandle(), method, method);
        }
        // Both recorders are emptied last, so that a test counts only what it causes itself and
        // not the traffic of linking and subscribing.
        TakeParameters(*mPage);
        mErrors.Take();
    }
    // Takes things down against the order of SetUp: the client goes before the engine it is linked
    // to, and the storage goes last of the engine's parts.
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            // The drivers go while the client is still whole, and under the lock. The manager test
            // has already made this call on the same client, so a second call has to be harmless.
            mClient->DestroyDrivers();
            mClient.reset();
        }
        mPage.reset();
        mEngine.reset();
        mIdentification.reset();
        gVXIdentification = nullptr;
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Runs deliveries until the builder is neither busy nor has work queued. The count only bounds
    // the loop, so that a link that never completes cannot hang the run; the last delivery picks
    // up what the final step sent.
    static void MakeLinks()
    {
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        DeliverAll();
    }
    // Messages go first, because their handlers may queue Qt events, which the second call then
    // runs.
    void Settle()
    {
        DeliverAll();
        QCoreApplication::processEvents();
    }
    // Sets the sources from slot 0 on through the client, one request each.
    void SetSources(const std::vector<sChannelStripKey>& keys)
    {
        // Each request is settled before the next, so every slot is placed against an up-to-date
        // list. Slots past the last key keep what they held; a test that needs them empty has to
        // clear them itself.
        for (size_t slot = 0; slot < keys.size(); ++slot)
        {
            mClient->UISetSourceChannelStripKey(UBYTE(slot), keys[slot], false);
            Settle();
        }
    }
    std::vector<sChannelStripKey> ClientSources() const
    {
        std::vector<sChannelStripKey> keys;
        for (UBYTE slot = 0; slot < 20; ++slot)
        {
            keys.push_back(mClient->GetSourceChannelStripKey(slot));
        }
        return keys;
    }
    // Makes one integer of each key so that lists compare and print simply: Key(4, 1) becomes 4 *
    // 256 + 1 = 1025. The number is a single byte, so two different keys cannot give the same
    // value.
    static std::vector<int> Flat(const std::vector<sChannelStripKey>& keys)
    {
        std::vector<int> flat;
        for (const sChannelStripKey& key : keys)
        {
            flat.push_back(int(key.mChannelStripType) * 256 + key.mChannelStripTypeNumber);
        }
        return flat;
    }
    std::vector<int> EngineSources() const
    {
        const sSourceSelectorControllerSettings& settings = mEngine->GetSettings();
        // Reads the controller's settings directly, not through messages, so it shows what really
        // reached the engine.
        return Flat(std::vector<sChannelStripKey>(settings.mSources, settings.mSources + 20));
    }
    static std::vector<int> Padded(std::vector<sChannelStripKey> keys)
    {
        // The added keys are default-built, so the comparisons rely on an empty slot holding that
        // same value.
        keys.resize(20);
        return Flat(keys);
    }
    // A message to the client, as from the engine's controller unless told otherwise.
    void ToClient(UWORD method, const QByteArray& data, UWORD connection = kLocalConnection, UWORD source = 0)
    {
        // A source of 0 means the controller's handle, so handle 0 itself cannot be given as a
        // sender.
        Deliver(connection, source != 0 ? source : mEngine->GetHandle(), mClient->GetHandle(), method, data);
        QCoreApplication::processEvents();
    }

    // Declared first and therefore destroyed last, after the objects that keep files in the
    // folder.
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cVXIdentification> mIdentification;
    std::unique_ptr<cSourceSelectorController> mEngine;
    std::unique_ptr<tClient> mClient;
    std::unique_ptr<cRecordingObject> mPage;
};

TEST_F(cSourceSelectorClientTest, LinksFillTheCopyFromTheEngine)
{
    // The expected values are read from the controller, so the test holds whatever defaults it
    // starts with.
    const sSourceSelectorControllerSettings& settings = mEngine->GetSettings();
    EXPECT_EQ(Flat(ClientSources()), EngineSources());
    for (UBYTE slot = 0; slot < 20; ++slot)
    {
        EXPECT_EQ(mClient->GetSourceChannelName(slot), QString::fromLatin1(settings.mLabels[slot].mName)) << int(slot);
        EXPECT_EQ(UBYTE(mClient->GetSourceChannelColour(slot)), settings.mLabels[slot].mColour);
    }
    EXPECT_EQ(mClient->GetFadeInTime(), settings.mFadeInTime);
    EXPECT_EQ(mClient->GetFadeOutTime(), settings.mFadeOutTime);
    EXPECT_EQ(mErrors.Count("dropped"), 0) << mErrors.Take();
}

TEST_F(cSourceSelectorClientTest, DefaultNamesUntilTheEngineAnswers)
{
    // Held to the end of the test, in which nothing is delivered, so this client never gets an
    // answer and keeps its defaults. The names count from zero: Source0 to Source19.
    cSyscallMessagesPollLocker pollLock;
    tClient unlinked(7, "Source Selector Client Unlinked");
    for (UBYTE slot = 0; slot < 20; ++slot)
    {
        EXPECT_EQ(unlinked.GetSourceChannelName(slot), QString("Source%1").arg(slot));
    }
    EXPECT_EQ(unlinked.GetOutputDescription(), "Unassigned");
    unlinked.DestroyDrivers();
}

TEST_F(cSourceSelectorClientTest, APlaceBeyondTheEndFollowsTheLastSourceAndReachesTheEngine)
{
    SetSources({Key(1, 0), Key(1, 1)});
    TakeParameters(*mPage);
    QSignalSpy sources(mClient.get(), &tClient::SourcesChanged);
    // Two sources are in use, so the request for slot 9 lands in slot 2, the first free one.
    mClient->UISetSourceChannelStripKey(9, Key(1, 5), false);
    Settle();
    EXPECT_EQ(Flat(ClientSources()), Padded({Key(1, 0), Key(1, 1), Key(1, 5)}));
    EXPECT_EQ(EngineSources(), Padded({Key(1, 0), Key(1, 1), Key(1, 5)}));
    const std::vector<sReceivedMessage> sent = TakeParameters(*mPage);
    ASSERT_EQ(DataOf(sent, 0x1000).size(), 1u);
    // Twenty slots of two bytes each, type then number, so the first three sources read 1,0 then
    // 1,1 then 1,5.
    EXPECT_EQ(DataOf(sent, 0x1000)[0].size(), 40);
    EXPECT_EQ(DataOf(sent, 0x1000)[0].left(6), QByteArray("\x01\x00\x01\x01\x01\x05", 6));
    EXPECT_EQ(sources.count(), 1);
    // The same key again changes nothing.
    mClient->UISetSourceChannelStripKey(2, Key(1, 5), false);
    Settle();
    EXPECT_TRUE(TakeParameters(*mPage).empty());
    EXPECT_EQ(sources.count(), 1);
}

TEST_F(cSourceSelectorClientTest, ClearingAMiddleSlotMovesTheRestDownAndSendsTheirData)
{
    SetSources({Key(1, 0), Key(1, 1), Key(1, 2), Key(1, 3)});
    TakeParameters(*mPage);
    mClient->UISetSourceChannelStripKey(1, Key(0, 0), true);
    Settle();
    EXPECT_EQ(Flat(ClientSources()), Padded({Key(1, 0), Key(1, 2), Key(1, 3)}));
    EXPECT_EQ(EngineSources(), Padded({Key(1, 0), Key(1, 2), Key(1, 3)}));
    const std::vector<sReceivedMessage> sent = TakeParameters(*mPage);
    EXPECT_EQ(DataOf(sent, 0x1000).size(), 1u);
    for (UWORD slot = 0; slot < 20; ++slot)
    {
        // Slot 0 lies before the gap and is not sent again. Slots 1 to 19 each get a new
        // neighbour's data, so each sends its three per-slot values once.
        const size_t expected = slot >= 1 ? 1u : 0u;
        EXPECT_EQ(DataOf(sent, UWORD(0x1016 + slot)).size(), expected) << slot;
        EXPECT_EQ(DataOf(sent, UWORD(0x102A + slot)).size(), expected) << slot;
        EXPECT_EQ(DataOf(sent, UWORD(0x1002 + slot)).size(), expected) << slot;
    }
    // The cleared slot's empty name and colour went to the end of the list.
    ASSERT_EQ(DataOf(sent, 0x1016 + 19).size(), 1u);
    // A name travels as nine bytes: up to eight characters and a closing zero.
    EXPECT_EQ(DataOf(sent, 0x1016 + 19)[0], QByteArray(9, '\0'));
    EXPECT_EQ(mClient->GetSourceChannelName(19), QString());
}

TEST_F(cSourceSelectorClientTest, SwapsNormaliseTheirSlots)
{
    struct sCase
    {
        UBYTE mA;
        UBYTE mB;
        std::vector<sChannelStripKey> mAfter;
        bool mSent;
    };
    // With three sources in use, 12 stands for slot 3, the first free one. Swapping it with slot 0
    // leaves a gap at the front, and closing that gap gives 1, 2, 0 and not a plain exchange of
    // the first and last. In the third case 5 and 12 both become slot 3, so there is nothing to
    // swap.
    const sCase cases[] = {
        {0, 2, {Key(1, 2), Key(1, 1), Key(1, 0)}, true},
        // An unused slot beyond the end: the source goes to the end of the used run.
        {0, 12, {Key(1, 1), Key(1, 2), Key(1, 0)}, true},
        // Both beyond the end are one slot after normalising: nothing.
        {5, 12, {Key(1, 0), Key(1, 1), Key(1, 2)}, false},
        {1, 1, {Key(1, 0), Key(1, 1), Key(1, 2)}, false},
    };
    for (const sCase& swap : cases)
    {
        SetSources({Key(1, 0), Key(1, 1), Key(1, 2)});
        // SetSources writes the first three slots only, so the rest are cleared to give each case
        // the same start.
        for (UBYTE slot = 3; slot < 20; ++slot)
        {
            mClient->UISetSourceChannelStripKey(slot, Key(0, 0), false);
            Settle();
        }
        TakeParameters(*mPage);
        mClient->UISwapSourceChannelStripKey(swap.mA, swap.mB);
        Settle();
        EXPECT_EQ(Flat(ClientSources()), Padded(swap.mAfter)) << int(swap.mA) << " " << int(swap.mB);
        EXPECT_EQ(EngineSources(), Padded(swap.mAfter)) << int(swap.mA) << " " << int(swap.mB);
        EXPECT_EQ(DataOf(TakeParameters(*mPage), 0x1000).size(), swap.mSent ? 1u : 0u);
    }
}

TEST_F(cSourceSelectorClientTest, AnAuxOutputTrimsAuxAndMainSourcesBeforeTheOutputGoesOut)
{
    // Types 4, 5 and 8 are the ones an aux output removes; the two sources of type 1 stay and
    // close up.
    SetSources({Key(1, 0), Key(4, 1), Key(1, 3), Key(8, 0), Key(5, 0)});
    TakeParameters(*mPage);
    // True although the output is not an aux yet: it tells that the list holds sources which an
    // aux output would remove.
    EXPECT_TRUE(mClient->InvalidChannelsPresent());
    // Refused because the list already holds this strip, while the next key is new and still
    // allowed under the present output.
    EXPECT_FALSE(mClient->CanSetSourceChannelStripKey(Key(1, 3)));
    EXPECT_TRUE(mClient->CanSetSourceChannelStripKey(Key(4, 2)));
    mClient->UISetOutputChannelStripKey(Key(4, 0));
    Settle();
    EXPECT_EQ(Flat(ClientSources()), Padded({Key(1, 0), Key(1, 3)}));
    EXPECT_EQ(EngineSources(), Padded({Key(1, 0), Key(1, 3)}));
    EXPECT_TRUE(IsSameStripKey(mEngine->GetSettings().mOutputChannel, Key(4, 0)));
    EXPECT_FALSE(mClient->InvalidChannelsPresent());
    // The same key was allowed before the output became an aux.
    EXPECT_FALSE(mClient->CanSetSourceChannelStripKey(Key(4, 2)));
    EXPECT_FALSE(mClient->CanSetSourceChannelStripKey(Key(8, 0)));
    // The empty key clears a slot, so it stays allowed with any output tried here.
    EXPECT_TRUE(mClient->CanSetSourceChannelStripKey(Key(0, 0)));
    // The list went before the output.
    const std::vector<sReceivedMessage> sent = TakeParameters(*mPage);
    std::vector<UWORD> order;
    // Names and other per-slot values may be sent in between; only the order of list and output
    // counts. The other way round the engine would for a moment hold an aux output together with
    // aux sources.
    for (const sReceivedMessage& message : sent)
    {
        if (message.mMethod == 0x1000 || message.mMethod == 0x1001)
        {
            order.push_back(message.mMethod);
        }
    }
    EXPECT_EQ(order, (std::vector<UWORD>{0x1000, 0x1001}));
    // An aux while the output already is one trims nothing.
    SetSources({Key(1, 0), Key(1, 3)});
    // Sent as the engine's own list, this puts an aux source beside an aux output without passing
    // the client's check. The four bytes and 36 zeros make the full forty.
    ToClient(0x1000, QByteArray("\x01\x00\x04\x01", 4) + QByteArray(36, '\0'));
    TakeParameters(*mPage);
    mClient->UISetOutputChannelStripKey(Key(5, 1));
    Settle();
    // The output went from one aux to another, so Key(4, 1) is still there.
    EXPECT_EQ(Flat(ClientSources()), Padded({Key(1, 0), Key(4, 1)}));
}

TEST_F(cSourceSelectorClientTest, TheEnginesListIsNotPassedOnItsOtherValuesAre)
{
    QSignalSpy sources(mClient.get(), &tClient::SourcesChanged);
    QSignalSpy levels(mClient.get(), &tClient::SourcesOnLevelChanged);
    ToClient(0x1000, QByteArray("\x01\x07", 2) + QByteArray(38, '\0'));
    // Slot 3 of the run that starts at 0x1002.
    ToClient(0x1002 + 3, QByteArray("\x12\x34", 2));
    ToClient(0x103E, QByteArray("\x01\x00", 2));
    const std::vector<sReceivedMessage> sent = TakeParameters(*mPage);
    EXPECT_TRUE(DataOf(sent, 0x1000).empty());
    EXPECT_EQ(DataOf(sent, 0x1002 + 3), (std::vector<QByteArray>{QByteArray("\x12\x34", 2)}));
    EXPECT_EQ(DataOf(sent, 0x103E), (std::vector<QByteArray>{QByteArray("\x01\x00", 2)}));
    EXPECT_EQ(mClient->GetSourceChannelStripKey(0).mChannelStripTypeNumber, 7);
    // Two bytes with the high one first: 01 00 is 0x100, or 256.
    EXPECT_EQ(mClient->GetFadeInTime(), 0x100);
    EXPECT_EQ(sources.count(), 1);
    EXPECT_EQ(levels.count(), 1);
    // Never back to the engine that sent it.
    EXPECT_EQ(mEngine->GetSettings().mFadeInTime, 0);
}

TEST_F(cSourceSelectorClientTest, NamesAreLatin1BothWaysCutToEightCharacters)
{
    // Nine characters, so the final r is cut. The literal is split before "ber" because a hex
    // escape takes in every hex digit that follows, and b and e are hex digits.
    mClient->UISetSourceChannelName(2, QString::fromUtf8("Caf\xC3\xA9 \xC3\x9C" "ber"));
    Settle();
    // The accented letters are one byte each here and two in UTF-8, so the limit of eight counts
    // characters and not UTF-8 bytes.
    EXPECT_EQ(QByteArray(mEngine->GetSettings().mLabels[2].mName), QByteArray("Caf\xE9 \xDC" "be"));
    EXPECT_EQ(mClient->GetSourceChannelName(2), QString::fromUtf8("Caf\xC3\xA9 \xC3\x9C" "be"));
    const std::vector<QByteArray> sent = DataOf(TakeParameters(*mPage), 0x1016 + 2);
    ASSERT_EQ(sent.size(), 1u);
    // The length is given because the closing zero belongs to the message and would otherwise end
    // the array early.
    EXPECT_EQ(sent[0], QByteArray("Caf\xE9 \xDC" "be\0", 9));
    // From the engine, Latin-1 too.
    ToClient(0x1016 + 4, QByteArray("\xC5sa\0\0\0\0\0\0", 9));
    EXPECT_EQ(mClient->GetSourceChannelName(4), QString::fromUtf8("\xC3\x85sa"));
    mClient->UISetSourceChannelColour(4, eRGBLEDColours(3));
    Settle();
    EXPECT_EQ(mEngine->GetSettings().mLabels[4].mColour, 3);
    EXPECT_EQ(UBYTE(mClient->GetSourceChannelColour(4)), 3);
}

TEST_F(cSourceSelectorClientTest, ShortForeignAndOutOfRangeInputIsTracedAndDropped)
{
    SetSources({Key(1, 0), Key(1, 1)});
    TakeParameters(*mPage);
    mErrors.Take();
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        UWORD mConnection;
        const char* mTrace;
    };
    // A set request is slot, type, number and a flag; a swap is two slots. The first four cases
    // are one or more bytes short, the next two name slots 20 and 21 (0x14 and 0x15), and the last
    // two are well formed but come over connection 5.
    const sCase cases[] = {
        {0x1000, QByteArray(39, '\x01'), kLocalConnection, "source list 0x1000 of 39 bytes, 40 needed; dropped"},
        {0x1041, QByteArray("\x00\x01\x09", 3), kLocalConnection, "set source 0x1041 of 3 bytes, 4 needed; dropped"},
        {0x1042, QByteArray("\x00", 1), kLocalConnection, "swap sources 0x1042 of 1 bytes, 2 needed; dropped"},
        {0x1001, QByteArray(), kLocalConnection, "output 0x1001 of 0 bytes, 2 needed; dropped"},
        {0x1041, QByteArray("\x14\x01\x09\x00", 4), kLocalConnection, "SourceChannel 20 < 20"},
        {0x1042, QByteArray("\x00\x15", 2), kLocalConnection, "SourceChannel 21 < 20"},
        {0x1000, QByteArray(40, '\x01'), 5, "which no link put here; dropped"},
        {0x1041, QByteArray("\x00\x01\x09\x00", 4), 5, "which no link put here; dropped"},
    };
    for (const sCase& bad : cases)
    {
        // Local cases use the controller's handle as the sender; the foreign ones use 0x40.
        ToClient(bad.mMethod, bad.mData, bad.mConnection, bad.mConnection == kLocalConnection ? 0 : 0x40);
        Settle();
        EXPECT_EQ(mErrors.Count(bad.mTrace), 1) << bad.mTrace << "\n" << mErrors.Take();
        // Emptied for each case, since several cases share the same trace text.
        mErrors.Take();
        EXPECT_EQ(Flat(ClientSources()), Padded({Key(1, 0), Key(1, 1)})) << bad.mTrace;
        EXPECT_EQ(EngineSources(), Padded({Key(1, 0), Key(1, 1)})) << bad.mTrace;
        EXPECT_TRUE(TakeParameters(*mPage).empty()) << bad.mTrace;
    }
    // An out-of-range read gives the empty key and leaves a trace. Nothing empties the recorder
    // before the setter below, so the count then goes from 1 to 2.
    EXPECT_TRUE(IsSameStripKey(mClient->GetSourceChannelStripKey(20), Key(0, 0)));
    EXPECT_EQ(mErrors.Count("SourceChannel 20 < 20"), 1);
    mClient->UISetSourceChannelName(20, "x");
    EXPECT_EQ(mErrors.Count("SourceChannel 20 < 20"), 2);
}

TEST_F(cSourceSelectorClientTest, OutputDescriptions)
{
    struct sCase
    {
        sChannelStripKey mOutput;
        const char* mText;
    };
    // Strip numbers count from zero and are shown from one, so number 6 reads as 7. The %1 is
    // filled in below with the short name of the type.
    const sCase cases[] = {
        {Key(0, 0), "Unassigned"},
        {Key(11, 0), "Unknown"},
        {Key(1, 4), "Unknown"},
        // No engine configuration names it here.
        {Key(4, 6), "%1:7 - NA"},
    };
    for (const sCase& output : cases)
    {
        QSignalSpy described(mClient.get(), &tClient::OutputDescriptionChanged);
        ToClient(0x1001, QByteArray(1, char(output.mOutput.mChannelStripType)) +
                             QByteArray(1, char(output.mOutput.mChannelStripTypeNumber)));
        QString expected = output.mText;
        if (expected.startsWith("%1"))
        {
            expected = expected.arg(cProjectUIUtility::GetChannelTypeShortName(output.mOutput.mChannelStripType, true));
        }
        EXPECT_EQ(mClient->GetOutputDescription(), expected);
        // No signal is also right: the second and third case both read "Unknown", so the text need
        // not change between them.
        EXPECT_LE(described.count(), 1);
    }
}

TEST_F(cSourceSelectorClientTest, TheManagerMakesTwentyClientsAndChecksItsIndex)
{
    std::unique_ptr<cSourceSelectorManager> manager;
    {
        // The manager's first client takes the fixture's client's name.
        cSyscallMessagesPollLocker pollLock;
        // Only the drivers go; the object stays in mClient for TearDown to free.
        mClient->DestroyDrivers();
        manager = std::make_unique<cSourceSelectorManager>(nullptr);
    }
    MakeLinks();
    // The engine has a single controller, so whatever the other nineteen clients traced while
    // looking for theirs is thrown away here.
    mErrors.Take();
    for (UBYTE selector = 0; selector < 20; ++selector)
    {
        ASSERT_NE(manager->GetSourceSelectorClient(selector), nullptr);
        EXPECT_EQ(manager->GetSourceSelectorClient(selector)->GetIndex(), selector);
        EXPECT_EQ(manager->GetObjectName(selector), QString("Source Selector Client %1").arg(selector + 1));
    }
    // The first client reaches the engine's first controller; its signals come through the manager.
    QSignalSpy sources(manager.get(), &cSourceSelectorManager::SourcesChanged);
    // The list is empty, so the request for slot 4 ends up in slot 0.
    manager->SetSourceChannelStripKey(0, 4, Key(1, 9), false);
    Settle();
    EXPECT_TRUE(IsSameStripKey(manager->GetSourceChannelStripKey(0, 0), Key(1, 9)));
    ASSERT_GE(sources.count(), 1);
    EXPECT_EQ(sources.first().at(0).value<UBYTE>(), 0);
    // Every index so far was valid; the calls below then use 20, 21 and 255 on purpose.
    EXPECT_EQ(mErrors.Count("SourceSelector"), 0);
    EXPECT_EQ(manager->GetSourceSelectorClient(20), nullptr);
    EXPECT_EQ(manager->GetObjectName(20), QString());
    EXPECT_TRUE(IsSameStripKey(manager->GetOutputChannelStripKey(20), Key(0, 0)));
    EXPECT_EQ(manager->GetOutputDescription(20), "Unavailable");
    EXPECT_EQ(manager->GetSourceChannelName(21, 0), "Unavailable");
    EXPECT_FALSE(manager->InvalidChannelsPresent(20));
    // For a valid selector the empty key is allowed, so this false comes from the index check.
    EXPECT_FALSE(manager->CanSetSourceChannelStripKey(20, Key(0, 0)));
    EXPECT_EQ(UBYTE(manager->GetSourceChannelColour(255, 0)), 0);
    manager->SetOutputChannelStripKey(20, Key(4, 0));
    manager->SetSourceChannelStripKey(20, 0, Key(1, 1), false);
    manager->SwapSourceChannelStripKey(20, 0, 1);
    manager->SetSourceChannelName(20, 0, "x");
    manager->SetSourceChannelColour(20, 0, eRGBLEDColours(1));
    Settle();
    // Each bad call traces once: six reads and five setters with 20 make 11, and 21 and 255 are
    // used once each.
    EXPECT_EQ(mErrors.Count("SourceSelector 20 >= 20"), 11) << mErrors.Take();
    EXPECT_EQ(mErrors.Count("SourceSelector 21 >= 20"), 1);
    EXPECT_EQ(mErrors.Count("SourceSelector 255 >= 20"), 1);
    {
        cSyscallMessagesPollLocker pollLock;
        manager->DestroyDrivers();
        manager.reset();
    }
}
} // namespace
