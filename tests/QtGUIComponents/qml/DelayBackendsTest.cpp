// The delay pages' back ends beside the in-process engine and the holder: the units and the
// temperature on "Delay Settings" both ways, the speed of sound, the names per screen and parent,
// and each channel's cell on its delay intermediate, with what a cell of a right leg or of another
// kind of channel traces.
#include "Common/StageBox/DelaySettings.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/ProjectCCFormat.h"
#include "QtGUIComponents/qml/ChannelDelayBackend.h"
#include "QtGUIComponents/qml/DelayUnitsBackend.h"
#include "StageBox/Core/DelayIntermediate.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// Owns one screen's control data for the length of a test: the destructor calls
// DestroyControlData, and copying is deleted so that this happens once per screen. The tests that
// use it declare the screen before the back ends built on it, so it is destroyed after them.
struct sScreen
{
    explicit sScreen(nTouchScreen::ePosition position)
        : mData(new cControlData::cControlDataInternal(nullptr, {}, position, nullptr, nullptr))
    {
    }
    ~sScreen() { mData.DestroyControlData(); }
    sScreen(const sScreen&) = delete;
    sScreen& operator=(const sScreen&) = delete;
    cControlData mData;
};

// Two bytes, high byte first, as the 16-bit parameters take them: 1000 is 0x03E8 and becomes 0x03,
// 0xE8.
QByteArray Word(int value)
{
    return QByteArray(1, char(value >> 8)) + QByteArray(1, char(value & 0xFF));
}

class cDelayBackendsTest : public cHolderChannelsFixture
{
protected:
    // The poll lock is taken inside the condition, so it is held for one look at a time and
    // released between looks. An object that is not there, or is of another type, counts as not
    // holding the value yet.
    bool SettingsHold(cDelaySettings::eItem item, ULONG value)
    {
        return WaitUntil([&] {
            cSyscallMessagesPollLocker pollLock;
            auto* const settings = dynamic_cast<cDelaySettings*>(nVXBoxTest::FindLocal(cDelaySettings::kName));
            return settings != nullptr && settings->GetItem(item) == value;
        });
    }
    // The intermediate's length and bypass, or (-1, -1) without it.
    std::pair<int, int> Intermediate(const char* name)
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const found = dynamic_cast<cDelayIntermediate*>(nVXBoxTest::FindLocal(name));
        return found != nullptr ? std::make_pair(int(found->GetLength()), int(found->IsBypassed()))
                                : std::make_pair(-1, -1);
    }
    UWORD Subscribers(const char* object, UWORD parameter)
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const found = nVXBoxTest::FindLocal(object);
        return found != nullptr ? found->GetNumberOfInformListItems(parameter) : UWORD(0xFFFF);
    }
    bool HasError(const std::string& text) const
    {
        const std::vector<std::string> errors = mLog.Errors();
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    }
    // Counts log entries that contain the text, not occurrences: a longer trace that includes the
    // text counts as well, which the DCA test below relies on.
    int CountErrors(const std::string& text) const
    {
        const std::vector<std::string> errors = mLog.Errors();
        return int(std::count_if(errors.begin(), errors.end(),
                                 [&](const std::string& e) { return e.find(text) != std::string::npos; }));
    }
    // The number counts from zero within its type, so input number 3 is the strip whose controls
    // are named "Input Channel 4".
    cChannel* Strip(eChannelStripType type, UBYTE number) const
    {
        sChannelStripKey key;
        key.mChannelStripType = type;
        key.mChannelStripTypeNumber = number;
        return mChannels->GetChannel(key);
    }

    // Its object name is what the tests use it for, as that name goes into the control names.
    // Being a fixture member, it outlives the back ends, which are local to the test bodies.
    QObject mParent;
};

TEST_F(cDelayBackendsTest, SpeedOfSoundFollowsTheTemperatureWord)
{
    // The formula with single-precision constants, at the ends and the default of the range.
    const struct
    {
        int mWord;
        double mSpeed;
        // A tolerance of 0.0 demands the exact double, which pins the single-precision constants;
        // the rows with 0.005 have expected speeds written to two decimals.
        double mTolerance;
    } cases[] = {
        {0x9400, 343.4199879169464, 0.0},
        {0x6C00, 319.18, 0.005},
        {0xA800, 355.54, 0.005},
        {0x8000, 331.29998779296875, 0.0},
    };
    for (const auto& c : cases)
    {
        // The word 0x8000 is 0 degrees and 256 steps make one degree: 0x9400 is 37888, less 32768
        // is 5120, which is 20 degrees. 0x6C00 gives -20 and 0xA800 gives 40.
        const double celsius = (c.mWord - 32768) / 256.0;
        EXPECT_NEAR(cDelayUnitsBackend::GetSpeedOfSoundAtTemperature(celsius), c.mSpeed, c.mTolerance) << c.mWord;
    }
    EXPECT_EQ(cDelayUnitsBackend::GetSpeedOfSoundAtTemperature(20.0), 343.4199879169464);

    sScreen screen(nTouchScreen::Left);
    mParent.setObjectName("DelayForm");
    cDelayUnitsBackend units(screen.mData, &mParent);
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(units.GetSpeedOfSound(), cDelayUnitsBackend::kDefaultSpeedOfSound);
    QSignalSpy speeds(&units, &cDelayUnitsBackend::speedOfSoundChanged);
    // From the engine's settings, as another screen would set them, and back from this page.
    for (const auto& c : cases)
    {
        ASSERT_TRUE(SendFromNowhere(cDelaySettings::kName, 0x1006, Word(c.mWord)));
        // Two waits in the order the value travels: first the word arrives in the driver, then the
        // speed is worked out from it. A failure thus shows which of the two steps it was.
        EXPECT_TRUE(WaitUntil([&] { return units.GetTemperatureDriver()->GetNetworkValue() == c.mWord; })) << c.mWord;
        EXPECT_TRUE(WaitUntil([&] { return std::abs(units.GetSpeedOfSound() - c.mSpeed) <= c.mTolerance; }))
            << c.mWord << ": " << units.GetSpeedOfSound();
    }
    EXPECT_GE(speeds.count(), 4);
    // 0x9A00 is 26 degrees and none of the words sent above, so the settings can hold it only if
    // the page's write got there.
    units.GetTemperatureDriver()->setNetworkValue(0x9A00);
    EXPECT_TRUE(SettingsHold(cDelaySettings::ITEM_TEMPERATURE, 0x9A00));
    // The slot tells the speed even when it is the same.
    const int before = speeds.count();
    units.TemperatureChangedSlot();
    EXPECT_EQ(speeds.count(), before + 1);
    EXPECT_EQ(speeds.last().at(0).toDouble(), units.GetSpeedOfSound());
    units.DestroyDrivers();
}

TEST_F(cDelayBackendsTest, UnitsFollowDelaySettingsBothWaysWithTheirFormatsAndLengthFlags)
{
    sScreen screen(nTouchScreen::Left);
    mParent.setObjectName("DelayForm");
    cDelayUnitsBackend units(screen.mData, &mParent);
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(units.GetInputUnitsSelect()->GetDescriptions(),
              QStringList({"Milliseconds (ms)", "Metres (m)", "Feet (ft)", "Samples (S)"}));
    EXPECT_EQ(units.GetMixUnitsSelect()->GetDescriptions(), units.GetInputUnitsSelect()->GetDescriptions());
    const struct
    {
        // Each row differs from the one before, so each step is a real change, and the table ends
        // with 0 because the check after the loop expects the input unit to be 0.
        int mUnit;
        bool mLength;
        int mFormat;
    } cases[] = {
        {1, true, cProjectCCFormat::DELAY_DISTANCE_M_96K},
        {2, true, cProjectCCFormat::DELAY_DISTANCE_FT_96K},
        {3, false, cJVCCFormat::DELAY_TIME_SAMPLES},
        {0, false, cProjectCCFormat::DELAY_TIME_MS_96K},
    };
    QSignalSpy inputChanges(&units, &cDelayUnitsBackend::inputUnitsChanged);
    QSignalSpy mixChanges(&units, &cDelayUnitsBackend::mixUnitsChanged);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mUnit);
        // The input unit from the engine; the mix unit stays.
        ASSERT_TRUE(SendFromNowhere(cDelaySettings::kName, 0x1000, QByteArray(1, char(c.mUnit))));
        EXPECT_TRUE(WaitUntil([&] { return units.GetInputUnitsSelect()->GetValue() == c.mUnit; }));
        EXPECT_EQ(units.InputUnitIsLength(), c.mLength);
        EXPECT_EQ(units.GetInputJVCCType().toInt(), c.mFormat);
        // Read by name as well, the way QML does: a renamed property still compiles and would show
        // up here.
        EXPECT_EQ(units.property("inputJVCCType").toInt(), c.mFormat);
        // The mix unit from the page reaches the engine.
        units.GetMixUnitsSelect()->setCurrentIndex(c.mUnit);
        EXPECT_TRUE(SettingsHold(cDelaySettings::ITEM_MIX_UNITS, ULONG(c.mUnit)));
        EXPECT_EQ(units.MixUnitIsLength(), c.mLength);
        EXPECT_EQ(units.GetMixJVCCType().toInt(), c.mFormat);
    }
    EXPECT_GE(inputChanges.count(), 4);
    EXPECT_GE(mixChanges.count(), 4);
    // The settings' other items stay untouched by the page.
    EXPECT_TRUE(SettingsHold(cDelaySettings::ITEM_INPUT_UNITS, 0));
    units.DestroyDrivers();
}

TEST_F(cDelayBackendsTest, ControlNamesCarryScreenParentAndAnIdOfTheirOwn)
{
    sScreen left(nTouchScreen::Left);
    sScreen right(nTouchScreen::Right);
    mParent.setObjectName("DelayForm");
    // A second parent with the same object name as mParent, so that the names of first and second
    // can differ in the id alone.
    QObject twin;
    twin.setObjectName("DelayForm");
    cDelayUnitsBackend first(left.mData, &mParent);
    cDelayUnitsBackend second(left.mData, &twin);
    cDelayUnitsBackend third(right.mData, &twin);
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(first.objectName(), QStringLiteral("DelayUnitsForm"));
    const QString a = first.GetTemperatureDriver()->netObjectName();
    const QString b = second.GetTemperatureDriver()->netObjectName();
    const QString c = third.GetTemperatureDriver()->netObjectName();
    // Equal parents' names, distinct controls: the id tells them apart.
    EXPECT_TRUE(a.startsWith("Le Processing Delay Temperature TextFieldDelayForm")) << a.toStdString();
    EXPECT_TRUE(c.startsWith("Ri Processing Delay Temperature TextFieldDelayForm")) << c.toStdString();
    EXPECT_NE(a, b);
    // The id ends the name, and second was built right after first, so its last digit is one
    // higher: 4 and 5, for example.
    EXPECT_EQ(a.mid(a.size() - 1).toInt() + 1, b.mid(b.size() - 1).toInt());
    EXPECT_EQ(first.GetTemperatureDriver()->GetMinimumValue(), 0x6C00);
    EXPECT_EQ(first.GetTemperatureDriver()->GetMaximumValue(), 0xA800);
    // Three pages on the same settings: each link is a subscriber of its own.
    EXPECT_GE(Subscribers(cDelaySettings::kName, 0x1006), 3);
    for (cDelayUnitsBackend* units : {&first, &second, &third})
    {
        units->DestroyDrivers();
    }
}

TEST_F(cDelayBackendsTest, ChannelCellsLinkTheirIntermediateBothWaysAndNameTheirControls)
{
    ChannelsFollow(Configuration(2, 2, 2, 0, 0, 0, 1, 0, nMixerConfig::LR));
    ASSERT_TRUE(BuilderSettled());
    sScreen screen(nTouchScreen::Left);
    const struct
    {
        eChannelStripType mType;
        UBYTE mNumber;
        // The literals hold the rule for padding: for the mix kinds the delay name has a two-digit
        // number and the switch name a plain one ("02" and "2"), while an input has the plain
        // number in both.
        const char* mDelayName;
        const char* mSwitchName;
        // Inputs stop at 0x7FFF, half the range of the mix kinds. The largest value written below
        // is 4007, well inside both.
        int mMaximum;
    } cases[] = {
        {INPUT_CHANNEL, 3, "Le Input Channel 4 Delay TextField", "Le Input Channel 4 Delay Bypass Switch", 0x7FFF},
        {MONO_GROUP_CHANNEL, 1, "Le 2 Channel 02 Delay TextField", "Le 2 Channel 2 Delay Bypass Switch", 0xFFFF},
        {MONO_AUX_CHANNEL, 0, "Le 4 Channel 01 Delay TextField", "Le 4 Channel 1 Delay Bypass Switch", 0xFFFF},
        {MONO_MATRIX_CHANNEL, 0, "Le 9 Channel 01 Delay TextField", "Le 9 Channel 1 Delay Bypass Switch", 0xFFFF},
    };
    // Every cell gets numbers of its own: 1000 and 1007, then 2000 and 2007, up to 4000 and 4007.
    // A value still left from an earlier cell can't satisfy a later wait.
    int written = 1000;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mDelayName);
        cChannel* const channel = Strip(c.mType, c.mNumber);
        ASSERT_NE(channel, nullptr);
        cChannelDelayBackend cell(screen.mData, channel, nullptr);
        ASSERT_TRUE(BuilderSettled());
        EXPECT_EQ(cell.GetChannel(), channel);
        EXPECT_EQ(cell.GetDelayDriver()->netObjectName().toStdString(), c.mDelayName);
        EXPECT_EQ(cell.GetInOutSwitchDriver()->netObjectName().toStdString(), c.mSwitchName);
        EXPECT_EQ(cell.GetDelayDriver()->GetMaximumValue(), c.mMaximum);
        // Kept in a local because the constData() pointers passed on below point into it.
        const QByteArray object = cell.IntermediateName();
        // An input's object is numbered by its channel, so number 3 gives "04". The mix kinds
        // share one numbering by mix bus, so the expected name comes from GetMixBusNumber() and
        // not from mNumber.
        const std::string expected = c.mType == INPUT_CHANNEL
                                         ? "Delay, Input Channel 04 - Intermediate"
                                         : "Delay, Mix Channel " +
                                               QString::asprintf("%02d", channel->GetMixBusNumber() + 1).toStdString() +
                                               " - Intermediate";
        EXPECT_EQ(object.toStdString(), expected);
        // The engine's value reaches the cell, the cell's reaches the engine.
        ASSERT_TRUE(SendFromNowhere(object.constData(), 0x1000, Word(written)));
        EXPECT_TRUE(WaitUntil([&] { return cell.GetDelayDriver()->GetNetworkValue() == written; }));
        // Written at once, while the cell's net object may still be taking the engine's value.
        cell.GetDelayDriver()->setNetworkValue(written + 7);
        // The added 7 tells the page's write from the engine's: waiting for 1007 can't be
        // satisfied by the 1000 sent just before.
        EXPECT_TRUE(WaitUntil([&] { return Intermediate(object.constData()).first == written + 7; }))
            << Intermediate(object.constData()).first << " driver " << cell.GetDelayDriver()->GetNetworkValue()
            << " subscribers " << Subscribers(object.constData(), 0x1000);
        cell.GetInOutSwitchDriver()->setValue(true);
        EXPECT_TRUE(WaitUntil([&] { return Intermediate(object.constData()).second == 1; }));
        ASSERT_TRUE(SendFromNowhere(object.constData(), 0x1001, QByteArray(1, char(0))));
        EXPECT_TRUE(WaitUntil([&] { return !cell.GetInOutSwitchDriver()->GetValue(); }));
        cell.DestroyDrivers();
        written += 1000;
    }
}

TEST_F(cDelayBackendsTest, RightLegsAndOtherKindsGetNoLinksButTheirTraces)
{
    ChannelsFollow(Configuration(0, 2, 0, 0, 0, 0, 0, 0, nMixerConfig::LR));
    ASSERT_TRUE(BuilderSettled());
    sScreen screen(nTouchScreen::Left);
    cChannel* const left = Strip(STEREO_GROUP_CHANNEL, 0);
    ASSERT_NE(left, nullptr);
    cChannel* const right = left->GetPairedChannel();
    ASSERT_NE(right, nullptr);
    ASSERT_FALSE(right->LeftHandSide());
    // Cleared so that the traces looked for below can come only from the cell built next.
    mLog.Clear();
    {
        cChannelDelayBackend cell(screen.mData, right, nullptr);
        ASSERT_TRUE(BuilderSettled());
        EXPECT_TRUE(HasError("Input delay widget trying to link RHS of stereo channel."));
        cell.GetDelayDriver()->setNetworkValue(4321);
        // Settled before the check, so that a link made by mistake would have had its chance to
        // carry 4321 to the engine.
        ASSERT_TRUE(BuilderSettled());
        EXPECT_NE(Intermediate(cell.IntermediateName().constData()).first, 4321);
        cell.DestroyDrivers();
    }
    // A DCA has no delay: both controls trace and get no range, and nothing is linked.
    const ListModelHelper<cChannel> dcas = mChannels->GetDCAChannels();
    cChannel* const dca = *dcas.begin();
    ASSERT_NE(dca, nullptr);
    mLog.Clear();
    cChannelDelayBackend other(screen.mData, dca, nullptr);
    // Two are the controls' own traces; the third is the longer assignment trace checked next,
    // which contains the same text.
    EXPECT_EQ(CountErrors("Channel is not of type Input or Mix Output!"), 3);
    EXPECT_TRUE(HasError("Cannot Create Assignment. Channel is not of type Input or Mix Output!"));
    EXPECT_EQ(other.GetDelayDriver()->GetMaximumValue(), 0);
    other.DestroyDrivers();
}
} // namespace

namespace
{
// Records what the screen's rotary is bound to; binds no links.
class cRotaryProbe : public cExternalControllerManagerBase
{
public:
    const char* GetExternalControlNetObjectName() override { return "Delay Probe Rotary"; }
    void InitialEnquiryComplete() override {}
    // Keeps the last binding for the test to compare. A null name is stored as an empty string,
    // because building a std::string from null is undefined.
    void ConnectWidget(QObject* widget, const char* name, UWORD value, UWORD range, eControlType type) override
    {
        mBound = widget;
        mName = name != nullptr ? name : "";
        mValue = value;
        mRange = range;
        mType = type;
    }
    void DisconnectWidget(QObject* widget) override
    {
        // A release counts only for the widget that is bound, so letting go twice, or of another
        // widget, leaves mReleases as it is.
        if (widget == mBound)
        {
            mBound = nullptr;
            ++mReleases;
        }
    }
    QObject* mBound = nullptr;
    std::string mName;
    UWORD mValue = 0;
    UWORD mRange = 0;
    // Starts as the type the test does not expect, so ABSOLUTE_CONTROL can only have come from
    // ConnectWidget.
    eControlType mType = DELTA_CONTROL;
    int mReleases = 0;
};

TEST_F(cDelayBackendsTest, TheSelectedCellsValueFollowsTheScreensRotaryUntilItLetsGo)
{
    ChannelsFollow(Configuration(2, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR));
    ASSERT_TRUE(BuilderSettled());
    // The control data owns its external controller manager.
    auto* const rotary = new cRotaryProbe();
    // Stays valid until DestroyControlData at the end, because the control data owns the probe.
    cRotaryProbe& probe = *rotary;
    cControlData data(new cControlData::cControlDataInternal(rotary, {}, nTouchScreen::Left, nullptr, nullptr));
    auto cell = std::make_unique<cChannelDelayBackend>(data, Strip(INPUT_CHANNEL, 0), nullptr);
    QSignalSpy linked(cell.get(), &cChannelDelayBackend::rotaryLinkedChanged);
    cell->setRotaryLinked(true);
    EXPECT_TRUE(cell->IsRotaryLinked());
    EXPECT_EQ(probe.mBound, cell->GetDelayDriver());
    EXPECT_EQ(probe.mName, cell->GetDelayDriver()->netObjectName().toStdString());
    EXPECT_EQ(probe.mValue, cExternalControllerManagerBase::kValueParameter);
    EXPECT_EQ(probe.mRange, cChannelDelayBackend::kRangeParameter);
    EXPECT_EQ(probe.mType, cExternalControllerManagerBase::ABSOLUTE_CONTROL);
    // Asked again: nothing new.
    cell->setRotaryLinked(true);
    EXPECT_EQ(linked.count(), 1);
    // A popup covers the grid: the rotary lets go.
    cell->setRotaryLinked(false);
    EXPECT_EQ(probe.mBound, nullptr);
    EXPECT_EQ(probe.mReleases, 1);
    // Bound when the drivers go: they let go first, and nothing binds them again.
    cell->setRotaryLinked(true);
    cell->DestroyDrivers();
    // The probe holds the driver's bare address, so a driver that went without letting go would
    // leave it dangling.
    EXPECT_EQ(probe.mBound, nullptr);
    EXPECT_EQ(probe.mReleases, 2);
    cell->setRotaryLinked(true);
    EXPECT_EQ(probe.mBound, nullptr);
    EXPECT_TRUE(HasError("linked to the rotary after its drivers went"));
    // The cell goes first: DestroyControlData takes the rotary it was bound through, and probe
    // must not be read after that.
    cell.reset();
    data.DestroyControlData();
}
} // namespace
