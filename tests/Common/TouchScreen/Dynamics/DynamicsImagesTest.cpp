// The dynamics image catalogue: our placeholder at every path it reads, spelt as it spells them,
// switch and value-box sets shared and their disabled pictures as listed, one catalogue per UI
// manager holder made afresh by the image-cache rebuild, and the full-size logo the QML image
// provider reads from another thread.
#include "Common/TouchScreen/Dynamics/DynamicsImages.h"

#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/ValueWidgetBase.h"

#include <QFile>

#include <thread>

namespace
{
// A path that does not exist gives a null image, and two null images compare equal. The tests
// therefore also check for null wherever a match with this result should prove something.
QImage Resource(const char* file) { return QImage(QStringLiteral(":/DynamicsImages/") + QLatin1String(file)); }

class DynamicsImagesTest : public cWidgetTest
{
};

TEST_F(DynamicsImagesTest, EveryPictureLoadsFromItsPathAsSpelt)
{
    // A catalogue of its own, apart from any UI manager holder, so this test depends only on the
    // resource files.
    cDynamicsImages images;
    struct sSingle
    {
        QImage (cDynamicsImages::*mGetter)() const;
        const char* mFile;
    };
    // Pointers to member functions let one loop check every getter. The file names are spelt
    // exactly as in the resources, irregular ones included; correcting a spelling here would make
    // the lookup fail.
    const sSingle singles[] = {
        {&cDynamicsImages::GetWistroLogo, "Wistro_logo.png"},
        {&cDynamicsImages::GetWistroLogoSmall, "Wistro_logo_small.png"},
        {&cDynamicsImages::GetWistroLogoTiny, "Wistro_logo_tiny.png"},
        {&cDynamicsImages::GetZezovuBackground, "Background.png"},
        {&cDynamicsImages::GetZezovuOverviewSidePanel, "Screen1_side_panel.png"},
        {&cDynamicsImages::GetZezovuMBC4LowerPanel, "Screen3_btm_panel.png"},
        {&cDynamicsImages::GetZezovuMBC3LowerPanel, "Screen3_bottom_panel_MB3.png"},
        {&cDynamicsImages::GetZezovuDynEQLowerPanel, "Screen2_bottom_panel.png"},
        {&cDynamicsImages::GetZezovuSideChain, "External_key_source_button.png"},
        {&cDynamicsImages::GetZezovuSideChainActive, "External_key_source_button_active.png"},
        {&cDynamicsImages::GetWistroMasterTrim, "Master_trim.png"},
        {&cDynamicsImages::GetDynEQFreqTFTActive, "Freq_btn.png"},
        {&cDynamicsImages::GetDynEQFreqTFTInactive, "Freq_btn_off.png"},
        {&cDynamicsImages::GetDynEQGainTFTActive, "Gain_btn.png"},
        {&cDynamicsImages::GetDynEQGainTFTInactive, "Gain_btn_off.png"},
        {&cDynamicsImages::GetZezovuTFTHollowCentre16, "HollowCentre16.png"},
    };
    for (const sSingle& single : singles)
    {
        SCOPED_TRACE(single.mFile);
        const QImage image = (images.*single.mGetter)();
        // Comes before the comparison, because a getter and a helper that both found no file would
        // otherwise agree.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image, Resource(single.mFile));
        // QImage shares its pixel data between copies, and constBits() does not detach. Equal
        // addresses thus prove that both calls returned the same loaded picture, where equal
        // pixels would not.
        EXPECT_EQ((images.*single.mGetter)().constBits(), image.constBits()) << "one loaded copy, shared";
    }
    EXPECT_EQ(images.GetZezovuTFTHollowCentre16().size(), QSize(16, 16));

    struct sSwitch
    {
        cSwitchImages* (cDynamicsImages::*mGetter)() const;
        // One pair per state, in state order: first the picture for up, then the one for down. The
        // position in the vector is the state number passed to the switch.
        std::vector<std::pair<const char*, const char*>> mUpDown;
    };
    // Many switches use the same picture for up and down and differ only by state. The side-chain,
    // knee and ballistics switches have a separate down picture, so exchanging the two sides would
    // be caught there.
    const sSwitch switches[] = {
        {&cDynamicsImages::GetZezovuBypassSwitch, {{"Bypass_off.png", "Bypass_off.png"}, {"Bypass_on.png", "Bypass_on.png"}}},
        {&cDynamicsImages::GetZezovuSelfExtSideChainSwitch,
         {{"Self_btn_on.png", "Self_btn_off.png"}, {"Ext_btn_on.png", "Ext_btn_off.png"}}},
        {&cDynamicsImages::GetZezovuWideSplitSideChainSwitch,
         {{"Wide_btn_on.png", "Wide_btn_off.png"}, {"Split_btn_on.png", "Split_btn_off.png"}}},
        {&cDynamicsImages::GetZezovuOverallModeSwitch, {{"WISTRO_off.png", "WISTRO_off.png"}, {"WISTRO_on.png", "WISTRO_on.png"}}},
        {&cDynamicsImages::GetZezovuDynEQModeSwitch, {{"DYNEQ_off.png", "DYNEQ_off.png"}, {"DYNEQ_on.png", "DYNEQ_on.png"}}},
        {&cDynamicsImages::GetZezovuMBC4ModeSwitch,
         {{"Multi_BD4_off.png", "Multi_BD4_off.png"}, {"MultiBD4_on.png", "MultiBD4_on.png"}}},
        {&cDynamicsImages::GetZezovuMBC3ModeSwitch,
         {{"Multi_BD3_off.png", "Multi_BD3_off.png"}, {"MultiBD3_on.png", "MultiBD3_on.png"}}},
        {&cDynamicsImages::GetZezovuLFSwitch, {{"LF_off.png", "LF_off.png"}, {"LF_on.png", "LF_on.png"}}},
        {&cDynamicsImages::GetZezovuLMSwitch, {{"LM_off.png", "LM_off.png"}, {"LM_on.png", "LM_on.png"}}},
        {&cDynamicsImages::GetZezovuMFSwitch, {{"MF_off.png", "MF_off.png"}, {"MF_on.png", "MF_on.png"}}},
        {&cDynamicsImages::GetZezovuHMSwitch, {{"HM_off.png", "HM_off.png"}, {"HM_on.png", "HM_on.png"}}},
        {&cDynamicsImages::GetZezovuHFSwitch, {{"HF_off.png", "HF_off.png"}, {"HF_on.png", "HF_on.png"}}},
        {&cDynamicsImages::GetZezovuLinkSwitch,
         {{"Link_inactive_btn.png", "Link_inactive_btn.png"}, {"Link_active_btn.png", "Link_active_btn.png"}}},
        {&cDynamicsImages::GetZezovuRelSwitch, {{"Rel_btn.png", "Rel_btn.png"}, {"Rel_active_btn.png", "Rel_active_btn.png"}}},
        {&cDynamicsImages::GetZezovuSlopeSwitch,
         {{"Slope6_btn.png", "Slope6_btn.png"}, {"Slope18_btn.png", "Slope18_btn.png"}, {"Slope24_btn.png", "Slope24_btn.png"}}},
        {&cDynamicsImages::GetZezovuKneeSwitch,
         {{"Hard_Knee_actve_btn_active.png", "Hard_Knee_actve_btn.png"}, {"Soft_Knee_btn_acive.png", "Soft_Knee_btn.png"}}},
        {&cDynamicsImages::GetZezovuMBCTypeSwitch,
         {{"Ballistics_btn_Peak.png", "Ballistics_btn_Peak.png"},
          {"Ballistics_btn_RMS.png", "Ballistics_btn_RMS.png"},
          {"Ballistics_btn_AutoPunch.png", "Ballistics_btn_AutoPunch.png"},
          {"Ballistics_btn_AutoOpto.png", "Ballistics_btn_AutoOpto.png"},
          {"Ballistics_btn_SlowAutoF.png", "Ballistics_btn_SlowAutoF.png"},
          {"Ballistics_btn_FastAutoF.png", "Ballistics_btn_FastAutoF.png"}}},
        {&cDynamicsImages::GetZezovuAboveBelowSwitch, {{"Above_btn.png", "Above_btn.png"}, {"Below_btn.png", "Below_btn.png"}}},
        {&cDynamicsImages::GetDynEQBalisticsSwitch,
         {{"St9_button_active.png", "St9_btn.png"}, {"Fast_9_button_active.png", "Fast_9_button.png"}}},
    };
    for (const sSwitch& entry : switches)
    {
        cSwitchImages* const set = (images.*entry.mGetter)();
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set, (images.*entry.mGetter)()) << "built once and shared";
        // An ASSERT, so the loop does not ask the set for states it does not have. It also catches
        // a state added to the catalogue but not to this table.
        ASSERT_EQ(set->GetNumberOfStates(), entry.mUpDown.size());
        for (size_t state = 0; state < entry.mUpDown.size(); ++state)
        {
            SCOPED_TRACE(entry.mUpDown[state].first);
            EXPECT_EQ(set->GetUpPixmap(UBYTE(state)), Resource(entry.mUpDown[state].first));
            EXPECT_EQ(set->GetDownPixmap(UBYTE(state)), Resource(entry.mUpDown[state].second));
            // Guards the comparisons above: without it, a misspelt name on both sides would pass
            // as null equal to null.
            EXPECT_FALSE(Resource(entry.mUpDown[state].first).isNull());
            EXPECT_FALSE(Resource(entry.mUpDown[state].second).isNull());
            const QImage disabled = set->GetDisabledPixmap(UBYTE(state));
            // The one set that is given disabled pictures of its own, equal to its up pictures. A
            // derived picture would differ from them, so this branch must stay separate.
            if (entry.mGetter == &cDynamicsImages::GetZezovuSelfExtSideChainSwitch)
            {
                EXPECT_EQ(disabled, Resource(entry.mUpDown[state].first)) << "loaded, not derived";
            }
            else
            {
                // The expectation is built from the set's own up picture, which was matched with
                // its file just before.
                EXPECT_EQ(disabled, cProjectUIUtility::CreateDisabledFromUp(set->GetUpPixmap(UBYTE(state))));
            }
        }
    }

    struct sValues
    {
        sValueWidgetImages* (cDynamicsImages::*mGetter)() const;
        // In the order inactive, active, disabled, as compared one by one below.
        const char* mFiles[3];
    };
    // Five of the seven boxes reuse the inactive picture when disabled. Attack and release name a
    // third file.
    const sValues values[] = {
        {&cDynamicsImages::GetMasterTrimTFTControlImages,
         {"Master_trim_amount_off.png", "Master_trim_amount_on.png", "Master_trim_amount_off.png"}},
        {&cDynamicsImages::GetMBCThresholdTFTControlImages,
         {"Thresh_level_inactive.png", "Thresh_level_active.png", "Thresh_level_inactive.png"}},
        {&cDynamicsImages::GetMBCGainTFTControlImages,
         {"Gain_level_inactive.png", "Gain_level_active.png", "Gain_level_inactive.png"}},
        {&cDynamicsImages::GetMBCRatioTFTControlImages,
         {"Ratio_level_inactive_btn.png", "Ratio_level_active_btn.png", "Ratio_level_inactive_btn.png"}},
        {&cDynamicsImages::GetMBCAttackTFTControlImages,
         {"Attack_btn_inactive.png", "Attack_btn_active.png", "Attack_btn_dissabled.png"}},
        {&cDynamicsImages::GetMBCReleaseTFTControlImages,
         {"Release_btn_inactive.png", "Release_button_active.png", "Release_btn_dissabled.png"}},
        {&cDynamicsImages::GetDynEQWidthTFTControlImages,
         {"Width_control_button.png", "Width_control_button_active.png", "Width_control_button.png"}},
    };
    for (const sValues& entry : values)
    {
        SCOPED_TRACE(entry.mFiles[0]);
        sValueWidgetImages* const set = (images.*entry.mGetter)();
        ASSERT_NE(set, nullptr);
        // The same pointer twice: each box of this kind shares one set, so a change made through
        // one pointer is seen by all holders of it.
        EXPECT_EQ(set, (images.*entry.mGetter)());
        EXPECT_FALSE(set->mInactiveImage.isNull());
        EXPECT_EQ(set->mInactiveImage, Resource(entry.mFiles[0]));
        EXPECT_EQ(set->mActiveImage, Resource(entry.mFiles[1]));
        EXPECT_EQ(set->mDisabledImage, Resource(entry.mFiles[2]));
    }
    // The two files must also differ in content. If their pictures were alike, the table check
    // could not tell a wrongly assigned disabled picture from the right one.
    EXPECT_NE(images.GetMBCAttackTFTControlImages()->mDisabledImage, images.GetMBCAttackTFTControlImages()->mInactiveImage)
        << "the attack box has a disabled picture of its own";
    EXPECT_EQ(images.GetMBCGainTFTControlImages()->mDisabledImage, images.GetMBCGainTFTControlImages()->mInactiveImage);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(DynamicsImagesTest, TheHoldersRebuildMakesAFreshCatalogueAndFillsTheProvidersLogo)
{
    cUIManagerHolder::CreateInstance();
    // The holder is a singleton created for this test and deleted at its end, so every pointer
    // taken from it is valid only in between.
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cDynamicsImages* const first = holder->GetDynamicsImages();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&cDynamicsImages::Instance(), first) << "users reach the holder's catalogue";
    EXPECT_EQ(holder->GetDynamicsImages(), first);
    // The provider's logo is there before any page asks, and from any thread.
    QImage fromThread;
    // QImage, unlike QPixmap, may be used outside the GUI thread. The lambda writes to a local by
    // reference, which is sound because the join below comes before any read.
    std::thread loader([&] { fromThread = cDynamicsImages::GetImageProviderLogo(); });
    loader.join();
    EXPECT_EQ(fromThread, Resource("Wistro_logo.png"));
    // Comparing addresses again: the static getter hands out the catalogue's own pixel data, so
    // the logo is not loaded a second time.
    EXPECT_EQ(fromThread.constBits(), first->GetWistroLogo().constBits()) << "the rebuild's copy, not one of its own";

    // Marks the old catalogue's set: the rebuilt catalogue builds its own from the files.
    QImage red(10, 10, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // State 2 is the third slope, whose file is Slope24_btn.png. The red square resembles no file,
    // so finding it later would reveal a reused set.
    first->GetZezovuSlopeSwitch()->SetPixmap(2, cSwitchImages::UP, red);
    // Confirms that the mark took hold; otherwise the check after the rebuild would pass without
    // proving anything.
    EXPECT_EQ(first->GetZezovuSlopeSwitch()->GetUpPixmap(2), red);
    TakeErrors();
    // From here on the pointer first is no longer used, as the rebuild replaces the catalogue it
    // points to.
    holder->RecreateImageCaches();
    cDynamicsImages* const second = holder->GetDynamicsImages();
    ASSERT_NE(second, nullptr);
    const cSwitchImages* const rebuilt = second->GetZezovuSlopeSwitch();
    // The content is compared and not the catalogue's address, because a new object may be placed
    // where an old one was. The file's picture instead of red shows that the set was built anew.
    EXPECT_EQ(rebuilt->GetUpPixmap(2), Resource("Slope24_btn.png"));
    // The provider's logo must follow the rebuild too: it now shares pixels with the second
    // catalogue, not the first.
    EXPECT_EQ(cDynamicsImages::GetImageProviderLogo().constBits(), second->GetWistroLogo().constBits());
    cUIManagerHolder::DeleteInstance();
    // Lets events still queued from the holder's deletion run inside this test and not during a
    // later one.
    RunEvents();
}
} // namespace
