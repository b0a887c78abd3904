#include "Common/TouchScreen/FXUnits/FXImages.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
// The control image sets the catalogue keeps (FXImagesDeEsserEcho.cpp), complete for its members.
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/VUMeterWidget.h"

#include <mutex>

// Outside any namespace, as the resources' initialisers are.
static void InitialiseFXPanelResources()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Q_INIT_RESOURCE(fxpanels);
        Q_INIT_RESOURCE(fximages);
    });
}

namespace
{
struct sBackPanelPictures
{
    eFXUnitType mType;
    const char* mSystemFX;
    const char* mInsert;
};

constexpr sBackPanelPictures kBackPanelPictures[] = {
    {FX_UNIT_SMR, ":/FXImages/VUD1/SMR_Rear_04.png", ":/FXImages/VUD1/SMR_Rear_04_02.png"},
    {FX_UNIT_FLANGER, ":/FXIModulator/Modulator/Flanger/ModulatorFlanger_Rear.png",
     ":/FXIModulator/Modulator/Flanger/ModulatorFlanger_Rear_02.png"},
    {FX_UNIT_CHORUS, ":/FXIModulator/Modulator/Chorus/ModulatorChorus_Rear.png",
     ":/FXIModulator/Modulator/Chorus/ModulatorChorus_Rear_02.png"},
    {FX_UNIT_DOUBLER, ":/FXIModulator/Modulator/Doubler/ADT-Doubler_Rear.png",
     ":/FXIModulator/Modulator/Doubler/ADT-Doubler_Rear_02.png"},
    {FX_UNIT_SYMPHONIC, ":/FXIModulator/Modulator/Symph/ModulatorSymph_Rear.png",
     ":/FXIModulator/Modulator/Symph/ModulatorSymph_Rear_02.png"},
    {FX_UNIT_SUB_HARMONIC_SYNTH, ":/FXImages/SubHarmonic/SubHarmonic_Rear.png",
     ":/FXImages/SubHarmonic/SubHarmonic_Rear_02.png"},
    {FX_UNIT_GATED_VERB, ":/FXImages/GatedVerb/GatedVerb_Rear.png", ":/FXImages/GatedVerb/GatedVerb_Rear_02.png"},
    {FX_UNIT_PHASER, ":/FXIModulator/Modulator/Phaser/ModulatorPhaser_Rear.png",
     ":/FXIModulator/Modulator/Phaser/ModulatorPhaser_Rear_02.png"},
    {FX_UNIT_DE_ESSER, ":/FXImages/DeEsser/DeEsser_Rear.png", ":/FXImages/DeEsser/DeEsser_Rear_02.png"},
    {FX_UNIT_VOCAL_SHIFT, ":/FXImages/VocalShift/VocalShift_Rear.png", ":/FXImages/VocalShift/VocalShift_Rear_02.png"},
    {FX_UNIT_PITCH_DOUBLER, ":/FXImages/PitchDoubler/PitchDoubler_Rear.png",
     ":/FXImages/PitchDoubler/PitchDoubler_Rear_02.png"},
    {FX_UNIT_ROTATOR, ":/FXImages/RotarySpeaker/RotarySpeaker_Rear.png",
     ":/FXImages/RotarySpeaker/RotarySpeaker_Rear_02.png"},
    {FX_UNIT_DYNAMIC_EQ4, ":/FXIMBCompDynEQ/DynamicEQ/DynamicEQ_Rear.png",
     ":/FXIMBCompDynEQ/DynamicEQ/DynamicEQ_Rear_02.png"},
    {FX_UNIT_MULTI_BAND_COMP_FOUR, ":/FXIMBCompDynEQ/MultiBandCompressor/MultiBCompFour_Rear.png",
     ":/FXIMBCompDynEQ/MultiBandCompressor/MultiBCompFour_Rear_02.png"},
    {FX_UNIT_MULTI_BAND_COMP_THREE, ":/FXIMBCompDynEQ/MultiBandCompressor/MultiBCompThree_Rear.png",
     ":/FXIMBCompDynEQ/MultiBandCompressor/MultiBCompThree_Rear_02.png"},
    {FX_UNIT_TRANSIENT, ":/FXIDistTrans/TransientDesigner/Transient_Rear.png",
     ":/FXIDistTrans/TransientDesigner/Transient_Rear_02.png"},
    {FX_UNIT_BUCKET_BRIGADE, ":/FXIEchoAndDelay/BucketBrigade/BucketBrigade_Rear.png",
     ":/FXIEchoAndDelay/BucketBrigade/BucketBrigade_Rear_02.png"},
    {FX_UNIT_STEREO_TAP_DELAY, ":/FXIEchoAndDelay/BeatDelay/BeatDelay_Rear.png",
     ":/FXIEchoAndDelay/BeatDelay/BeatDelay_Rear_02.png"},
    {FX_UNIT_ECHO, ":/FXIEchoAndDelay/Echo/Echo_Rear.png", ":/FXIEchoAndDelay/Echo/Echo_Rear_02.png"},
    {FX_UNIT_DIMENSION, ":/FXIDimension/Dimension/Rear1.png", ":/FXIDimension/Dimension/Rear2.png"},
};
static_assert(sizeof(kBackPanelPictures) / sizeof(kBackPanelPictures[0]) == 20, "one record per effect 1-20");

struct sFrontPanelPicture
{
    eFXUnitType mType;
    const char* mPath;
};

// The front panels this folder builds.
constexpr sFrontPanelPicture kFrontPanelPictures[] = {
    {FX_UNIT_CHORUS, ":/FXIModulator/Modulator/Chorus/ModulatorChorusFXUnitBackground.png"},
    {FX_UNIT_DOUBLER, ":/FXIModulator/Modulator/Doubler/ModulatorDoublerFXUnitBackground.png"},
    {FX_UNIT_GATED_VERB, ":/FXImages/GatedVerb/GatedVerbFXUnitBackground.png"},
    {FX_UNIT_DE_ESSER, ":/FXImages/DeEsser/DeEsserFXUnitBackground.png"},
    {FX_UNIT_DYNAMIC_EQ4, ":/FXIMBCompDynEQ/DynamicEQ/DynamicEQFXUnitBackground.png"},
    {FX_UNIT_BUCKET_BRIGADE, ":/FXIEchoAndDelay/BucketBrigade/BucketBrigadeFXUnitBackground.png"},
    {FX_UNIT_ECHO, ":/FXIEchoAndDelay/Echo/EchoFXUnitBackground.png"},
    {FX_UNIT_DIMENSION, ":/FXIDimension/Dimension/Front.png"},
};
} // namespace

cFXImages::cFXImages()
{
    InitialiseFXPanelResources();
    mBorder = QImage(QStringLiteral(":/FXImages/Border.png"));
    if (mBorder.isNull())
    {
        DEBUG_ERR_TRACE("FX unit border image missing");
    }
    for (int type = 0; type < kNumberOfLogos; ++type)
    {
        mLogos[size_t(type)] = QImage(QStringLiteral(":/FXImages/Logo_%1.png").arg(type, 2, 10, QLatin1Char('0')));
        if (mLogos[size_t(type)].isNull())
        {
            DEBUG_ERR_TRACE("FX unit logo missing: %d", type);
        }
    }
}

cFXImages& cFXImages::Current()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder != nullptr)
    {
        return *holder->GetFXImages();
    }
    static cFXImages images;
    return images;
}

QImage cFXImages::GetFXUnitLogo(eFXUnitType type) const
{
    if (int(type) < 0 || int(type) >= kNumberOfLogos)
    {
        DEBUG_ERR_TRACE("Unandled EFXUnitType: %d", int(type));
        return mLogos[size_t(FX_UNIT_EMPTY_RACK)];
    }
    return mLogos[size_t(type)];
}

const char* cFXImages::GetBackpanelPath(eFXUnitType type, bool insert)
{
    for (const sBackPanelPictures& record : kBackPanelPictures)
    {
        if (record.mType == type)
        {
            return insert ? record.mInsert : record.mSystemFX;
        }
    }
    return nullptr;
}

const char* cFXImages::GetFXUnitBackgroundPath(eFXUnitType type)
{
    for (const sFrontPanelPicture& record : kFrontPanelPictures)
    {
        if (record.mType == type)
        {
            return record.mPath;
        }
    }
    return nullptr;
}

QImage cFXImages::GetBackpanelSystemFXBackground(eFXUnitType type)
{
    const char* const path = GetBackpanelPath(type, false);
    return path != nullptr ? Load(path) : GetNullFXUnitBackground();
}

QImage cFXImages::GetBackpanelInsertFXBackground(eFXUnitType type)
{
    const char* const path = GetBackpanelPath(type, true);
    return path != nullptr ? Load(path) : GetNullFXUnitBackground();
}

QImage cFXImages::GetFXUnitBackground(eFXUnitType type)
{
    const char* const path = GetFXUnitBackgroundPath(type);
    return path != nullptr ? Load(path) : GetNullFXUnitBackground();
}

QImage cFXImages::GetNullFXUnitBackground()
{
    return Load(kNullFXUnitBackground);
}

QImage cFXImages::Load(const char* path)
{
    const QString key = QString::fromLatin1(path);
    const auto found = mImages.constFind(key);
    if (found != mImages.constEnd())
    {
        return found.value();
    }
    QImage image(key);
    if (image.isNull())
    {
        DEBUG_ERR_TRACE("FX picture %s could not be loaded", path);
    }
    mImages.insert(key, image);
    return image;
}
