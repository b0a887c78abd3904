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
        Q_INIT_RESOURCE(fxbuttonicons);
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
#define ICON_PATH(name) ":/FXButtonIcons/ButtonIcons/Icon_" name ".png"
// By effect type; the numbers in the names are the icon files', not the types.
constexpr const char* kLogoPaths[] = {
    ICON_PATH("00_EmptyRack"),     ICON_PATH("02_SMR"),           ICON_PATH("06_Flange"),
    ICON_PATH("07_Chorus"),        ICON_PATH("08_ADT"),           ICON_PATH("09_SymphonicChorus"),
    ICON_PATH("10_SubHarmonic"),   ICON_PATH("11_GatedVerb"),     ICON_PATH("12_Phaser"),
    ICON_PATH("13_DeEsser"),       ICON_PATH("14_VocalShifter"),  ICON_PATH("15_PitchDoubler"),
    ICON_PATH("16_RotarySpeaker"), ICON_PATH("17_DynEQ4"),        ICON_PATH("18_MultiBD4"),
    ICON_PATH("19_MultiBD3"),      ICON_PATH("20_TransientController"), ICON_PATH("21_BBDelay"),
    ICON_PATH("22_StereoBeatDelay"), ICON_PATH("23_Echo"),        ICON_PATH("24_DimensionChorus"),
    ICON_PATH("27_SDRAMTest"),
};
#undef ICON_PATH
static_assert(sizeof(kLogoPaths) / sizeof(kLogoPaths[0]) == cFXImages::kNumberOfLogos, "one icon per effect type");

// The type compared as an unsigned number, so that a negative one is unknown too.
bool IsKnownType(eFXUnitType type)
{
    return unsigned(type) < unsigned(cFXImages::kNumberOfLogos);
}
} // namespace

namespace
{
// The picture premultiplied, as a pixmap of it would be, pixel by pixel on this thread: the image's
// own conversion of a picture this size would start Qt's thread pool, a thread per core left idle,
// and a painter would load the font configuration for no text.
QImage Premultiplied(const QImage& picture)
{
    if (picture.isNull() || !picture.hasAlphaChannel() || picture.format() == QImage::Format_ARGB32_Premultiplied)
    {
        return picture;
    }
    if (picture.format() != QImage::Format_ARGB32)
    {
        return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QImage premultiplied = picture.copy();
    for (int y = 0; y < premultiplied.height(); ++y)
    {
        QRgb* const line = reinterpret_cast<QRgb*>(premultiplied.scanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x)
        {
            line[x] = qPremultiply(line[x]);
        }
    }
    premultiplied.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return premultiplied;
}

struct sFixedPictures
{
    QImage mBorder;
    QImage mButtonOff;
    QImage mButtonOn;
    std::array<QImage, cFXImages::kNumberOfLogos> mLogos;
};

// The set every live catalogue shares; gone with the last of them. Decoded outside the lock: of two
// catalogues made at once on different threads, the later set gives way.
std::shared_ptr<const sFixedPictures> SharedFixedPictures()
{
    static std::mutex lock;
    static std::weak_ptr<const sFixedPictures> live;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (std::shared_ptr<const sFixedPictures> pictures = live.lock())
        {
            return pictures;
        }
    }
    auto made = std::make_shared<sFixedPictures>();
    // Premultiplied once here, as a pixmap of it would be: drawn scaled at every paint of a rack, an
    // image left unpremultiplied is converted pixel by pixel each time.
    made->mBorder = Premultiplied(QImage(QStringLiteral(":/FXImages/Null/FX_Border.png")));
    made->mButtonOff = QImage(QStringLiteral(":/FXButtonIcons/ButtonIcons/Button_Off.png"));
    made->mButtonOn = QImage(QStringLiteral(":/FXButtonIcons/ButtonIcons/Button_On.png"));
    for (size_t type = 0; type < made->mLogos.size(); ++type)
    {
        made->mLogos[type] = QImage(QString::fromLatin1(kLogoPaths[type]));
    }
    std::lock_guard<std::mutex> guard(lock);
    if (std::shared_ptr<const sFixedPictures> pictures = live.lock())
    {
        return pictures;
    }
    live = made;
    return made;
}
} // namespace

cFXImages::cFXImages()
{
    InitialiseFXPanelResources();
    // Filled here, on the constructing (GUI) thread, and never again: the QML image provider reads
    // the icons on Qt's loading thread, so no slot of theirs may fill on first use.
    const std::shared_ptr<const sFixedPictures> fixed = SharedFixedPictures();
    mFixedPictures = fixed;
    mBorder = fixed->mBorder;
    mButtonOff = fixed->mButtonOff;
    mButtonOn = fixed->mButtonOn;
    mLogos = fixed->mLogos;
}

const char* cFXImages::GetFXUnitLogoPath(eFXUnitType type)
{
    return kLogoPaths[IsKnownType(type) ? size_t(type) : size_t(FX_UNIT_EMPTY_RACK)];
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
    if (!IsKnownType(type))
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
    return path != nullptr ? LoadBackground(path) : GetNullFXUnitBackground();
}

QImage cFXImages::GetBackpanelInsertFXBackground(eFXUnitType type)
{
    const char* const path = GetBackpanelPath(type, true);
    return path != nullptr ? LoadBackground(path) : GetNullFXUnitBackground();
}

QImage cFXImages::GetFXUnitBackground(eFXUnitType type)
{
    const char* const path = GetFXUnitBackgroundPath(type);
    return path != nullptr ? LoadBackground(path) : GetNullFXUnitBackground();
}

QImage cFXImages::GetNullFXUnitBackground()
{
    return LoadBackground(kNullFXUnitBackground);
}

QImage cFXImages::LoadBackground(const char* path)
{
    const QImage image = Load(path);
    const QImage premultiplied = Premultiplied(image);
    if (premultiplied.constBits() != image.constBits())
    {
        // A panel draws its whole background, scaled, at every paint: premultiplied once and kept
        // in its place, instead of converted pixel by pixel at each drawing.
        mImages.insert(QString::fromLatin1(path), premultiplied);
    }
    return premultiplied;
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
