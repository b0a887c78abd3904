// The bucket-brigade delay panel's part of the FX picture catalogue: its pots,
// tap screens, switches, tap LEDs, labels and note pictures, from the
// placeholder pictures of scripts/fx-effect-art.py on first use.
#include "Common/TouchScreen/FXUnits/FXImages.h"

#include "Common/TouchScreen/FXUnits/FXTapNoteWidgetImages.h"

#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/ValueWidgetBase.h"

#include <mutex>
#include <string>

// Outside any namespace, as the resources' initialisers are.
static void InitialiseBucketBrigadeResources()
{
    // The static flag makes the registration run once per process, even when several threads
    // arrive together; later calls fall straight through. Until it has run, paths below kFolder
    // may not resolve, because a resource linked in from a static library is not registered by
    // itself.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(bucketbrigadepanel); });
}

// Every slot starts null and is filled by its getter on the first request. The getters hand out
// raw pointers to what these slots own, so a slot must not be reset while a widget still uses its
// pictures.
struct sFXBucketBrigadeImageSets
{
    std::unique_ptr<sAffinePotImages> mSmallPot;
    std::unique_ptr<sAffinePotImages> mLargePot;
    std::unique_ptr<sValueWidgetImages> mTap;
    std::unique_ptr<cSwitchImages> mSquare;
    std::unique_ptr<cSwitchImages> mVerticalTwo;
    std::unique_ptr<cSwitchImages> mVerticalThree;
    std::unique_ptr<sMeterWidgetImages> mMeter;
    std::unique_ptr<cFXTapNoteWidgetImages> mFractions;
    std::unique_ptr<cFXTapNoteWidgetImages> mNotes;
};

namespace
{
// Ends in a slash because file names are appended to it directly; the leading colon marks a Qt
// resource path.
constexpr const char* kFolder = ":/FXIEchoAndDelay/BucketBrigade/";

// In note order, as the note parameter counts.
constexpr const char* kNoteFiles[cFXTapNoteWidgetImages::kNumberOfNotes] = {
    "A-1-16t.png", "B-1-16.png",   "C-1-8t.png",   "D-1-16dot.png", "E-1-8.png",
    "F-1-4t.png",  "G-1-8dot.png", "H-1-4.png",    "I-1-2t.png",    "J-1-4dot.png",
    "K-1-2.png",   "L-1t.png",     "M-1-2dot.png", "N-1.png",       "O-1dot.png"};
// Pairs by letter with entries H to N of kNoteFiles and is indexed from kFirstGreyedNote, not from
// note 0. Too few names here would still compile but leave null pointers, which must not reach the
// string concatenation in BucketBrigadeNotes.
constexpr const char* kGreyedFiles[cFXTapNoteWidgetImages::kLastGreyedNote - cFXTapNoteWidgetImages::kFirstGreyedNote +
                                   1] = {"HM-1-4.png", "IM-1-2t.png",   "JM-1-4dot.png", "KM-1-2.png",
                                         "LM-1t.png",  "MM-1-2dot.png", "NM-1.png"};

// The off picture doubles as the disabled one. Step count, angles and insets are not touched, so
// these pots keep whatever sAffinePotImages sets by default, unlike the pots that KeptPot builds.
std::unique_ptr<sAffinePotImages> Pot(const QImage& off, const QImage& on, const QImage& pointer)
{
    auto pot = std::make_unique<sAffinePotImages>();
    pot->mOffImage = off;
    pot->mOnImage = on;
    pot->mDisabledImage = off;
    pot->mKnobImage = pointer;
    return pot;
}
} // namespace

// Creates the empty sets on first use and registers the resource before anything can be loaded
// through them. Later calls return the same object, so references into it stay valid across nested
// calls.
sFXBucketBrigadeImageSets& cFXImages::BucketBrigadeSets()
{
    if (mBucketBrigade == nullptr)
    {
        InitialiseBucketBrigadeResources();
        mBucketBrigade = std::make_shared<sFXBucketBrigadeImageSets>();
    }
    return *mBucketBrigade;
}

// Calls BucketBrigadeSets only for its side effect: a label may be the first picture asked for,
// and the resource must be registered by then. "Label_L.png" becomes
// ":/FXIEchoAndDelay/BucketBrigade/Label_L.png".
QImage cFXImages::BucketBrigadePicture(const char* name)
{
    BucketBrigadeSets();
    const std::string path = std::string(kFolder) + name;
    return Load(path.c_str());
}

QImage cFXImages::GetBucketBrigadeFXUnitBackground()
{
    return GetFXUnitBackground(FX_UNIT_BUCKET_BRIGADE);
}

sAffinePotImages* cFXImages::GetBucketBrigadeSmallTFTControlAffinePot()
{
    // Taken by reference, so that the assignment below fills the slot in the shared sets and the
    // next call finds it.
    std::unique_ptr<sAffinePotImages>& slot = BucketBrigadeSets().mSmallPot;
    if (slot == nullptr)
    {
        // Each BucketBrigadePicture call goes through BucketBrigadeSets again; slot stays valid
        // because the sets already exist by now and are not made anew.
        slot = Pot(BucketBrigadePicture("SmallRotaryOff.png"), BucketBrigadePicture("SmallRotaryOn.png"),
                   BucketBrigadePicture("SmallRotaryPointer.png"));
    }
    return slot.get();
}

sAffinePotImages* cFXImages::GetBucketBrigadeLargeTFTControlAffinePot()
{
    std::unique_ptr<sAffinePotImages>& slot = BucketBrigadeSets().mLargePot;
    if (slot == nullptr)
    {
        slot = Pot(BucketBrigadePicture("LargeRotaryOff.png"), BucketBrigadePicture("LargeRotaryOn.png"),
                   BucketBrigadePicture("LargeRotaryPointer.png"));
    }
    return slot.get();
}

sValueWidgetImages* cFXImages::GetBucketBrigadeTapImages()
{
    std::unique_ptr<sValueWidgetImages>& slot = BucketBrigadeSets().mTap;
    if (slot == nullptr)
    {
        slot = std::make_unique<sValueWidgetImages>();
        slot->mInactiveImage = BucketBrigadePicture("Screen.png");
        slot->mActiveImage = BucketBrigadePicture("ScreenOn.png");
        // A disabled tap screen looks the same as an inactive one; QImage shares its pixels on
        // copying, so this costs no second picture.
        slot->mDisabledImage = slot->mInactiveImage;
    }
    return slot.get();
}

// Builds a switch with one state per picture, in list order: the first picture is state 0. Up and
// down look alike. The count is narrowed to UBYTE, so a list may hold at most 255 pictures.
static std::unique_ptr<cSwitchImages> Switch(const std::initializer_list<QImage>& pictures)
{
    auto images = std::make_unique<cSwitchImages>(UBYTE(pictures.size()));
    UBYTE state = 0;
    for (const QImage& picture : pictures)
    {
        images->SetPixmap(state, cSwitchImages::UP, picture);
        images->SetPixmap(state, cSwitchImages::DOWN, picture);
        ++state;
    }
    // Has to follow the loop, because the disabled looks are derived from the up pictures set
    // there.
    cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(images.get());
    return images;
}

cSwitchImages* cFXImages::GetBucketBrigadeSquareSwitch()
{
    std::unique_ptr<cSwitchImages>& slot = BucketBrigadeSets().mSquare;
    if (slot == nullptr)
    {
        slot = Switch({BucketBrigadePicture("SquareButtonOff.png"), BucketBrigadePicture("SquareButtonOn.png")});
    }
    return slot.get();
}

cSwitchImages* cFXImages::GetBucketBrigadeVerticalTwoSwitch()
{
    std::unique_ptr<cSwitchImages>& slot = BucketBrigadeSets().mVerticalTwo;
    if (slot == nullptr)
    {
        slot = Switch({BucketBrigadePicture("VerticalSwitch2Up.png"), BucketBrigadePicture("VerticalSwitch2Down.png")});
    }
    return slot.get();
}

// The list order fixes the states: up is 0, mid is 1 and down is 2. Swapping the pictures would
// show the wrong position for a value.
cSwitchImages* cFXImages::GetBucketBrigadeVerticalThreeSwitch()
{
    std::unique_ptr<cSwitchImages>& slot = BucketBrigadeSets().mVerticalThree;
    if (slot == nullptr)
    {
        slot = Switch({BucketBrigadePicture("VerticalSwitch3Up.png"), BucketBrigadePicture("VerticalSwitch3Mid.png"),
                       BucketBrigadePicture("VerticalSwitch3Down.png")});
    }
    return slot.get();
}

sMeterWidgetImages* cFXImages::GetBucketBrigadeMeterImages()
{
    std::unique_ptr<sMeterWidgetImages>& slot = BucketBrigadeSets().mMeter;
    if (slot == nullptr)
    {
        slot = std::make_unique<sMeterWidgetImages>();
        slot->mInactiveImage = BucketBrigadePicture("TapLEDOff.png");
        slot->mActiveImage = BucketBrigadePicture("TapLEDOn.png");
    }
    return slot.get();
}

// The label getters return their picture by value and keep no slot for it, so each call goes
// through Load again; a caller that redraws often should hold on to the result.
QImage cFXImages::GetBucketBrigadeLabel_L()
{
    return BucketBrigadePicture("Label_L.png");
}
QImage cFXImages::GetBucketBrigadeLabel_R()
{
    return BucketBrigadePicture("Label_R.png");
}
QImage cFXImages::GetBucketBrigadeLabel_L_TAP()
{
    return BucketBrigadePicture("Label_L_TAP.png");
}
QImage cFXImages::GetBucketBrigadeLabel_R_TAP()
{
    return BucketBrigadePicture("Label_R_TAP.png");
}
QImage cFXImages::GetBucketBrigadeLabel_TAP()
{
    return BucketBrigadePicture("Label_TAP.png");
}
QImage cFXImages::GetBucketBrigadeLabel_ms()
{
    return BucketBrigadePicture("Label_ms.png");
}
QImage cFXImages::GetBucketBrigadeLabel_BPM()
{
    return BucketBrigadePicture("Label_BPM.png");
}
QImage cFXImages::GetBucketBrigadeLabel_Fraction()
{
    return BucketBrigadePicture("Label_Fraction.png");
}
QImage cFXImages::GetBucketBrigadeLabel_Note()
{
    return BucketBrigadePicture("Label_Note.png");
}

// Serves both note controls with one routine: the flag picks the slot and the folder, while the
// file names are the same in both folders. The two sets are built independently, each on its first
// request.
cFXTapNoteWidgetImages* cFXImages::BucketBrigadeNotes(bool fractions)
{
    sFXBucketBrigadeImageSets& sets = BucketBrigadeSets();
    std::unique_ptr<cFXTapNoteWidgetImages>& slot = fractions ? sets.mFractions : sets.mNotes;
    if (slot == nullptr)
    {
        slot = std::make_unique<cFXTapNoteWidgetImages>();
        const std::string folder = fractions ? "FractionControl/" : "NoteControl/";
        for (int note = 0; note < cFXTapNoteWidgetImages::kNumberOfNotes; ++note)
        {
            // The joined string is a temporary that lives until the end of this statement, long
            // enough for the call. Note 0 of the fraction set loads "FractionControl/A-1-16t.png"
            // below kFolder.
            slot->mNotes[size_t(note)] = BucketBrigadePicture((folder + kNoteFiles[note]).c_str());
        }
        // Both bounds are inclusive. mGreyed is indexed by the note itself, but kGreyedFiles by
        // its distance from the first greyed note; entries of mGreyed outside this range are not
        // assigned here.
        for (int note = cFXTapNoteWidgetImages::kFirstGreyedNote; note <= cFXTapNoteWidgetImages::kLastGreyedNote;
             ++note)
        {
            slot->mGreyed[size_t(note)] =
                BucketBrigadePicture((folder + kGreyedFiles[note - cFXTapNoteWidgetImages::kFirstGreyedNote]).c_str());
        }
        slot->mOverlay = BucketBrigadePicture((folder + "overlay.png").c_str());
    }
    return slot.get();
}

cFXTapNoteWidgetImages* cFXImages::GetBucketBrigadeFractionImages()
{
    return BucketBrigadeNotes(true);
}
cFXTapNoteWidgetImages* cFXImages::GetBucketBrigadeNoteImages()
{
    return BucketBrigadeNotes(false);
}
