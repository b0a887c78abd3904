// The dynamics control form's part of the dynamics image catalogue: its panels, switch sets and
// value-box sets, read from the placeholder pictures of scripts/dynamics-form-art.py on first use.
#include "TouchScreen/Forms/FX/DynamicsImages.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/ValueWidgetBase.h"

#include <QHash>
#include <QString>

#include <initializer_list>
#include <mutex>

// Outside any namespace, as the resources' initialisers are.
static void InitialiseDynamicsFormResources()
{
    // The flag makes the registration run once, even if several threads arrive together; the
    // others wait until it is done.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(dynamicsformimages); });
}

// The pictures, switch sets and value-box sets read so far, by name. The sets sit behind shared
// pointers, so the raw pointers handed out stay valid when a hash grows and moves its entries.
struct sZezovuImageSets
{
    QHash<QString, QImage> mImages;
    QHash<QString, std::shared_ptr<cSwitchImages>> mSwitches;
    QHash<QString, std::shared_ptr<sValueWidgetImages>> mValues;
};

namespace
{
// Reads a picture from the resources the first time its name is asked for and from the cache after
// that. QImage shares its pixels, so returning it by value copies no picture.
QImage Load(sZezovuImageSets& sets, const char* name)
{
    const QString key = QString::fromLatin1(name);
    auto found = sets.mImages.find(key);
    if (found == sets.mImages.end())
    {
        // "Link_btn_On" becomes ":/DynamicsImages/Link_btn_On.png".
        QImage image(QStringLiteral(":/DynamicsImages/%1.png").arg(key));
        if (image.isNull())
        {
            DEBUG_ERR_TRACE("Dynamics image missing: %s", name);
        }
        // A null image is kept as well, so a missing picture is traced once and not looked for
        // again.
        found = sets.mImages.insert(key, image);
    }
    return *found;
}

// One picture per state, used up, down and disabled alike.
cSwitchImages* Switch(sZezovuImageSets& sets, const char* key, std::initializer_list<const char*> states)
{
    // The index operator adds an empty pointer for a new key. The reference stays good during the
    // loads below, since Load adds to mImages and not to this hash.
    auto& slot = sets.mSwitches[QString::fromLatin1(key)];
    if (slot == nullptr)
    {
        // A set is built once per key, and the states of a later call with the same key are
        // ignored, so different lists need different keys. The count must fit a UBYTE.
        slot = std::make_shared<cSwitchImages>(UBYTE(states.size()));
        UBYTE state = 0;
        // The position in the list is the state number, so the order of the names has to match the
        // order of the switch's states.
        for (const char* name : states)
        {
            const QImage picture = Load(sets, name);
            slot->SetPixmap(state, cSwitchImages::UP, picture);
            slot->SetPixmap(state, cSwitchImages::DOWN, picture);
            slot->SetPixmap(state, cSwitchImages::DISABLED, picture);
            ++state;
        }
    }
    // The catalogue keeps ownership; the caller must not delete the set.
    return slot.get();
}

// Gathers the three pictures of a value box from one base name: "MBC_Gain_TFT" also loads
// "MBC_Gain_TFT_Active" and "MBC_Gain_TFT_Disabled". Like the switch sets, it is built once and
// stays owned by the catalogue.
sValueWidgetImages* Values(sZezovuImageSets& sets, const char* base)
{
    auto& slot = sets.mValues[QString::fromLatin1(base)];
    if (slot == nullptr)
    {
        const QByteArray name(base);
        // The joined names are temporaries that live until this whole statement ends, so the
        // pointers into them hold while Load runs.
        slot = std::make_shared<sValueWidgetImages>(sValueWidgetImages{
            Load(sets, name.constData()), Load(sets, (name + "_Active").constData()),
            Load(sets, (name + "_Disabled").constData())});
    }
    return slot.get();
}
} // namespace

// Makes the sets at the first request of any getter below. The resources are registered before any
// Load, since a picture looked up earlier would be cached as missing.
sZezovuImageSets& cDynamicsImages::ZezovuSets() const
{
    if (mZezovu == nullptr)
    {
        InitialiseDynamicsFormResources();
        mZezovu = std::make_shared<sZezovuImageSets>();
    }
    return *mZezovu;
}

// These getters give a picture by value, so a caller may keep or change its copy without touching
// the cached one.
QImage cDynamicsImages::GetZezovuBackground() const { return Load(ZezovuSets(), "Zezovu_Background"); }
QImage cDynamicsImages::GetZezovuOverviewSidePanel() const { return Load(ZezovuSets(), "Zezovu_Overview_SidePanel"); }
QImage cDynamicsImages::GetZezovuMBC4LowerPanel() const { return Load(ZezovuSets(), "Zezovu_MBC4_LowerPanel"); }
QImage cDynamicsImages::GetZezovuMBC3LowerPanel() const { return Load(ZezovuSets(), "Zezovu_MBC3_LowerPanel"); }
QImage cDynamicsImages::GetZezovuDynEQLowerPanel() const { return Load(ZezovuSets(), "Zezovu_DynEQ_LowerPanel"); }
QImage cDynamicsImages::GetZezovuSideChain() const { return Load(ZezovuSets(), "SideChain_btn"); }
QImage cDynamicsImages::GetZezovuSideChainActive() const { return Load(ZezovuSets(), "SideChain_btn_Active"); }
QImage cDynamicsImages::GetDynEQFreqTFTActive() const { return Load(ZezovuSets(), "DynEQ_Freq_TFT_Active"); }
QImage cDynamicsImages::GetDynEQFreqTFTInactive() const { return Load(ZezovuSets(), "DynEQ_Freq_TFT_Inactive"); }
QImage cDynamicsImages::GetDynEQGainTFTActive() const { return Load(ZezovuSets(), "DynEQ_Gain_TFT_Active"); }
QImage cDynamicsImages::GetDynEQGainTFTInactive() const { return Load(ZezovuSets(), "DynEQ_Gain_TFT_Inactive"); }
QImage cDynamicsImages::GetWistroMasterTrim() const { return Load(ZezovuSets(), "Wistro_Master_Trim"); }

// Defines a getter for an off/on switch, with state 0 off and state 1 on. The suffixes are joined
// to the base by the compiler, so the base has to be a string literal: "Link" gives "Link_btn_Off"
// and "Link_btn_On".
#define ZEZOVU_TWO_STATE(getter, base)                                                                             \
    cSwitchImages* cDynamicsImages::getter() const                                                                 \
    {                                                                                                              \
        return Switch(ZezovuSets(), base, {base "_btn_Off", base "_btn_On"});                                      \
    }
ZEZOVU_TWO_STATE(GetZezovuOverallModeSwitch, "Overall_Mode")
ZEZOVU_TWO_STATE(GetZezovuMBC4ModeSwitch, "MBC4_Mode")
ZEZOVU_TWO_STATE(GetZezovuMBC3ModeSwitch, "MBC3_Mode")
ZEZOVU_TWO_STATE(GetZezovuDynEQModeSwitch, "DynEQ_Mode")
ZEZOVU_TWO_STATE(GetZezovuBypassSwitch, "Bypass")
ZEZOVU_TWO_STATE(GetZezovuLFSwitch, "LF")
ZEZOVU_TWO_STATE(GetZezovuLMSwitch, "LM")
ZEZOVU_TWO_STATE(GetZezovuMFSwitch, "MF")
ZEZOVU_TWO_STATE(GetZezovuHMSwitch, "HM")
ZEZOVU_TWO_STATE(GetZezovuHFSwitch, "HF")
ZEZOVU_TWO_STATE(GetZezovuLinkSwitch, "Link")
ZEZOVU_TWO_STATE(GetZezovuRelSwitch, "Rel")
#undef ZEZOVU_TWO_STATE

cSwitchImages* cDynamicsImages::GetZezovuSlopeSwitch() const
{
    // Three states: 0 shows Slope6, 1 shows Slope18 and 2 shows Slope24.
    return Switch(ZezovuSets(), "Slope", {"Slope6_btn", "Slope18_btn", "Slope24_btn"});
}

cSwitchImages* cDynamicsImages::GetZezovuSelfExtSideChainSwitch() const
{
    // This and the pairs below name their pictures in full, as they do not follow the macro's
    // off/on naming.
    return Switch(ZezovuSets(), "SelfExt", {"Self_btn", "Ext_btn"});
}

cSwitchImages* cDynamicsImages::GetZezovuWideSplitSideChainSwitch() const
{
    return Switch(ZezovuSets(), "WideSplit", {"Wide_btn", "Split_btn"});
}

cSwitchImages* cDynamicsImages::GetZezovuAboveBelowSwitch() const
{
    return Switch(ZezovuSets(), "AboveBelow", {"Above_btn", "Below_btn"});
}

cSwitchImages* cDynamicsImages::GetZezovuMBCTypeSwitch() const
{
    // Six states, numbered 0 for Peak to 5 for FastAutoF.
    return Switch(ZezovuSets(), "MBCType",
                  {"Ballistics_btn_Peak", "Ballistics_btn_RMS", "Ballistics_btn_AutoPunch", "Ballistics_btn_AutoOpto",
                   "Ballistics_btn_SlowAutoF", "Ballistics_btn_FastAutoF"});
}

cSwitchImages* cDynamicsImages::GetZezovuKneeSwitch() const
{
    return Switch(ZezovuSets(), "Knee", {"Knee_btn_Hard", "Knee_btn_Soft"});
}

cSwitchImages* cDynamicsImages::GetDynEQBalisticsSwitch() const
{
    return Switch(ZezovuSets(), "DynEQBallistics", {"DynEQ_Release_Std", "DynEQ_Release_Fast"});
}

sValueWidgetImages* cDynamicsImages::GetDynEQWidthTFTControlImages() const
{
    return Values(ZezovuSets(), "DynEQ_Width_TFT");
}
sValueWidgetImages* cDynamicsImages::GetMBCGainTFTControlImages() const { return Values(ZezovuSets(), "MBC_Gain_TFT"); }
sValueWidgetImages* cDynamicsImages::GetMBCRatioTFTControlImages() const
{
    return Values(ZezovuSets(), "MBC_Ratio_TFT");
}
sValueWidgetImages* cDynamicsImages::GetMBCThresholdTFTControlImages() const
{
    return Values(ZezovuSets(), "MBC_Threshold_TFT");
}
sValueWidgetImages* cDynamicsImages::GetMBCAttackTFTControlImages() const
{
    return Values(ZezovuSets(), "MBC_Attack_TFT");
}
sValueWidgetImages* cDynamicsImages::GetMBCReleaseTFTControlImages() const
{
    return Values(ZezovuSets(), "MBC_Release_TFT");
}
sValueWidgetImages* cDynamicsImages::GetMasterTrimTFTControlImages() const
{
    return Values(ZezovuSets(), "Master_Trim_TFT");
}
