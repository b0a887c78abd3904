// The EQ graph driver and its net object on a real registry and system builder, linked by name to a
// probe engine object that records what it is sent and answers the links' requests for its current
// values; and the graph's back end on that driver. Messages are delivered on the test's thread;
// the driver's announcements reach the GUI thread's event loop as in the program.
#include "QtGUIComponents/qml/HPFQmlBand2.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "QtGUIComponents/qml/PEQNetObject2.h"
#include "QtGUIComponents/qml/PEQQmlBackEnd2.h"
#include "QtGUIComponents/qml/PEQQmlBand2.h"
#include "tests/QtGUIComponents/qml/PEQGraphTestSupport.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/SystemBuilder.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr const char* kEngineName = "PEQ Graph Test Engine";
constexpr const char* kDriverName = "Le PEQ Graph Test Graph";

// The engine's parameters of each field: a block of 0x10 per field, the band added.
constexpr UWORD kBypassBase = 0x10;
constexpr UWORD kRangeBase = 0x20;
constexpr UWORD kFreqBase = 0x30;
constexpr UWORD kWidthBase = 0x40;
constexpr UWORD kGainBase = 0x50;
constexpr UWORD kTypeBase = 0x60;
constexpr UWORD kHPFType = 0x70;
constexpr UWORD kLPFType = 0x71;
constexpr UWORD kBandPass = 0x72;
constexpr UWORD kBandPassFreq = 0x73;
constexpr UWORD kFullyBypassed = 0x74;

QByteArray Word(UWORD value)
{
    return QByteArray(1, char(value >> 8)) + QByteArray(1, char(value & 0xFF));
}

QByteArray Byte(UBYTE value)
{
    return QByteArray(1, char(value));
}

// The engine object: parameters 0x1000 + n, each with a current value it sends when a link asks,
// and what it is told kept.
class cProbeEngine : public cRecordingObject
{
public:
    explicit cProbeEngine(const char* name) : cRecordingObject(name, 0x80) { mPassToBase = false; }

    // Kept; the message system's own methods (the links' inform-list requests) handled as well.
    void EntrypointMessage(cJVNetMessage& message) override
    {
        cRecordingObject::EntrypointMessage(message);
        if (message.mMethod < 0x1000)
        {
            cNetObject::EntrypointMessage(message);
        }
    }

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        const auto value = mValues.find(sourceMethod);
        if (value == mValues.end())
        {
            return;
        }
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(value->second.constData()),
                                       UWORD(value->second.size()));
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = destinationMethod;
        SyscallSendMessage(message);
    }

    // Tells the subscribers of a parameter a new value, as the engine does on a change.
    void Inform(UWORD parameter, const QByteArray& data)
    {
        mValues[UWORD(0x1000 + parameter)] = data;
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        message.mMethod = UWORD(0x1000 + parameter);
        message.mConnectionId = kNoConnection;
        message.mDestination = kNoHandle;
        message.mSource = GetHandle();
        InformOtherObjects(message);
    }

    std::map<UWORD, QByteArray> mValues;
};

// The back end's timer and the driver's queued announcements want an event loop.
void EnsureApplication()
{
    if (QCoreApplication::instance() == nullptr)
    {
        static int argc = 1;
        static char name[] = "PEQGraphDriverTest";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

class PEQGraphDriverTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        EnsureApplication();
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        mEngine = std::make_unique<cProbeEngine>(kEngineName);
    }
    void TearDown() override
    {
        mBackEnd.reset();
        if (mDriver != nullptr)
        {
            mDriver->DestroyDriver();
            mDriver.reset();
        }
        mEngine.reset();
        Settle();
        cRegistryWithBuilderFixture::TearDown();
    }

    // Every queued link made and every message delivered, then the GUI thread's queued announcements.
    static void Settle()
    {
        for (int round = 0; round < 10; ++round)
        {
            while (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0)
            {
                DeliverAll();
            }
            DeliverAll();
            QCoreApplication::processEvents();
        }
    }

    void MakeDriver(UBYTE bands) { mDriver = std::make_unique<cPEQDriver>(kDriverName, bands, nullptr); }

    // Links every field of every band to the engine; the shared fields with the last band.
    void LinkAll()
    {
        const UBYTE bands = mDriver->GetNumberOfBands();
        for (UBYTE b = 0; b < bands; ++b)
        {
            // The whole axis unless a test gives a range: a band's drag is held in it.
            mEngine->mValues.emplace(UWORD(0x1000 + kRangeBase + b), Word(10699) + Word(56622));
            const bool last = b + 1 == bands;
            ASSERT_TRUE(mDriver->LinkBand(b, kEngineName, UWORD(0x1000 + kBypassBase + b),
                                          UWORD(0x1000 + kRangeBase + b), UWORD(0x1000 + kFreqBase + b),
                                          UWORD(0x1000 + kWidthBase + b), UWORD(0x1000 + kGainBase + b),
                                          UWORD(0x1000 + kTypeBase + b), last ? UWORD(0x1000 + kHPFType) : 0,
                                          last ? UWORD(0x1000 + kLPFType) : 0, last ? UWORD(0x1000 + kBandPass) : 0,
                                          last ? UWORD(0x1000 + kBandPassFreq) : 0, 0, false, 0, 0, 0, 0, 0, 0, 0, 0,
                                          false, 26007));
        }
        ASSERT_TRUE(mDriver->LinkBypass(kEngineName, UWORD(0x1000 + kFullyBypassed), 0));
        Settle();
    }

    cPEQNetObject2& Net() { return *mDriver->GetNetObject(); }

    void Tick()
    {
        gRegistryRouter->AddMessageToMessageBuffer(
            MakeMessage(kLocalConnection, kRegistryHandle, kRegistryHandle, M_REG_TICK));
        Settle();
    }

    // A message to the driver's net object as the engine's would come.
    void Send(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mEngine->GetHandle(), Net().GetHandle(), method, data);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<cProbeEngine> mEngine;
    std::unique_ptr<cPEQDriver> mDriver;
    std::unique_ptr<cPEQQmlBackEnd2> mBackEnd;
};

// The engine's values arrive as the links are made, reach the driver and are announced; nothing of
// it goes back on the next tick.
TEST_F(PEQGraphDriverTest, LinksTakeTheEnginesValuesAtOnceAndEchoNothing)
{
    MakeDriver(6);
    for (UWORD b = 0; b < 6; ++b)
    {
        mEngine->mValues[UWORD(0x1000 + kGainBase + b)] = Word(GainToUWORD(SWORD(256 * b - 512)));
        mEngine->mValues[UWORD(0x1000 + kFreqBase + b)] = Word(UWORD(20000 + 1000 * b));
        mEngine->mValues[UWORD(0x1000 + kWidthBase + b)] = Word(UWORD(0x100 * b));
        mEngine->mValues[UWORD(0x1000 + kTypeBase + b)] = Byte(UBYTE(b));
        mEngine->mValues[UWORD(0x1000 + kBypassBase + b)] = Byte(b % 2);
        mEngine->mValues[UWORD(0x1000 + kRangeBase + b)] = Word(12000) + Word(UWORD(40000 + b));
    }
    mEngine->mValues[0x1000 + kHPFType] = Byte(2);
    mEngine->mValues[0x1000 + kLPFType] = Byte(1);
    mEngine->mValues[0x1000 + kBandPass] = Byte(1);
    mEngine->mValues[0x1000 + kBandPassFreq] = Word(30000);
    mEngine->mValues[0x1000 + kFullyBypassed] = Byte(1);
    QSignalSpy gains(mDriver.get(), &cPEQDriverInterface::GainChanged);
    QSignalSpy ranges(mDriver.get(), &cPEQDriverInterface::FreqRangeChanged);
    QSignalSpy fullyBypassed(mDriver.get(), &cPEQDriverInterface::FullyBypassedChanged);
    LinkAll();
    for (UBYTE b = 0; b < 6; ++b)
    {
        EXPECT_EQ(mDriver->ReadBandGain(b), 256 * b - 512) << int(b);
        EXPECT_EQ(mDriver->ReadBandFreq(b), 20000 + 1000 * b) << int(b);
        EXPECT_EQ(mDriver->ReadBandWidthIndex(b), 0x100 * b) << int(b);
        EXPECT_EQ(mDriver->ReadBandEQType(b), b) << int(b);
        EXPECT_EQ(mDriver->ReadBandBypassed(b), b % 2 == 1) << int(b);
        EXPECT_EQ(mDriver->ReadBandFreqRangeMin(b), 12000) << int(b);
        EXPECT_EQ(mDriver->ReadBandFreqRangeMax(b), 40000 + b) << int(b);
    }
    EXPECT_EQ(mDriver->ReadBandHPFType(), 2);
    EXPECT_EQ(mDriver->ReadBandLPFType(), 1);
    EXPECT_TRUE(mDriver->ReadBandPass());
    EXPECT_EQ(mDriver->ReadBandPassFreq(), 30000);
    EXPECT_TRUE(mDriver->ReadFullyBypassed());
    // Band 2's gain is 0, the driver's start value: no announcement for it.
    EXPECT_EQ(gains.count(), 5);
    EXPECT_EQ(ranges.count(), 6);
    EXPECT_EQ(fullyBypassed.count(), 1);
    TakeParameters(*mEngine);
    Tick();
    Tick();
    EXPECT_TRUE(TakeParameters(*mEngine).empty());
    EXPECT_EQ(mErrors.Take(), "");
}

// One message per changed field on the next tick, at the engine's own parameter and in the
// parameter map's encoding; the same value written again sends nothing; fields the graph only
// receives are never sent, even when the graph writes them.
TEST_F(PEQGraphDriverTest, TheNextTickSendsOneMessagePerChangedField)
{
    MakeDriver(6);
    LinkAll();
    TakeParameters(*mEngine);
    struct sCase
    {
        const char* mName;
        std::function<void(cPEQDriver&)> mWrite;
        UWORD mMethod;
        QByteArray mData;
    } const cases[] = {
        {"gain", [](cPEQDriver& d) { d.WriteBandGain(2, -1280); }, 0x1000 + kGainBase + 2, Word(0x8000 - 1280)},
        {"gain off", [](cPEQDriver& d) { d.WriteBandGain(0, -32767); }, 0x1000 + kGainBase, Word(0)},
        {"frequency", [](cPEQDriver& d) { d.WriteBandFreq(5, 41314); }, 0x1000 + kFreqBase + 5, Word(41314)},
        {"width", [](cPEQDriver& d) { d.WriteBandWidthIndex(1, 0x0C40); }, 0x1000 + kWidthBase + 1, Word(0x0C40)},
        {"EQ type", [](cPEQDriver& d) { d.WriteBandEQType(3, nPEQ::NOTCH); }, 0x1000 + kTypeBase + 3, Byte(5)},
        {"HPF type", [](cPEQDriver& d) { d.WriteBandHPFType(3); }, 0x1000 + kHPFType, Byte(3)},
        {"LPF type", [](cPEQDriver& d) { d.WriteBandLPFType(2); }, 0x1000 + kLPFType, Byte(2)},
        {"band-pass frequency", [](cPEQDriver& d) { d.WriteBandPassFreq(41314); }, 0x1000 + kBandPassFreq,
         Word(41314)},
        {"bypass", [](cPEQDriver& d) { d.WriteBandBypassed(0, true); }, 0, {}},
        {"frequency range", [](cPEQDriver& d) { d.WriteBandFreqRange(0, 1, 2); }, 0, {}},
        {"band pass", [](cPEQDriver& d) { d.WriteBandPass(true); }, 0, {}},
        {"fully bypassed", [](cPEQDriver& d) { d.WriteFullyBypassed(true); }, 0, {}},
    };
    for (const sCase& c : cases)
    {
        c.mWrite(*mDriver);
        Tick();
        const std::vector<sReceivedMessage> sent = TakeParameters(*mEngine);
        if (c.mMethod == 0)
        {
            EXPECT_TRUE(sent.empty()) << c.mName;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.mName;
        EXPECT_EQ(sent[0].mMethod, c.mMethod) << c.mName;
        EXPECT_EQ(sent[0].mData, c.mData) << c.mName;
        EXPECT_EQ(sent[0].mSource, Net().GetHandle()) << c.mName;
        Tick();
        EXPECT_TRUE(TakeParameters(*mEngine).empty()) << c.mName;
        c.mWrite(*mDriver);
        Tick();
        EXPECT_TRUE(TakeParameters(*mEngine).empty()) << c.mName << " again";
    }
    EXPECT_EQ(mErrors.Take(), "");
}

// A received value equal to the driver's updates the copy and announces nothing; a new one is
// announced once, and neither is sent back.
TEST_F(PEQGraphDriverTest, ReceivedValuesAreAnnouncedOnlyWhenTheyChange)
{
    MakeDriver(6);
    LinkAll();
    QSignalSpy gains(mDriver.get(), &cPEQDriverInterface::GainChanged);
    mDriver->WriteBandGain(1, 768);
    mEngine->Inform(kGainBase + 1, Word(GainToUWORD(768)));
    Settle();
    EXPECT_EQ(gains.count(), 0);
    mEngine->Inform(kGainBase + 1, Word(GainToUWORD(-768)));
    Settle();
    ASSERT_EQ(gains.count(), 1);
    EXPECT_EQ(gains[0][0].toUInt(), 1u);
    EXPECT_EQ(mDriver->ReadBandGain(1), -768);
    TakeParameters(*mEngine);
    Tick();
    EXPECT_TRUE(TakeParameters(*mEngine).empty());
}

// A field linked with parameter 0 takes its default in the driver once, without a link or an
// announcement: the graph sees it only when it reads the driver.
TEST_F(PEQGraphDriverTest, FieldsAtParameterZeroTakeTheDefaultInTheDriverOnly)
{
    MakeDriver(2);
    QSignalSpy anything(mDriver.get(), &cPEQDriverInterface::FreqChanged);
    QSignalSpy hpf(mDriver.get(), &cPEQDriverInterface::HPFTypeChanged);
    ASSERT_TRUE(mDriver->LinkBand(1, kEngineName, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true, 11000, 41314, 30000, 0x0800,
                                  -512, nPEQ::HFSHELF, 3, 1, true, 33000));
    EXPECT_EQ(gSystemBuilder->GetQueued(), 0);
    Settle();
    EXPECT_TRUE(mDriver->ReadBandBypassed(1));
    EXPECT_EQ(mDriver->ReadBandFreqRangeMin(1), 11000);
    EXPECT_EQ(mDriver->ReadBandFreqRangeMax(1), 41314);
    EXPECT_EQ(mDriver->ReadBandFreq(1), 30000);
    EXPECT_EQ(mDriver->ReadBandWidthIndex(1), 0x0800);
    EXPECT_EQ(mDriver->ReadBandGain(1), -512);
    EXPECT_EQ(mDriver->ReadBandEQType(1), nPEQ::HFSHELF);
    EXPECT_EQ(mDriver->ReadBandHPFType(), 3);
    EXPECT_EQ(mDriver->ReadBandLPFType(), 1);
    EXPECT_TRUE(mDriver->ReadBandPass());
    EXPECT_EQ(mDriver->ReadBandPassFreq(), 33000);
    EXPECT_EQ(anything.count(), 0);
    EXPECT_EQ(hpf.count(), 0);
    EXPECT_EQ(mDriver->ReadBandFreq(0), 0);
    // The graph shows them once it takes the driver.
    mBackEnd = std::make_unique<cPEQQmlBackEnd2>();
    cPEQQmlBand2 first;
    cPEQQmlBand2 second;
    ASSERT_TRUE(nPEQGraphTest::Append(*mBackEnd, &first));
    ASSERT_TRUE(nPEQGraphTest::Append(*mBackEnd, &second));
    mBackEnd->setDriver(mDriver.get());
    EXPECT_EQ(second.GetFrequency(), 30000);
    EXPECT_EQ(second.GetGain(), -512);
    EXPECT_EQ(second.GetType(), nPEQ::HFSHELF);
    EXPECT_TRUE(second.IsBypassed());
    EXPECT_EQ(second.GetFrequencyRangeMinCode(), 11000);
    EXPECT_EQ(first.GetHPFType(), 3);
    EXPECT_EQ(second.GetLPFType(), 1);
    EXPECT_TRUE(mBackEnd->GetBandPass());
    EXPECT_EQ(second.GetBandPassFreq(), 33000);
    mBackEnd.reset();
}

// The map for several band counts: 7n + 5 parameters, each band field's range at its base, a value
// at each reaching that band's field; a Q type is traced and ignored, a method past the map goes to
// the base handling.
TEST_F(PEQGraphDriverTest, TheParameterMapHoldsForSeveralBandCounts)
{
    for (UBYTE n : {UBYTE(1), UBYTE(2), UBYTE(6), UBYTE(12), UBYTE(255)})
    {
        SCOPED_TRACE(int(n));
        MakeDriver(n);
        EXPECT_EQ(Net().GetNumberOfParameters(), 7 * n + 5);
        for (UBYTE b : {UBYTE(0), UBYTE(n - 1)})
        {
            EXPECT_EQ(Net().GainParameter(b), 4101 + b);
            EXPECT_EQ(Net().FreqParameter(b), 4101 + n + b);
            EXPECT_EQ(Net().WidthParameter(b), 4101 + 2 * n + b);
            EXPECT_EQ(Net().TypeParameter(b), 4101 + 3 * n + b);
            EXPECT_EQ(Net().QTypeParameter(b), 4101 + 4 * n + b);
            EXPECT_EQ(Net().BypassParameter(b), 4101 + 5 * n + b);
            EXPECT_EQ(Net().FreqRangeParameter(b), 4101 + 6 * n + b);
            Send(Net().GainParameter(b), Word(GainToUWORD(SWORD(100 + b))));
            Send(Net().FreqParameter(b), Word(UWORD(20000 + b)));
            Send(Net().WidthParameter(b), Word(UWORD(300 + b)));
            Send(Net().TypeParameter(b), Byte(UBYTE(b % 8)));
            Send(Net().BypassParameter(b), Byte(1));
            Send(Net().FreqRangeParameter(b), Word(UWORD(11000 + b)) + Word(UWORD(50000 + b)));
            EXPECT_EQ(mDriver->ReadBandGain(b), 100 + b);
            EXPECT_EQ(mDriver->ReadBandFreq(b), 20000 + b);
            EXPECT_EQ(mDriver->ReadBandWidthIndex(b), 300 + b);
            EXPECT_EQ(mDriver->ReadBandEQType(b), b % 8);
            EXPECT_TRUE(mDriver->ReadBandBypassed(b));
            EXPECT_EQ(mDriver->ReadBandFreqRangeMin(b), 11000 + b);
            EXPECT_EQ(mDriver->ReadBandFreqRangeMax(b), 50000 + b);
            const std::string qType = CaptureErrors([&] { Send(Net().QTypeParameter(b), Byte(1)); });
            EXPECT_NE(qType.find("PEQ Graph Driver QType. Handling NYI"), std::string::npos) << qType;
        }
        Send(0x1003, Byte(4));
        Send(0x1004, Byte(2));
        Send(0x1002, Word(41314));
        EXPECT_EQ(mDriver->ReadBandHPFType(), 4);
        EXPECT_EQ(mDriver->ReadBandLPFType(), 2);
        EXPECT_EQ(mDriver->ReadBandPassFreq(), 41314);
        // Past the map: not a band's field.
        if (7 * n + 5 < 0x1000)
        {
            const std::string past = CaptureErrors([&] { Send(UWORD(4101 + 7 * n), Word(1)); });
            EXPECT_EQ(past.find("QType"), std::string::npos) << past;
        }
        mDriver->DestroyDriver();
        mDriver.reset();
        Settle();
    }
    // The six-band page's numbers.
    MakeDriver(6);
    EXPECT_EQ(Net().QTypeParameter(0), 4125);
    const std::string qType = CaptureErrors([&] { Send(4125, {}); });
    EXPECT_NE(qType.find("PEQ Graph Driver QType. Handling NYI"), std::string::npos);
    const std::string base = CaptureErrors([&] { Send(4143, Word(7)); });
    EXPECT_EQ(base.find("QType"), std::string::npos);
    for (UBYTE b = 0; b < 6; ++b)
    {
        EXPECT_EQ(mDriver->ReadBandFreqRangeMin(b), 0);
    }
}

// Short payloads are traced and dropped whole; boolean bytes other than 0 and 1 count as true with
// the conversion's trace (the band bypass takes any non-zero byte without one); a band outside the
// driver reads 0 and takes nothing.
TEST_F(PEQGraphDriverTest, BadInputIsTracedAndStoresNothingWrong)
{
    MakeDriver(6);
    mDriver->WriteBandGain(0, 512);
    mDriver->WriteBandFreq(0, 30000);
    struct sCase
    {
        const char* mName;
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    } const cases[] = {
        {"a gain without data", 4101, {}, "PEQ Graph Test Graph"},
        {"a frequency of one byte", 4107, Byte(1), "PEQ Graph Test Graph"},
        {"a range of three bytes", 4137, Word(1) + Byte(2), "PEQ Graph Test Graph"},
        {"a type without data", 4119, {}, "PEQ Graph Test Graph"},
        {"a band-pass frequency of one byte", 0x1002, Byte(9), "PEQ Graph Test Graph"},
        {"an HPF type without data", 0x1003, {}, "PEQ Graph Test Graph"},
        {"fully bypassed as 2", 0x1000, Byte(2), "Bad conversion to boolean for UBYTE with value 0x2"},
        {"band pass as 0xFF", 0x1001, Byte(0xFF), "Bad conversion to boolean for UBYTE with value 0xFF"},
    };
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(c.mMethod, c.mData); });
        EXPECT_NE(errors.find(c.mTrace), std::string::npos) << c.mName << ": " << errors;
    }
    EXPECT_EQ(mDriver->ReadBandGain(0), 512);
    EXPECT_EQ(mDriver->ReadBandFreq(0), 30000);
    EXPECT_EQ(mDriver->ReadBandFreqRangeMax(0), 0);
    EXPECT_EQ(mDriver->ReadBandPassFreq(), 26007);
    EXPECT_TRUE(mDriver->ReadFullyBypassed());
    EXPECT_TRUE(mDriver->ReadBandPass());
    const std::string bypass = CaptureErrors([&] { Send(4131, Byte(7)); });
    EXPECT_EQ(bypass, "");
    EXPECT_TRUE(mDriver->ReadBandBypassed(0));
    const std::string beyond = CaptureErrors([&] {
        EXPECT_EQ(mDriver->ReadBandGain(6), 0);
        mDriver->WriteBandGain(6, 100);
        mDriver->UpdateBandFreq(200, 100);
    });
    EXPECT_NE(beyond.find("band 6 out of 6"), std::string::npos) << beyond;
    EXPECT_NE(beyond.find("band 200 out of 6"), std::string::npos) << beyond;
}

// The graph on the driver: it takes every band's values when given the driver, follows the
// engine's changes, and a drag writes through the driver to the engine on the next tick.
TEST_F(PEQGraphDriverTest, TheGraphFollowsTheEngineAndWritesThroughTheDriver)
{
    MakeDriver(3);
    mEngine->mValues[0x1000 + kFreqBase + 1] = Word(30000);
    mEngine->mValues[0x1000 + kGainBase + 1] = Word(GainToUWORD(1024));
    mEngine->mValues[0x1000 + kHPFType] = Byte(2);
    LinkAll();
    mBackEnd = std::make_unique<cPEQQmlBackEnd2>();
    nPEQGraphTest::Lay(*mBackEnd, 1000, 400);
    cHPFQmlBand2 hpf;
    cPEQQmlBand2 bell;
    cPEQQmlBand2 lpf;
    lpf.setType(nPEQ::LPASS);
    for (cPEQQmlBandBase2* band : {static_cast<cPEQQmlBandBase2*>(&hpf), static_cast<cPEQQmlBandBase2*>(&bell),
                                   static_cast<cPEQQmlBandBase2*>(&lpf)})
    {
        ASSERT_TRUE(nPEQGraphTest::Append(*mBackEnd, band));
    }
    QSignalSpy driverChanged(mBackEnd.get(), &cPEQQmlBackEnd2::driverChanged);
    mBackEnd->setDriver(mDriver.get());
    EXPECT_EQ(driverChanged.count(), 1);
    EXPECT_EQ(bell.GetFrequency(), 30000);
    EXPECT_EQ(bell.GetGain(), 1024);
    EXPECT_EQ(hpf.GetType(), 2);
    // The same driver again neither reconnects nor reads it.
    mDriver->WriteBandFreq(1, 31000);
    mBackEnd->setDriver(mDriver.get());
    EXPECT_EQ(driverChanged.count(), 1);
    EXPECT_EQ(bell.GetFrequency(), 30000);

    mEngine->Inform(kFreqBase, Word(20000));
    mEngine->Inform(kFullyBypassed, Byte(1));
    Settle();
    EXPECT_EQ(hpf.GetFrequency(), 20000);
    EXPECT_TRUE(mBackEnd->fullyBypassed());

    TakeParameters(*mEngine);
    bell.setDragPos(500, 100);
    Tick();
    const std::vector<sReceivedMessage> sent = TakeParameters(*mEngine);
    const std::vector<QByteArray> freq = DataOf(sent, 0x1000 + kFreqBase + 1);
    const std::vector<QByteArray> gain = DataOf(sent, 0x1000 + kGainBase + 1);
    ASSERT_EQ(freq.size(), 1u);
    ASSERT_EQ(gain.size(), 1u);
    EXPECT_EQ(freq[0], Word(bell.GetFrequency()));
    EXPECT_EQ(gain[0], Word(GainToUWORD(bell.GetGain())));
    EXPECT_EQ(bell.GetGain(), 10 * 256);
    EXPECT_EQ(sent.size(), 2u);

    // Without a driver nothing is written and the engine's changes no longer reach the graph.
    mBackEnd->setDriver(nullptr);
    EXPECT_EQ(driverChanged.count(), 2);
    mEngine->Inform(kFreqBase, Word(22000));
    Settle();
    EXPECT_EQ(hpf.GetFrequency(), 20000);
    hpf.setDragPos(100, 0);
    Tick();
    EXPECT_TRUE(DataOf(TakeParameters(*mEngine), 0x1000 + kFreqBase).empty());
    nPEQGraphTest::Settle(*mBackEnd);
    mBackEnd.reset();
}

// A band that leaves the list is disconnected and forgets the graph: its drags write nothing; the
// graph's writes for an index beyond the list are skipped, not sent as 0.
TEST_F(PEQGraphDriverTest, RemovedBandsAndIndexesBeyondTheListWriteNothing)
{
    MakeDriver(4);
    LinkAll();
    mBackEnd = std::make_unique<cPEQQmlBackEnd2>();
    cPEQQmlBand2 first;
    cPEQQmlBand2 second;
    ASSERT_TRUE(nPEQGraphTest::Append(*mBackEnd, &first));
    ASSERT_TRUE(nPEQGraphTest::Append(*mBackEnd, &second));
    mBackEnd->setDriver(mDriver.get());
    mDriver->WriteBandFreq(3, 33333);
    mDriver->WriteBandGain(3, 333);
    mDriver->WriteBandWidthIndex(3, 3333);
    Tick();
    TakeParameters(*mEngine);
    for (int index : {2, 3, 9, -1})
    {
        mBackEnd->BandFreqChanged(index);
        mBackEnd->BandGainChanged(index);
        mBackEnd->BandWidthChanged(index);
        mBackEnd->BandFreqRangeChanged(index);
        mBackEnd->BandTypeChanged(index);
    }
    EXPECT_EQ(mDriver->ReadBandFreq(3), 33333);
    EXPECT_EQ(mDriver->ReadBandGain(3), 333);
    EXPECT_EQ(mDriver->ReadBandWidthIndex(3), 3333);
    EXPECT_EQ(mDriver->ReadBandFreq(2), 0);
    // Driver values for bands the graph lacks reach no band.
    mEngine->Inform(kFreqBase + 3, Word(40000));
    Settle();
    Tick();
    EXPECT_TRUE(TakeParameters(*mEngine).empty());

    QSignalSpy listChanged(mBackEnd.get(), &cPEQQmlBackEnd2::bandListChanged);
    nPEQGraphTest::Clear(*mBackEnd);
    EXPECT_EQ(listChanged.count(), 1);
    EXPECT_EQ(mBackEnd->GetBandCount(), 0);
    EXPECT_EQ(first.GetBackEnd(), nullptr);
    EXPECT_EQ(second.GetBackEnd(), nullptr);
    const UWORD before = mDriver->ReadBandFreq(1);
    const UWORD secondBefore = second.GetFrequency();
    second.setDragPos(700, 100);
    second.SetGain(UWORD(SWORD(999)));
    EXPECT_EQ(second.GetFrequency(), secondBefore);
    EXPECT_EQ(mDriver->ReadBandFreq(1), before);
    EXPECT_EQ(mDriver->ReadBandGain(1), 0);
    // An empty list: the shared writes and the filter types have no band to come from.
    mBackEnd->BandPassChanged();
    mBackEnd->SetHPFType(3);
    EXPECT_EQ(mBackEnd->GetHPFType(), 0);
    EXPECT_TRUE(mBackEnd->allBandsBypassed());
    Tick();
    EXPECT_TRUE(TakeParameters(*mEngine).empty());
    // Appended again, the second band is band 0 and writes there.
    ASSERT_TRUE(nPEQGraphTest::Append(*mBackEnd, &second));
    EXPECT_EQ(second.GetBackEnd(), mBackEnd.get());
    mDriver->WriteBandFreq(0, 25000);
    mBackEnd->SyncBands();
    EXPECT_EQ(second.GetFrequency(), 25000);
    second.setDragPos(800, 100);
    EXPECT_EQ(mDriver->ReadBandFreq(0), second.GetFrequency());
    EXPECT_EQ(mDriver->ReadBandFreq(1), before);
    nPEQGraphTest::Settle(*mBackEnd);
    mBackEnd.reset();
}

// The message thread stores and the GUI thread reads and writes the same fields at once: every
// value read is one that was written whole.
TEST_F(PEQGraphDriverTest, BothThreadsShareTheFieldsWhole)
{
    MakeDriver(2);
    std::atomic<bool> done{false};
    std::thread messages([&] {
        for (int i = 0; i < 20000; ++i)
        {
            mDriver->UpdateBandFreq(0, (i % 2) != 0 ? UWORD(0xFF00) : UWORD(0x00FF));
            mDriver->UpdateBandGain(1, (i % 2) != 0 ? GAIN(-1) : GAIN(0x7F00));
        }
        done = true;
    });
    int reads = 0;
    while (!done || reads < 1000)
    {
        const UWORD freq = mDriver->ReadBandFreq(0);
        const GAIN gain = mDriver->ReadBandGain(1);
        ASSERT_TRUE(freq == 0 || freq == 0xFF00 || freq == 0x00FF) << freq;
        ASSERT_TRUE(gain == 0 || gain == -1 || gain == 0x7F00) << gain;
        mDriver->WriteBandWidthIndex(0, UWORD(reads));
        ++reads;
    }
    messages.join();
    QCoreApplication::processEvents();
}
} // namespace

namespace
{
// A band's announcement may change the list from inside a walk over it (a page reassigning its
// bands from a handler): nothing blocks or reads a freed entry, and each list announcement comes
// with the list already in its new state.
TEST(PEQGraphBandListTest, ABandMayChangeTheListFromInsideACall)
{
    EnsureApplication();
    cPEQQmlBackEnd2 backEnd;
    cPEQQmlBand2 first;
    cPEQQmlBand2 second;
    cHPFQmlBand2 third;
    std::vector<std::pair<int, cPEQQmlBandBase2*>> announced;
    QObject::connect(&backEnd, &cPEQQmlBackEnd2::bandListChanged, [&] {
        announced.emplace_back(backEnd.GetBandCount(), backEnd.GetBand(backEnd.GetBandCount() - 1));
    });
    ASSERT_TRUE(nPEQGraphTest::Append(backEnd, &first));
    ASSERT_TRUE(nPEQGraphTest::Append(backEnd, &second));
    EXPECT_EQ(announced, (std::vector<std::pair<int, cPEQQmlBandBase2*>>{{1, &first}, {2, &second}}));
    bool appended = false;
    QObject::connect(&first, &cPEQQmlBandBase2::graphDragPointChanged, [&] {
        if (!appended)
        {
            appended = true;
            nPEQGraphTest::Append(backEnd, &third);
        }
    });
    backEnd.SetBandPassFreq(30000);
    EXPECT_EQ(backEnd.GetBandCount(), 3);
    EXPECT_EQ(first.GetBandPassFreq(), 30000);
    EXPECT_EQ(second.GetBandPassFreq(), 30000);
    bool cleared = false;
    QObject::connect(&second, &cPEQQmlBandBase2::BandPassChanged, [&] {
        if (!cleared)
        {
            cleared = true;
            nPEQGraphTest::Clear(backEnd);
        }
    });
    backEnd.SetBandPass(true);
    EXPECT_TRUE(cleared);
    EXPECT_EQ(backEnd.GetBandCount(), 0);
    EXPECT_EQ(announced.back(), (std::pair<int, cPEQQmlBandBase2*>{0, nullptr}));
    EXPECT_EQ(third.GetBackEnd(), nullptr);
    // The walk went on over the bands it started with.
    EXPECT_TRUE(third.GetBandPass());
    nPEQGraphTest::Settle(backEnd);
}
} // namespace
