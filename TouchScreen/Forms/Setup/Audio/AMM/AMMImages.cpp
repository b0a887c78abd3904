/*
 * Loads and keeps the pictures, switch faces and pot images of the mic mixer pages, filling each
 * slot on its first request from the resources under ":/AMM/". The constant tables in the unnamed
 * namespace are indexed by the header's enums, so a caller's enum value leads straight to a path,
 * a switch row or a label. ForHolder finds or makes the catalogue belonging to the UI manager
 * holder, and callers then share what it has loaded. Pictures go out as implicitly shared QImage
 * copies, whose reference count is what DropIfUnheld tests. Switch and pot sets go out as raw
 * pointers that stay valid as long as the catalogue.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMImages.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QObject>
#include <QPointer>

// Outside any namespace, as the resources' initialisers are.
static void InitialiseAMMImageResources()
{
    // Registers the compiled-in resource data, which a linker may leave out when it sits in a
    // static library and nothing refers to it. The loading methods call this before they open a
    // path, so none of them depends on ForHolder having run first; repeated calls do no harm.
    Q_INIT_RESOURCE(AMMImages);
}

namespace
{
// Indexed by ePicture, so the rows must stand in the order of the enum: NOM_LOGO is 9 and finds
// the tenth row. The assertion below compares the counts alone; two rows swapped would still
// compile and show the wrong pictures.
constexpr const char* kPicturePaths[] = {
    ":/AMM/Top_Panel_bkg.png",
    ":/AMM/Overview_NOM_bkg_1_AMMs.png",
    ":/AMM/Overview_NOM_bkg_2_AMMs.png",
    ":/AMM/Overview_NOM_bkg_4_AMMs.png",
    ":/AMM/Overview_VIvezove_bkg_1_AMMs.png",
    ":/AMM/Overview_VIvezove_bkg_2_AMMs.png",
    ":/AMM/Overview_VIvezove_bkg_4_AMMs.png",
    ":/AMM/Bottom_Panel_bkg.png",
    ":/AMM/Setup_page_bkg.png",
    ":/AMM/NOM_logo.png",
    ":/AMM/R-Evavedu_logo.png",
    ":/AMM/Control_Widget_bkg.png",
    ":/AMM/Control_Widget_bkg_disabled.png",
    ":/AMM/Fader_groove.png",
    ":/AMM/Fader_knob.png",
    ":/AMM/Fader_groove_active.png",
    ":/AMM/Meter_empty.png",
    ":/AMM/Meter_full.png",
    ":/AMM/Meter_bypassed.png",
    ":/AMM/Meter_bkg_AMM1.png",
    ":/AMM/Meter_bkg_AMM2.png",
    ":/AMM/Meter_bkg_AMM3.png",
    ":/AMM/Meter_bkg_AMM4.png",
    ":/AMM/Overview_meter_empty.png",
    ":/AMM/Overview_meter_full.png",
    // A bypassed small meter looks empty.
    ":/AMM/Overview_meter_empty.png",
    ":/AMM/Mute_Indicator.png",
    ":/AMM/Priority_Level_value_bkg.png",
    ":/AMM/Listbox_Widget_arrow.png",
    ":/AMM/Value_Widget_ball_mask.png",
};
static_assert(sizeof(kPicturePaths) / sizeof(kPicturePaths[0]) == cAMMImages::PICTURE_COUNT, "a path a picture");

// One picture of a switch set: state, display state (0 up, 1 pressed, 2 disabled) and file.
struct sSwitchPicture
{
    // The switch state and the look together choose one face: {1, 1, ...} is the face of state 1
    // while it is pressed. GetSwitchSet casts mLook to cSwitchImages::eDisplayState, so its
    // numbers must match that enum.
    unsigned char mState;
    unsigned char mLook;
    const char* mFile;
};
struct sSwitchSet
{
    // How many states the cSwitchImages is built with: 1 for a plain push button such as Assign, 2
    // for a switch with off and on faces. The states named in the rows must stay below it.
    unsigned char mStates;
    // Six places are enough for two states with three looks each. A set with fewer faces leaves
    // the rest zero-initialised, and GetSwitchSet skips those by their null file.
    sSwitchPicture mPictures[6];
};
// Unused picture rows have a null file.
constexpr sSwitchSet kSwitchSets[] = {
    {2, {{0, 0, "Setup_btn_off_latched.png"}, {0, 1, "Setup_btn_off_pressed.png"},
         {1, 0, "Setup_btn_on_latched.png"}, {1, 1, "Setup_btn_on_pressed.png"}}},
    {1, {{0, 0, "Assign_btn_up.png"}, {0, 1, "Assign_btn_down.png"}}},
    {2, {{0, 0, "Channel_Active_off_latched.png"}, {0, 1, "Channel_Active_off_pressed.png"},
         {1, 0, "Channel_Active_on_latched.png"}, {1, 1, "Channel_Active_on_pressed.png"}}},
    {2, {{0, 0, "Chair_btn_off_latched.png"}, {0, 1, "Chair_btn_off_pressed.png"}, {0, 2, "Chair_btn_disabled.png"},
         {1, 0, "Chair_btn_on_latched.png"}, {1, 1, "Chair_btn_on_pressed.png"}, {1, 2, "Chair_btn_disabled.png"}}},
    {2, {{0, 0, "Solo_btn_off_latched.png"}, {0, 1, "Solo_btn_off_pressed.png"}, {0, 2, "Solo_btn_disabled.png"},
         {1, 0, "Solo_btn_on_latched.png"}, {1, 1, "Solo_btn_on_pressed.png"}, {1, 2, "Solo_btn_disabled.png"}}},
    {2, {{0, 0, "Best_Mic_btn_off_latched.png"}, {0, 2, "Best_Mic_btn_off_latched.png"},
         {0, 1, "Best_Mic_btn_off_pressed.png"}, {1, 0, "Best_Mic_btn_on_latched.png"},
         {1, 2, "Best_Mic_btn_on_latched.png"}, {1, 1, "Best_Mic_btn_on_pressed.png"}}},
    {2, {{0, 0, "In-Out_btn_off_latched.png"}, {0, 2, "In-Out_btn_off_latched.png"},
         {0, 1, "In-Out_btn_off_pressed.png"}, {1, 0, "In-Out_btn_on_latched.png"},
         {1, 2, "In-Out_btn_on_latched.png"}, {1, 1, "In-Out_btn_on_pressed.png"}}},
    {2, {{0, 0, "NOM_btn_off_latched.png"}, {0, 1, "NOM_btn_off_pressed.png"}, {1, 0, "NOM_btn_on_latched.png"},
         {1, 1, "NOM_btn_on_pressed.png"}}},
    {2, {{0, 0, "R-Evavedu_btn_off_latched.png"}, {0, 1, "R-Evavedu_btn_off_pressed.png"},
         {1, 0, "R-Evavedu_btn_on_latched.png"}, {1, 1, "R-Evavedu_btn_on_pressed.png"}}},
    {2, {{0, 0, "Follow_Fader_btn_off_latched.png"}, {0, 1, "Follow_Fader_btn_off_pressed.png"},
         {1, 0, "Follow_Fader_btn_on_latched.png"}, {1, 1, "Follow_Fader_btn_on_pressed.png"}}},
    {1, {{0, 0, "Close_btn_up.png"}, {0, 1, "Close_btn_down.png"}}},
    {2, {{0, 0, "Block_Select_btn_off_latched.png"}, {0, 1, "Block_Select_btn_off_pressed.png"},
         {1, 0, "Block_Select_btn_on_latched.png"}, {1, 1, "Block_Select_btn_on_pressed.png"}}},
    {1, {{0, 0, "Clear_btn_up.png"}, {0, 1, "Clear_btn_down.png"}}},
};
static_assert(sizeof(kSwitchSets) / sizeof(kSwitchSets[0]) == cAMMImages::SWITCH_SET_COUNT, "a row a set");
// What each set's switch says; the faces carry no text, so that the label is drawn in the
// project's fonts at the size the form is shown at.
constexpr const char* kSwitchLabels[] = {
    QT_TRANSLATE_NOOP("cAMMImages", "Setup"),     QT_TRANSLATE_NOOP("cAMMImages", "Assign"),
    QT_TRANSLATE_NOOP("cAMMImages", "On"),        QT_TRANSLATE_NOOP("cAMMImages", "Chair"),
    QT_TRANSLATE_NOOP("cAMMImages", "Solo"),      QT_TRANSLATE_NOOP("cAMMImages", "Best Mic"),
    QT_TRANSLATE_NOOP("cAMMImages", "In"),        QT_TRANSLATE_NOOP("cAMMImages", "NOM"),
    QT_TRANSLATE_NOOP("cAMMImages", "R-Evavedu"), QT_TRANSLATE_NOOP("cAMMImages", "Follow Fader"),
    QT_TRANSLATE_NOOP("cAMMImages", "Close"),     QT_TRANSLATE_NOOP("cAMMImages", "Block Select"),
    QT_TRANSLATE_NOOP("cAMMImages", "Clear"),
};
static_assert(sizeof(kSwitchLabels) / sizeof(kSwitchLabels[0]) == cAMMImages::SWITCH_SET_COUNT, "a label a set");

// Keeps the holder's catalogue as its Qt child, so that it goes with the holder.
class cAMMImagesKeeper : public QObject
{
public:
    // The class has no Q_OBJECT of its own, so findChild cannot tell it from other QObjects by
    // type; this name is what ForHolder finds it by. Both places must use the same text.
    explicit cAMMImagesKeeper(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("AMMImagesKeeper")); }
    cAMMImages mImages;
};
} // namespace

// Defined here, like the destructor, because the header just forward-declares the switch and pot
// types, and the unique_ptr members need them complete where they are destroyed.
cAMMImages::cAMMImages() = default;

cAMMImages::~cAMMImages() = default;

cAMMImages* cAMMImages::ForHolder()
{
    InitialiseAMMImageResources();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder == nullptr)
    {
        // Built on the first call that finds no holder. Once a holder exists, later calls return
        // the holder's catalogue instead, which loads its own copies; pointers taken from this one
        // stay valid.
        static cAMMImages own;
        return &own;
    }
    // Direct children only, so that a keeper deeper in the holder's object tree is not taken for
    // this holder's own.
    auto* keeper = holder->findChild<cAMMImagesKeeper*>(QStringLiteral("AMMImagesKeeper"), Qt::FindDirectChildrenOnly);
    if (keeper == nullptr)
    {
        keeper = new cAMMImagesKeeper(holder);
    }
    return &keeper->mImages;
}

const char* cAMMImages::PathOf(ePicture picture)
{
    // A value out of range, PICTURE_COUNT included, gives an empty string and not null, so the
    // result can be passed on as text without a check.
    return picture >= 0 && picture < PICTURE_COUNT ? kPicturePaths[picture] : "";
}

// Returns by value, which shares the pixels and raises their reference count. A caller that stores
// the result thereby keeps DropIfUnheld from letting the picture go. Two enum values with the same
// path, such as SMALL_METER_OFF and SMALL_METER_DISABLED, have separate slots and are loaded
// separately.
QImage cAMMImages::GetPicture(ePicture picture)
{
    if (picture < 0 || picture >= PICTURE_COUNT)
    {
        return QImage();
    }
    QImage& slot = mPictures[size_t(picture)];
    if (slot.isNull())
    {
        InitialiseAMMImageResources();
        slot.load(QString::fromLatin1(kPicturePaths[picture]));
    }
    return slot;
}

// Works by QImage's sharing: with one form still keeping a copy the count is 2, the image is not
// detached and it stays. A form must therefore release its own copies before it calls this. A slot
// that was never loaded has no data, does not count as detached and is left alone.
void cAMMImages::DropIfUnheld(ePicture picture)
{
    if (picture < 0 || picture >= PICTURE_COUNT)
    {
        return;
    }
    QImage& slot = mPictures[size_t(picture)];
    // Detached: the catalogue's reference is the only one, so nothing shows or keeps the pixels.
    if (slot.isDetached())
    {
        slot = QImage();
    }
}

bool cAMMImages::Holds(ePicture picture) const
{
    return picture >= 0 && picture < PICTURE_COUNT && !mPictures[size_t(picture)].isNull();
}

QSize cAMMImages::SizeOf(ePicture picture)
{
    if (picture < 0 || picture >= PICTURE_COUNT)
    {
        return QSize();
    }
    InitialiseAMMImageResources();
    // The reader takes the size from the file's header where the format allows it, as PNG does, so
    // no pixels are decoded and no slot is filled. A failed read gives an invalid size, -1 by -1,
    // for which isEmpty is true.
    QImageReader reader(QString::fromLatin1(kPicturePaths[picture]));
    const QSize size = reader.size();
    return size.isValid() ? size : QSize();
}

QString cAMMImages::LabelOf(eSwitchSet set)
{
    // Translated at each call and not once in the table, so a label asked for after a language
    // change comes in the new language. The context text must equal the one in the table's
    // QT_TRANSLATE_NOOP entries, or the lookup falls back to the source text.
    return set >= 0 && set < SWITCH_SET_COUNT ? QCoreApplication::translate("cAMMImages", kSwitchLabels[set]) : QString();
}

QString cAMMImages::LogoLabelOf(ePicture picture)
{
    switch (picture)
    {
    case NOM_LOGO:
        return QCoreApplication::translate("cAMMImages", "NOM");
    case REVAVEDU_LOGO:
        return QCoreApplication::translate("cAMMImages", "R-Evavedu");
    default:
        return QString();
    }
}

// Builds the whole set on the first request, so one request loads up to six faces. The pointer
// stays the same on later calls, as a slot is not emptied again before the catalogue goes. A value
// out of range gives null, which the caller must expect.
cSwitchImages* cAMMImages::GetSwitchSet(eSwitchSet set)
{
    if (set < 0 || set >= SWITCH_SET_COUNT)
    {
        return nullptr;
    }
    std::unique_ptr<cSwitchImages>& slot = mSwitchSets[size_t(set)];
    if (!slot)
    {
        InitialiseAMMImageResources();
        const sSwitchSet& row = kSwitchSets[set];
        slot = std::make_unique<cSwitchImages>(row.mStates);
        for (const sSwitchPicture& picture : row.mPictures)
        {
            if (picture.mFile != nullptr)
            {
                const QByteArray path = QByteArray(":/AMM/") + picture.mFile;
                slot->SetPixmapFromFile(picture.mState, cSwitchImages::eDisplayState(picture.mLook), path.constData());
            }
        }
    }
    return slot.get();
}

// Shared builder of the two pot sets, which differ in their step numbers alone. The numbers count
// just on the call that fills the slot, so each slot must be used with one pair: 130 steps of 2
// degrees multiply to 260 degrees, 9 steps of 29 to 261, nearly the same sweep.
sAffinePotImages* cAMMImages::MakePotSet(std::unique_ptr<sAffinePotImages>& slot, unsigned steps, int degreesPerStep)
{
    if (!slot)
    {
        InitialiseAMMImageResources();
        slot = std::make_unique<sAffinePotImages>();
        // One load serves both the off and the disabled look, since assigning a QImage shares its
        // pixels. These pot images are outside ePicture, so DropIfUnheld cannot release them.
        const QImage track(QStringLiteral(":/AMM/Value_Widget_track_circular.png"));
        slot->mOffImage = track;
        slot->mDisabledImage = track;
        slot->mOnImage = QImage(QStringLiteral(":/AMM/Value_Widget_track_circular_glow.png"));
        slot->mKnobImage = QImage(QStringLiteral(":/AMM/Value_Widget_ball.png"));
        slot->mSteps = UWORD(steps);
        slot->mKnobAngleOffset = 230;
        slot->mInsetX = 0;
        slot->mInsetY = 0;
        slot->mStepAngle = SWORD(degreesPerStep);
    }
    return slot.get();
}

sAffinePotImages* cAMMImages::GetOrbitalValueWidgetAffineImages()
{
    return MakePotSet(mOrbitalPots, 130, 2);
}

sAffinePotImages* cAMMImages::GetOrbitalValueWidgetAffineImages9Steps()
{
    return MakePotSet(mOrbitalPots9Steps, 9, 29);
}
