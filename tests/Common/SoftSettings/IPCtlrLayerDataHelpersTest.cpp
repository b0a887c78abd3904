// A layer's validity checks answered by the real assignment helpers: an FX
// send's controller and key are usable only while the helpers show its effect.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/IPCtlrLayerData.h"
#include "Common/SoftSettings/IPCtlrLayerDataModels.h"
#include "Common/SoftSettings/SendToggleSoftSetting.h"
#include "Common/SoftSettings/SoftSettingFactory.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace
{
using namespace nIPCtlrContinuousController;

// What the controller manager hands its layers.
class cHelpersChannelCheck : public cIPCtlrLayerChannelCheck
{
public:
    // Keeps a reference, not a copy, so the helpers must outlive this object. In return each
    // question is answered from their state at that moment, which lets a later change of an effect
    // reach the layer.
    explicit cHelpersChannelCheck(const cSoftControlAssignmentHelpers& helpers) : mHelpers(helpers) {}
    bool ChannelIsNotHidden(sChannelStripKey key) const override { return mHelpers.ChannelIsNotHidden(key); }

private:
    const cSoftControlAssignmentHelpers& mHelpers;
};

// UpdateCache() comes last so that it works from the counts and main mix mode just set. Four auxes
// and four FX sends make 0 to 3 the usable numbers of each.
sMixerConfigurationSettings FourMonoFXSends()
{
    sMixerConfigurationSettings mixer;
    mixer.mNumberOfMonoAuxes = 4;
    mixer.mNumberOfMonoFXSends = 4;
    mixer.mMainMixMode = nMixerConfig::LR;
    mixer.UpdateCache();
    return mixer;
}

class cIPCtlrLayerDataHelpersTest : public cRegistryWithBuilderFixture
{
};

TEST_F(cIPCtlrLayerDataHelpersTest, AnFXSendIsUsableOnlyWhileItsEffectIsShown)
{
    // Declared first and so destroyed last: the folder is removed after the storage that keeps its
    // file there.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    cNonVolatileStorageManager storage(folder.filePath("SurfaceNV.dat"), 0x8000, false, true);
    cSoftControlAssignmentHelpers helpers("Surface Soft Control Assignement Helper", "", "", "Metering Repeater",
                                          "Surface MIDI Manager", "Surface Scene Manager", FourMonoFXSends(),
                                          sInputConfigurationSettings(), TRELON_HALF);
    const cHelpersChannelCheck check(helpers);
    const cSurfaceSoftSettingFactory factory;
    const nIPCtlrModel::sModel& cy6 = nIPCtlrModel::kModels[nIPCtlrModel::CY6];
    // The layer is given the addresses of the check and the factory, so both are declared before
    // it and outlive it.
    cIPCtlrLayerData layer(cy6.mKeySwitches, cy6.mKeyLEDs, cy6.mControllers, storage, &check, &factory,
                           cy6.mLCDViewKeyIndex);

    const sChannelStripKey input{INPUT_CHANNEL, 0};
    const sChannelStripKey fxSend{MONO_FX_SEND_CHANNEL, 2};
    layer.NewSoftContinuousControllerSetting(cIPCtlrContinuousControllerSetting(FX_SEND_LEVEL, input, fxSend), 0);
    // The comparison case: an aux send with the same number 2 as the FX send. It shows later that
    // hiding an effect does not affect an aux of that number.
    layer.NewSoftContinuousControllerSetting(cIPCtlrContinuousControllerSetting(AUX_SEND_LEVEL, input,
                                                                                {MONO_AUX_CHANNEL, 2}),
                                             1);
    // Key 0 refers to the same input and FX send as controller 0, so the two should change
    // together.
    layer.NewSoftSwitchSetting(cSendToggleSoftSetting(nSoftKey::SEND_ASSIGN_FUNCTION, input, fxSend, RGB_LED_BLUE),
                               0);
    EXPECT_TRUE(layer.IsContinuousControllerSettingValid(0));
    EXPECT_TRUE(layer.IsSoftSwitchSettingValid(0));

    // Changes the helpers alone; nothing is assigned to the layer again. The layer therefore has
    // to ask anew at each check rather than remember an earlier answer.
    helpers.OnFXShortSend(2, false);
    EXPECT_FALSE(layer.IsContinuousControllerSettingValid(0));
    EXPECT_FALSE(layer.IsSoftSwitchSettingValid(0));
    EXPECT_TRUE(layer.IsContinuousControllerSettingValid(1));

    helpers.OnFXShortSend(2, true);
    // The assignment was kept while its effect was hidden, so it is usable again as soon as the
    // effect is shown.
    EXPECT_TRUE(layer.IsContinuousControllerSettingValid(0));
    // A send to an aux the configuration lacks is never usable.
    layer.NewSoftContinuousControllerSetting(cIPCtlrContinuousControllerSetting(AUX_SEND_LEVEL, input,
                                                                                {MONO_AUX_CHANNEL, 4}),
                                             1);
    // This replaced the usable send on controller 1. Aux 4 is the first number past the four that
    // are configured.
    EXPECT_FALSE(layer.IsContinuousControllerSettingValid(1));
}
} // namespace
