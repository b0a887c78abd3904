// The EQ graph's drivers over a real registry and system builder, linked both ways by name to a
// probe engine object: what the next tick sends, that engine values are not sent back, ReSend,
// the band groups' methods, and messages too short for their parameter.
#include "tests/QtGUIComponents/ParametricEQ/ParametricWidgetFixture.h"

#include "QtGUIComponents/Widgets/HPFBand.h"
#include "QtGUIComponents/Widgets/HPFWidgetDriver.h"
#include "QtGUIComponents/Widgets/LPFBand.h"
#include "QtGUIComponents/Widgets/LPFWidgetDriver.h"
#include "QtGUIComponents/Widgets/PEQBand.h"
#include "QtGUIComponents/Widgets/ParametricWidgetDriver.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/ParameterLinkingCommand.h"

#include <cstring>
#include <vector>

namespace
{
const char* const kEngine = "EQ Graph Test Engine";
// The engine side: its parameters mirror the drivers' numbers, so a message's method names the value.
constexpr UWORD kEngineParameters = 0x30;

// Records everything it is sent and handles only the system methods (its links) itself.
class cProbeEngine : public cRecordingObject
{
public:
    cProbeEngine() : cRecordingObject(kEngine, kEngineParameters) {}
    void EntrypointMessage(cJVNetMessage& message) override
    {
        mPassToBase = message.mMethod < PARAMETER_BASE;
        cRecordingObject::EntrypointMessage(message);
    }
};

class ParametricWidgetDriverTest : public cParametricWidgetFixture
{
protected:
    void SetUp() override
    {
        cParametricWidgetFixture::SetUp();
        mEngine = new cProbeEngine();
        Tick();
    }
    void TearDown() override
    {
        delete mEngine;
        cParametricWidgetFixture::TearDown();
    }
    // Links parameters first .. first + count - 1 of a driver to the engine's same numbers, both ways.
    void Link(const std::string& driver, UWORD first, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            sParameterLinkingCommand command;
            command.mSourceParameter = UWORD(first + i);
            command.mDestinationParameter = UWORD(first + i);
            std::strncpy(command.mSourcePath, driver.c_str(), sizeof(command.mSourcePath) - 1);
            std::strncpy(command.mDestinationPath, kEngine, sizeof(command.mDestinationPath) - 1);
            ASSERT_TRUE(gSystemBuilder->AddLinkCommandToList(command, true));
        }
        for (int round = 0; round < 1000 && gSystemBuilder->IsBusy(); ++round)
        {
            DeliverAll();
        }
        ASSERT_FALSE(gSystemBuilder->IsBusy());
        DeliverAll();
        mEngine->mReceived.clear();
    }
    // What the engine was told since the last take.
    std::vector<sReceivedMessage> Take()
    {
        DeliverAll();
        std::vector<sReceivedMessage> received = Parameters(*mEngine);
        mEngine->mReceived.clear();
        return received;
    }
    // The engine publishes a value to what it informs (the driver's parameter of the same number).
    void Publish(UWORD parameter, const QByteArray& data)
    {
        mEngine->InformOtherObjects(MakeMessage(kNoConnection, mEngine->GetHandle(), kNoHandle, parameter, data));
        DeliverAll();
    }
    // A message straight to a driver, as another unit's object would send it.
    void SendTo(const cNetObject& driver, UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mEngine->GetHandle(), driver.GetHandle(), method, data);
    }

    cRecordingObject* mEngine = nullptr;
};

QByteArray Gain(SWORD gain)
{
    return Word(GainToUWORD(gain));
}

TEST_F(ParametricWidgetDriverTest, BandGroupsStartWhereTheBandCountPutsThem)
{
    cParametricWidget* const widget = Make(cParametricWidget::FOUR_BAND_PEQ);
    cParametricWidgetDriver& driver = *widget->GetPEQDriver();
    EXPECT_EQ(driver.GetNumberOfParameters(), 7 * 4 + 5);
    const UWORD firsts[] = {0x1005, 0x1009, 0x100D, 0x1011, 0x1015, 0x1019, 0x101D};
    for (int group = 0; group < cParametricWidgetDriver::NUMBER_OF_GROUPS; ++group)
    {
        EXPECT_EQ(driver.GroupMethod(cParametricWidgetDriver::eGroup(group)), firsts[group]) << group;
    }
    // 0x101D is band 0's frequency range, 0x1020 band 3's.
    SendTo(driver, 0x101D, Word(12000) + Word(20000));
    SendTo(driver, 0x1020, Word(45000) + Word(55000));
    EXPECT_EQ(widget->GetFreqRangeMin(0), 12000);
    EXPECT_EQ(widget->GetFreqRangeMax(0), 20000);
    EXPECT_EQ(widget->GetFreqRangeMin(3), 45000);
    EXPECT_EQ(widget->GetFreqRangeMax(3), 55000);
    EXPECT_EQ(widget->GetPEQBand(3)->mFreqMinX, SWORD(int(widget->GetGraphPosFromFreq(45000))));
    // Two bands, two drivers of the layouts that have them.
    cParametricWidget* const two = Make(cParametricWidget::TWO_BAND_FILTERS);
    EXPECT_EQ(two->GetPEQDriver()->GetNumberOfParameters(), 7 * 2 + 5);
    EXPECT_EQ(two->GetPEQDriver()->GroupMethod(cParametricWidgetDriver::FREQ_RANGE_GROUP), 0x1011);
    EXPECT_EQ(Make(cParametricWidget::HPF_ONLY)->GetHPFDriver()->GetNumberOfParameters(), 4);
    EXPECT_EQ(Make(cParametricWidget::LPF_ONLY)->GetLPFDriver()->GetNumberOfParameters(), 2);
}

TEST_F(ParametricWidgetDriverTest, DragIsSentAtTheNextTickGainFirstAndOnce)
{
    cParametricWidget* const widget = Make(cParametricWidget::FOUR_BAND_PEQ);
    Link(mPEQName, 0x1000, 7 * 4 + 5);
    widget->SetFreq(1, 30000);
    Tick();
    Take();
    const QPoint start = Handle(widget->GetPEQBand(1));
    MousePress(widget, start);
    MouseMove(widget, start + QPoint(15, -30));
    MouseRelease(widget, start + QPoint(15, -30));
    EXPECT_TRUE(Take().empty());
    Tick();
    const std::vector<sReceivedMessage> sent = Take();
    ASSERT_EQ(Methods(sent), (std::vector<UWORD>{0x1006, 0x100A}));
    EXPECT_EQ(sent[0].mData, Gain(widget->GetGraphGain(1)));
    EXPECT_EQ(sent[1].mData, Word(widget->GetGraphFreq(1)));
    Tick();
    EXPECT_TRUE(Take().empty());
    // A width and a type set here go out too, a type as one byte.
    widget->SetWidthIndex(2, 0x0C00);
    widget->SetEQType(3, nPEQ::BELL);
    Tick();
    const std::vector<sReceivedMessage> more = Take();
    ASSERT_EQ(Methods(more), (std::vector<UWORD>{0x100F, 0x1014}));
    EXPECT_EQ(more[0].mData, Word(0x0C00));
    EXPECT_EQ(more[1].mData, Bytes({nPEQ::BELL}));
}

TEST_F(ParametricWidgetDriverTest, EngineValuesReachTheWidgetAndAreNotSentBack)
{
    cParametricWidget* const widget = Make(cParametricWidget::FOUR_BAND_PEQ);
    Link(mPEQName, 0x1000, 7 * 4 + 5);
    Publish(0x1005 + 2, Gain(-1200));
    Publish(0x1009 + 2, Word(40000));
    Publish(0x100D + 2, Word(0x1100));
    Publish(0x1011 + 3, Bytes({nPEQ::LPASS}));
    Publish(0x1019 + 1, Bytes({1}));
    Publish(0x1002, Word(30000));
    EXPECT_EQ(widget->GetGraphGain(2), -1200);
    EXPECT_EQ(widget->GetGraphFreq(2), 40000);
    EXPECT_EQ(widget->GetWidthIndex(2), 0x1100);
    EXPECT_EQ(widget->GetEQType(3), nPEQ::LPASS);
    EXPECT_EQ(widget->GetBandBypass(1), 1);
    EXPECT_EQ(widget->GetBandPassFreq(), 30000);
    Tick();
    // The low-pass type put band 3 at 0 dB, which it already had: nothing to tell.
    EXPECT_TRUE(Take().empty());

    // The EQ bypass and the band-pass mode reach the widget; the mode by its queued signal.
    Publish(0x1000, Bytes({1}));
    Publish(0x1001, Bytes({1}));
    EXPECT_TRUE(widget->IsBypassed());
    RunEvents();
    EXPECT_TRUE(widget->IsBandPassMode());
    Tick();
    EXPECT_TRUE(Take().empty());
}

TEST_F(ParametricWidgetDriverTest, ReSendSendsEveryCopyWithTheRangeKnownAtConstruction)
{
    cParametricWidget* const widget = Make(cParametricWidget::TWO_BAND_FILTERS);
    Link(mPEQName, 0x1000, 7 * 2 + 5);
    cParametricWidgetDriver& driver = *widget->GetPEQDriver();
    // A range from the engine reaches the band, not the driver's copy.
    Publish(0x1011, Word(11000) + Word(30000));
    EXPECT_EQ(widget->GetFreqRangeMax(0), 30000);
    Publish(0x1007, Word(25000));
    driver.ReSend();
    const std::vector<sReceivedMessage> sent = Take();
    ASSERT_EQ(Methods(sent), (std::vector<UWORD>{0x1005, 0x1007, 0x1009, 0x1011, 0x1006, 0x1008, 0x100A, 0x1012,
                                                 0x1002}));
    EXPECT_EQ(sent[1].mData, Word(25000));
    EXPECT_EQ(sent[3].mData, Word(10699) + Word(47406));
    EXPECT_EQ(sent[7].mData, Word(22611) + Word(56622));
    EXPECT_EQ(sent[8].mData, Word(26007));
    // Every copy and the ranges out; the types not, as the copy is what ReSend sends.
    EXPECT_EQ(sent[0].mData, Gain(0));
}

TEST_F(ParametricWidgetDriverTest, QTypeIsOnlyTraced)
{
    cParametricWidget* const widget = Make(cParametricWidget::FOUR_BAND_PEQ);
    const std::string traces = CaptureErrors([&] { SendTo(*widget->GetPEQDriver(), 0x1015 + 1, Bytes({2})); });
    EXPECT_NE(traces.find("PEQ Graph Driver QType. Handling NYI"), std::string::npos);
    EXPECT_EQ(widget->GetWidthIndex(1), 0);
    EXPECT_EQ(widget->GetEQType(1), nPEQ::BELL);
}

TEST_F(ParametricWidgetDriverTest, ShortMessagesAreTracedAndDropped)
{
    cParametricWidget* const widget = Make(cParametricWidget::ePEQModes(0));
    widget->SetFreqRange(0, 10699, 26007);
    widget->SetFreq(1, 30000);
    widget->SetHPFFreq(20000);
    widget->SetLPFFreq(50000);
    cParametricWidgetDriver& peq = *widget->GetPEQDriver();
    struct sCase
    {
        const cNetObject* driver;
        UWORD method;
        QByteArray data;
    };
    const sCase cases[] = {
        {&peq, 0x101D, Word(12000)},          // a frequency range needs 4 bytes
        {&peq, 0x101D, Bytes({1, 2, 3})},     //
        {&peq, 0x1005, Bytes({0x90})},        // a gain 2
        {&peq, 0x1009 + 1, QByteArray()},     // a frequency 2
        {&peq, 0x100D, Bytes({7})},           // a width 2
        {&peq, 0x1011, QByteArray()},         // a type 1
        {&peq, 0x1019, QByteArray()},         // a band bypass 1
        {&peq, 0x1000, QByteArray()},         // the EQ bypass 1
        {&peq, 0x1001, QByteArray()},         // the band-pass mode 1
        {&peq, 0x1002, Bytes({1})},           // the band-pass frequency 2
        {widget->GetHPFDriver(), 0x1001, Bytes({1})},
        {widget->GetHPFDriver(), 0x1002, QByteArray()},
        {widget->GetHPFDriver(), 0x1000, QByteArray()},
        {widget->GetLPFDriver(), 0x1001, Bytes({1})},
        {widget->GetLPFDriver(), 0x1000, QByteArray()},
    };
    for (const sCase& c : cases)
    {
        const std::string traces = CaptureErrors([&] { SendTo(*c.driver, c.method, c.data); });
        EXPECT_NE(traces.find("needs"), std::string::npos) << std::hex << c.method;
        EXPECT_NE(traces.find("dropped"), std::string::npos) << std::hex << c.method;
    }
    EXPECT_EQ(widget->GetFreqRangeMin(0), 10699);
    EXPECT_EQ(widget->GetFreqRangeMax(0), 26007);
    EXPECT_EQ(widget->GetGraphGain(0), 0);
    EXPECT_EQ(widget->GetGraphFreq(1), 30000);
    EXPECT_FALSE(widget->IsBypassed());
    EXPECT_EQ(widget->GetBandPassFreq(), 26007);
    EXPECT_EQ(widget->GetHPFGraphFreq(), 20000);
    EXPECT_EQ(widget->GetHPFType(), nPEQ::HPF_BUTTERWORTH_12_DB);
    EXPECT_FALSE(widget->GetPreampHPFBand()->mBypassed);
    EXPECT_EQ(widget->GetLPFGraphFreq(), 50000);
    // The right lengths are taken.
    SendTo(peq, 0x101D, Word(12000) + Word(20000));
    EXPECT_EQ(widget->GetFreqRangeMin(0), 12000);
}

TEST_F(ParametricWidgetDriverTest, FilterDriversFollowBothWaysAndResend)
{
    cParametricWidget* const widget = Make(cParametricWidget::HPF_AND_LPF);
    widget->SetHPFFreq(20000);
    Link(mHPFName, 0x1000, 3);
    cHPFWidgetDriver& hpf = *widget->GetHPFDriver();
    cLPFWidgetDriver& lpf = *widget->GetLPFDriver();
    // The copies start at 0, not at the widget's values: the first tick tells the engine the HPF's.
    Tick();
    const std::vector<sReceivedMessage> first = Take();
    ASSERT_EQ(Methods(first), (std::vector<UWORD>{0x1001}));
    EXPECT_EQ(first[0].mData, Word(20000));
    Publish(0x1001, Word(21398));
    Publish(0x1002, Bytes({nPEQ::HPF_BESSEL_18_DB}));
    Publish(0x1000, Bytes({1}));
    EXPECT_EQ(widget->GetHPFGraphFreq(), 21398);
    EXPECT_EQ(widget->GetHPFType(), nPEQ::HPF_BESSEL_18_DB);
    EXPECT_TRUE(widget->GetPreampHPFBand()->mBypassed);
    Tick();
    EXPECT_TRUE(Take().empty());
    // A drag goes out at the next tick.
    const QPoint start = Handle(widget->GetPreampHPFBand());
    MousePress(widget, start);
    MouseMove(widget, start + QPoint(20, 0));
    MouseRelease(widget, start + QPoint(20, 0));
    Tick();
    const std::vector<sReceivedMessage> sent = Take();
    ASSERT_EQ(Methods(sent), (std::vector<UWORD>{0x1001}));
    EXPECT_EQ(sent[0].mData, Word(widget->GetHPFGraphFreq()));
    hpf.ReSend();
    const std::vector<sReceivedMessage> resent = Take();
    ASSERT_EQ(Methods(resent), (std::vector<UWORD>{0x1002, 0x1001}));
    EXPECT_EQ(resent[0].mData, Bytes({nPEQ::HPF_BESSEL_18_DB}));

    Link(mLPFName, 0x1000, 2);
    SendTo(lpf, 0x1001, Word(50000));
    SendTo(lpf, 0x1000, Bytes({1}));
    EXPECT_EQ(widget->GetLPFGraphFreq(), 50000);
    EXPECT_TRUE(widget->GetPreampLPFBand()->mBypassed);
    Tick();
    EXPECT_TRUE(Take().empty());
    lpf.ReSend();
    const std::vector<sReceivedMessage> lpfSent = Take();
    ASSERT_EQ(Methods(lpfSent), (std::vector<UWORD>{0x1001}));
    EXPECT_EQ(lpfSent[0].mData, Word(50000));
}

TEST_F(ParametricWidgetDriverTest, DriversGoWithTheWidgetUnderThePollLock)
{
    cParametricWidget* const widget = Make(cParametricWidget::ePEQModes(0));
    const UWORD handles[] = {widget->GetPEQDriver()->GetHandle(), widget->GetHPFDriver()->GetHandle(),
                             widget->GetLPFDriver()->GetHandle()};
    Link(mPEQName, 0x1005, 1);
    EXPECT_EQ(mEngine->GetNumberOfInformListItems(0x1005), 1);
    delete widget;
    mWidget = nullptr;
    DeliverAll();
    // Gone from the registry: a message to them reaches nothing, and a tick runs none of them.
    for (UWORD handle : handles)
    {
        Deliver(kLocalConnection, mEngine->GetHandle(), handle, 0x1001, Word(1));
    }
    Tick();
    EXPECT_EQ(mEngine->GetNumberOfInformListItems(0x1005), 0);
}
} // namespace
