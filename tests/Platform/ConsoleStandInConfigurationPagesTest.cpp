// The mixer configuration and input stereos pages of this unit against the console stand-in's
// engine over TCP 51321: this process is a second unit on 127.0.0.1 whose stage-box discovery
// object finds the stand-in, and a peer here subscribed to the stand-in's "VX Box Identification"
// sees, byte for byte, what each page's Apply sends: the mixer configuration in its 68-byte form
// (the wire form, the flag, 56 zero bytes) and the input configuration (48 pair flags, the flag),
// with the pairs the page has no switch for as the engine had them.
#include "Common/ApplicationStageboxInterface.h"
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Forms/Setup/Config/MixerConfigForm.h"
#include "TouchScreen/Forms/Setup/Config/StereoConfigFormBackend.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Platform/QuietStageBoxReports.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <memory>

namespace
{
constexpr UWORD kSetInputConfiguration = 0x10A;
constexpr UWORD kMixerConfigurationParameter = 0x1002;
constexpr UWORD kInputConfigurationParameter = 0x1003;

cStageBoxDiscoveryObjectBase* StageBox()
{
    return dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
}

QByteArray Wire(const sInputConfigurationSettings& settings, UBYTE flag)
{
    cJVNetMessage message(sInputConfigurationSettings::kJVNetMessageLength);
    settings.PackJVNetMessage(message, 0);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength()) +
           QByteArray(1, char(flag));
}

class cConsoleStandInConfigurationPagesTest : public cConsoleStandInHarness
{
protected:
    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        ASSERT_TRUE(StartStandIn());
        StartTicks();
        cDiscovery::Instance()->Connect(DONT_FORCE_LOCAL_CONNECTION, "127.0.0.1", &mReports, false,
                                        DISABLE_LOCAL_OBJECTS);
        ASSERT_TRUE(WaitUntil([&] { return mReports.mComplete.load(); })) << mStandIn.Dump();
        ASSERT_EQ(nDiscoveryPrefixes::StageBox(), "127.0.0.1/");
        mIdentification = Find("127.0.0.1/VX Box Identification");
        ASSERT_NE(mIdentification.mHandle, kNoHandle);
    }
    void TearDown() override
    {
        if (mMixer != nullptr)
        {
            mMixer->DestroyDrivers();
            mMixer.reset();
        }
        if (mStereo != nullptr)
        {
            mStereo->DestroyDrivers();
            mStereo.reset();
        }
        QCoreApplication::processEvents();
        cDiscovery::DeleteInstance();
        mData.DestroyControlData();
        cConsoleStandInHarness::TearDown();
    }

    cQuietStageBoxReports mReports;
    sRemote mIdentification;
    cControlData mData{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cMixerConfigForm> mMixer;
    std::unique_ptr<cStereoConfigFormBackend> mStereo;
};

TEST_F(cConsoleStandInConfigurationPagesTest, TheMixerConfigurationGoesInItsSixtyEightByteForm)
{
    const QByteArray current = Subscribe(mIdentification, kMixerConfigurationParameter);
    ASSERT_EQ(current.size(), 12);
    mMixer = std::make_unique<cMixerConfigForm>(mData, nullptr);
    // Wide enough that nothing times out while the test reads the answer.
    mMixer->SetApplyStateTimeout(kAnswerTimeOutMilliseconds);
    // One stereo group more or, with all of them taken, one fewer.
    cQtSignalSlotContinuousControllerDriver* const groups = mMixer->GetStereoGroupsDriver();
    const int stereoGroups = groups->GetNetworkValue();
    groups->setNetworkValue(stereoGroups > 0 ? stereoGroups - 1 : stereoGroups + 1);
    ASSERT_TRUE(mMixer->GetApplyEnabled()) << mMixer->GetMixesRemaining().toStdString();
    const sMixerConfigurationSettings edited = mMixer->GetEditedConfiguration();

    const size_t before = mRecorder->From(mIdentification.mHandle, kMixerConfigurationParameter).size();
    mMixer->applyButtonTouched();
    // No scene client in this unit: its report that the settings are stored, as it would give it.
    ASSERT_EQ(mMixer->GetApplyState(), cMixerConfigForm::STORING_CURRENT_SETTINGS);
    mMixer->CurrentSettingsStored();
    ASSERT_EQ(mMixer->GetApplyState(), cMixerConfigForm::CONFIGURATION_SENT);

    cJVNetMessage packed(sMixerConfigurationSettings::kJVNetMessageLength);
    edited.PackJVNetMessage(packed, 0);
    const QByteArray wanted = QByteArray(reinterpret_cast<const char*>(packed.GetDataBuffer()), packed.GetLength()) +
                              QByteArray(1, char(0)) + QByteArray(56, char(0));
    ASSERT_EQ(wanted.size(), 68);
    EXPECT_EQ(Next(mIdentification, kMixerConfigurationParameter, before).toHex(' ').toStdString(),
              wanted.toHex(' ').toStdString());
    // And the discovery object here stores what the engine now runs.
    EXPECT_TRUE(WaitUntil([&] { return StageBox()->GetMixerConfiguration() == edited; }));
}

TEST_F(cConsoleStandInConfigurationPagesTest, TheInputConfigurationGoesWithThePairsWithoutASwitchUnchanged)
{
    // Elsewhere: pairs 2, 33 and 47 stereo.
    sInputConfigurationSettings elsewhere;
    elsewhere.mIsStereo[2] = true;
    elsewhere.mIsStereo[33] = true;
    elsewhere.mIsStereo[47] = true;
    Subscribe(mIdentification, kInputConfigurationParameter);
    Send(mIdentification, kSetInputConfiguration, Wire(elsewhere, 1));
    ASSERT_TRUE(WaitUntil([&] { return StageBox()->GetInputConfiguration() == elsewhere; }));

    mStereo = std::make_unique<cStereoConfigFormBackend>(mData, nullptr);
    ASSERT_TRUE(mStereo->GetSwitch(2)->GetValue());
    mStereo->GetSwitch(0)->setValue(true);
    mStereo->GetSwitch(2)->setValue(false);
    ASSERT_TRUE(mStereo->IsDirty());
    const size_t before = mRecorder->From(mIdentification.mHandle, kInputConfigurationParameter).size();
    mStereo->applyChanges();

    sInputConfigurationSettings wanted = elsewhere;
    wanted.mIsStereo[0] = true;
    wanted.mIsStereo[2] = false;
    EXPECT_EQ(Next(mIdentification, kInputConfigurationParameter, before).toHex(' ').toStdString(),
              Wire(wanted, 0).toHex(' ').toStdString());
    EXPECT_TRUE(WaitUntil([&] { return StageBox()->GetInputConfiguration() == wanted; }));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
