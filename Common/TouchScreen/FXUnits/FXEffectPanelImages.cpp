// The part of the FX picture catalogue that the modulation, sub-harmonic, rotary-speaker and
// memory-test panels use: their backgrounds and their image sets, each made on first use.
#include "Common/TouchScreen/FXUnits/FXImages.h"

#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/LEDWidget.h"
#include "QtGUIComponents/Widgets/MeterLEDWidgets.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"

#include <mutex>

// Outside any namespace, as the resources' initialisers are.
static void InitialiseFXEffectPanelResources()
{
    // Every background getter and EffectPanelSets() call this function, so the flag lets later
    // calls return without registering the resources again. Registration is tied to the process,
    // not to a cFXImages object.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(fxeffectpanels); });
}

namespace
{
// Each folder ends in a slash because Path() joins folder and file without adding one. The leading
// ":/" makes Qt look in the compiled-in resources instead of on disk.
constexpr const char* kFlanger = ":/FXIModulator/Modulator/Flanger/";
constexpr const char* kPhaser = ":/FXIModulator/Modulator/Phaser/";
constexpr const char* kSymph = ":/FXIModulator/Modulator/Symph/";
constexpr const char* kSubHarmonic = ":/FXImages/SubHarmonic/";
constexpr const char* kRotarySpeaker = ":/FXImages/RotarySpeaker/";
constexpr const char* kSDRAMTest = ":/FXISDRAMTest/SDRAMTest/";

// The pulsing LEDs' number of frames from dark to lit.
constexpr UWORD kPulsingFrames = 40;

// The memory test's message pictures start at these levels (1/256 dB), state 0 first.
constexpr GAIN kSDRAMLevels[3] = {-32767, -3840, -1280};

QString Path(const char* folder, const char* file)
{
    return QString::fromLatin1(folder) + QString::fromLatin1(file);
}

// The recipe for one pot set. It is an aggregate, so the brace lists in the getters must follow
// the field order: folder, off picture, on picture, pointer picture, steps, start, step angle. The
// three file names are relative to mFolder.
struct sPot
{
    const char* mFolder;
    const char* mOff;
    const char* mOn;
    const char* mPointer;
    // Steps times step angle gives the sweep of a pot: 135 x 2 = 270, 3 x 60 = 180 and 5 x 30 =
    // 150. Change one of the two and the other has to follow to keep the sweep.
    UWORD mSteps;
    SWORD mStart;
    SWORD mStepAngle;
};
} // namespace

// Holds the sets built so far. A slot stays null until its getter runs, and then keeps its set for
// as long as this object lives. The getters hand out plain pointers into these slots, so callers
// must not delete what they get.
struct cFXImages::sEffectPanelSets
{
    // The three phaser pots load the same pictures but differ in steps, start and step angle, so
    // each needs its own slot.
    std::unique_ptr<sAffinePotImages> mFlangerPot, mPhaserPot, mPhaser180Pot, mPhaser150Pot, mSymphPot, mRotarySpeakerPot;
    std::unique_ptr<cSwitchImages> mFlangerSwitch, mPhaserSwitch, mSubHarmonicSwitch, mOnOffSwitch, mCurrentSwitch,
        mThreeStateSwitch;
    std::unique_ptr<sLEDImages> mRedLED, mGreenLED, mYellowLED, mRedGreenLED;
    std::unique_ptr<sPulsingLEDImages> mPhaserLED, mRotarySpeakerLED;
    std::unique_ptr<sMeterWidgetImages> mSubHarmonicMeter;
    std::unique_ptr<sMultiLEDImages> mSDRAMState, mSDRAMResult;
};

namespace
{
// The slot comes in by reference so that the set made here stays in sEffectPanelSets. Once the
// slot is filled, the recipe is ignored: a slot must therefore belong to one recipe only, or the
// second caller would get the first one's pot.
sAffinePotImages* Pot(std::unique_ptr<sAffinePotImages>& slot, const sPot& pot)
{
    if (!slot)
    {
        slot = std::make_unique<sAffinePotImages>();
        slot->mOffImage = QImage(Path(pot.mFolder, pot.mOff));
        slot->mOnImage = QImage(Path(pot.mFolder, pot.mOn));
        // A disabled pot looks like one that is off. QImage shares its pixels between copies, so
        // this does not load or store the picture twice.
        slot->mDisabledImage = slot->mOffImage;
        slot->mKnobImage = QImage(Path(pot.mFolder, pot.mPointer));
        slot->mSteps = pot.mSteps;
        slot->mKnobAngleOffset = pot.mStart;
        slot->mInsetX = 0;
        slot->mInsetY = 0;
        slot->mStepAngle = pot.mStepAngle;
    }
    return slot.get();
}

// One picture per state, the same up and down, disabled from up.
cSwitchImages* Switch(std::unique_ptr<cSwitchImages>& slot, const char* folder, std::initializer_list<const char*> files)
{
    if (!slot)
    {
        // The number of states is the length of the file list, and a file's place in the list is
        // its state number. Reordering a getter's list therefore changes which picture a state
        // shows.
        slot = std::make_unique<cSwitchImages>(UBYTE(files.size()));
        UBYTE state = 0;
        for (const char* const file : files)
        {
            const QImage image(Path(folder, file));
            slot->SetPixmap(state, cSwitchImages::UP, image);
            slot->SetPixmap(state, cSwitchImages::DOWN, image);
            ++state;
        }
        // This has to follow the loop, since the disabled pictures are derived from the UP
        // pictures set there.
        cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(slot.get());
    }
    return slot.get();
}

// Both pictures come from one folder. As in Pot(), only the call that finds the slot empty uses
// the file names.
sLEDImages* LED(std::unique_ptr<sLEDImages>& slot, const char* folder, const char* off, const char* on)
{
    if (!slot)
    {
        slot = std::make_unique<sLEDImages>();
        slot->mOffImage = QImage(Path(folder, off));
        slot->mOnImage = QImage(Path(folder, on));
    }
    return slot.get();
}

sPulsingLEDImages* Pulsing(std::unique_ptr<sPulsingLEDImages>& slot, const char* folder, const char* off,
                           const char* on)
{
    if (!slot)
    {
        // This set takes its two end pictures and the frame count in the constructor, so unlike
        // the other sets it is not filled in field by field.
        slot = std::make_unique<sPulsingLEDImages>(QImage(Path(folder, off)), QImage(Path(folder, on)), kPulsingFrames);
    }
    return slot.get();
}

sMeterWidgetImages* Meter(std::unique_ptr<sMeterWidgetImages>& slot, const char* folder, const char* off,
                          const char* on)
{
    if (!slot)
    {
        slot = std::make_unique<sMeterWidgetImages>();
        slot->mInactiveImage = QImage(Path(folder, off));
        slot->mActiveImage = QImage(Path(folder, on));
    }
    return slot.get();
}

// Builds a set that picks a message by level. The list may hold at most as many files as
// kSDRAMLevels has entries, because both are read with the same index.
sMultiLEDImages* Messages(std::unique_ptr<sMultiLEDImages>& slot, std::initializer_list<const char*> files)
{
    if (!slot)
    {
        slot = std::make_unique<sMultiLEDImages>(UBYTE(files.size()));
        UBYTE index = 0;
        for (const char* const file : files)
        {
            // The index serves as both the place in kSDRAMLevels and the state number. File 1, for
            // example, is added at -3840, which is -15 dB, and file 2 at -1280, which is -5 dB.
            // The levels rise with the index.
            slot->AddTransition(QImage(Path(kSDRAMTest, file)), kSDRAMLevels[index], index);
            ++index;
        }
    }
    return slot.get();
}
} // namespace

cFXImages::sEffectPanelSets& cFXImages::EffectPanelSets()
{
    if (!mEffectPanelSets)
    {
        // The resources must be registered before a set loads its pictures. A QImage made from an
        // unknown path is null, and the filled slot would keep that null picture, as the helpers
        // test only the slot.
        InitialiseFXEffectPanelResources();
        mEffectPanelSets = std::make_shared<sEffectPanelSets>();
    }
    return *mEffectPanelSets;
}

// The background getters do not go through EffectPanelSets(), so each registers the resources
// itself before loading. A panel can thus ask for its background before any image set exists.
QImage cFXImages::GetModulatorFlangerFXUnitBackground()
{
    InitialiseFXEffectPanelResources();
    return Load(":/FXIModulator/Modulator/Flanger/ModulatorFlangerFXUnitBackground.png");
}

QImage cFXImages::GetModulatorPhaserFXUnitBackground()
{
    InitialiseFXEffectPanelResources();
    return Load(":/FXIModulator/Modulator/Phaser/ModulatorPhaserFXUnitBackground.png");
}

QImage cFXImages::GetModulatorSymphFXUnitBackground()
{
    InitialiseFXEffectPanelResources();
    return Load(":/FXIModulator/Modulator/Symph/ModulatorSymphFXUnitBackground.png");
}

QImage cFXImages::GetSubHarmonicFXUnitBackground()
{
    InitialiseFXEffectPanelResources();
    return Load(":/FXImages/SubHarmonic/SubHarmonicFXUnitBackground.png");
}

QImage cFXImages::GetRotarySpeakerFXUnitBackground()
{
    InitialiseFXEffectPanelResources();
    return Load(":/FXImages/RotarySpeaker/RotarySpeakerFXUnitBackground.png");
}

QImage cFXImages::GetSDRAMTestFXUnitBackground()
{
    InitialiseFXEffectPanelResources();
    return Load(":/FXISDRAMTest/SDRAMTest/SDRAMFXUnitBackground.png");
}

QImage cFXImages::GetRotarySpeakerSeperationActiveImage()
{
    InitialiseFXEffectPanelResources();
    return Load(":/FXImages/RotarySpeaker/SpereationActive.png");
}

sAffinePotImages* cFXImages::GetModulatorFlangerAffinePot()
{
    return Pot(EffectPanelSets().mFlangerPot,
               {kFlanger, "Flange_Rotary_Off.png", "Flange_Rotary_On.png", "AffinePointer.png", 135, 225, 2});
}

sAffinePotImages* cFXImages::GetModulatorPhaserAffinePot()
{
    return Pot(EffectPanelSets().mPhaserPot,
               {kPhaser, "Phaser_Rotary_Off.png", "Phaser_Rotary_On.png", "AffinePointer.png", 135, 225, 2});
}

// Three coarse steps of 60 instead of 135 fine ones, with a start of its own; the pictures are
// those of the plain phaser pot.
sAffinePotImages* cFXImages::GetModulatorPhaser180AffinePot()
{
    return Pot(EffectPanelSets().mPhaser180Pot,
               {kPhaser, "Phaser_Rotary_Off.png", "Phaser_Rotary_On.png", "AffinePointer.png", 3, 271, 60});
}

// Five steps of 30, again with the plain phaser pot's pictures.
sAffinePotImages* cFXImages::GetModulatorPhaser150AffinePot()
{
    return Pot(EffectPanelSets().mPhaser150Pot,
               {kPhaser, "Phaser_Rotary_Off.png", "Phaser_Rotary_On.png", "AffinePointer.png", 5, 285, 30});
}

sAffinePotImages* cFXImages::GetModulatorSymphAffinePot()
{
    return Pot(EffectPanelSets().mSymphPot,
               {kSymph, "POT_OFF.png", "POT_ON.png", "Symphonic_Chorus_Rotary.png", 135, 225, 2});
}

sAffinePotImages* cFXImages::GetRotarySpeakerAffinePot()
{
    return Pot(EffectPanelSets().mRotarySpeakerPot,
               {kRotarySpeaker, "RS_Rotary.png", "RS_Rotary_ON.png", "RS_Rotary_Pointer.png", 135, 225, 2});
}

cSwitchImages* cFXImages::GetModulatorFlangerSwitch()
{
    return Switch(EffectPanelSets().mFlangerSwitch, kFlanger, {"Flange_Button_Off.png", "Flange_Button_On.png"});
}

// State 0 shows the Mono picture and state 1 the Split picture.
cSwitchImages* cFXImages::GetModulatorPhaserSwitch()
{
    return Switch(EffectPanelSets().mPhaserSwitch, kPhaser, {"Mono.png", "Split.png"});
}

// Built by hand because Switch() gives UP and DOWN the same picture, while here a pressed switch
// previews the position it would change to.
cSwitchImages* cFXImages::GetSubHarmonicSwitch()
{
    std::unique_ptr<cSwitchImages>& slot = EffectPanelSets().mSubHarmonicSwitch;
    if (!slot)
    {
        // State 0 shows the top position and, held down, the bottom one; state 1 the other way round.
        const QImage top(Path(kSubHarmonic, "Select_TOP_ON.png"));
        const QImage bottom(Path(kSubHarmonic, "Select_BOTTOM_ON.png"));
        slot = std::make_unique<cSwitchImages>(UBYTE(2));
        slot->SetPixmap(0, cSwitchImages::UP, top);
        slot->SetPixmap(0, cSwitchImages::DOWN, bottom);
        slot->SetPixmap(1, cSwitchImages::UP, bottom);
        slot->SetPixmap(1, cSwitchImages::DOWN, top);
        // Only the UP pictures count here, so the disabled switch shows top for state 0 and bottom
        // for state 1.
        cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(slot.get());
    }
    return slot.get();
}

cSwitchImages* cFXImages::GetRotarySpeakerOnOffSwitch()
{
    return Switch(EffectPanelSets().mOnOffSwitch, kRotarySpeaker, {"SwitchOff.png", "SwitchOn.png"});
}

cSwitchImages* cFXImages::GetRotarySpeakerCurrentSwitch()
{
    return Switch(EffectPanelSets().mCurrentSwitch, kRotarySpeaker, {"Switch50.png", "Switch60.png"});
}

cSwitchImages* cFXImages::GetRotarySpeakerThreeStateSwitch()
{
    return Switch(EffectPanelSets().mThreeStateSwitch, kRotarySpeaker,
                  {"TriSwitchOne.png", "TriSwitchTwo.png", "TriSwitchThree.png"});
}

sLEDImages* cFXImages::GetModulatorFlangerRedLED()
{
    return LED(EffectPanelSets().mRedLED, kFlanger, "Flange_Red_LED_OFF.png", "Flange_Red_LED_ON.png");
}

sLEDImages* cFXImages::GetModulatorFlangerGreenLED()
{
    return LED(EffectPanelSets().mGreenLED, kFlanger, "Flange_Green_LED_OFF.png", "Flange_Green_LED_ON.png");
}

sLEDImages* cFXImages::GetModulatorFlangerYellowLED()
{
    return LED(EffectPanelSets().mYellowLED, kFlanger, "Flange_Yellow_LED_OFF.png", "Flange_Yellow_LED_ON.png");
}

// The off picture is the lit red LED and the on picture the lit green one, so this LED changes
// colour and is never dark.
sLEDImages* cFXImages::GetModulatorFlangerRedGreenLED()
{
    return LED(EffectPanelSets().mRedGreenLED, kFlanger, "Flange_Red_LED_ON.png", "Flange_Green_LED_ON.png");
}

sPulsingLEDImages* cFXImages::GetModulatorPhaserLED()
{
    return Pulsing(EffectPanelSets().mPhaserLED, kPhaser, "LED_Off.png", "LED_On.png");
}

sPulsingLEDImages* cFXImages::GetRotarySpeakerLED()
{
    return Pulsing(EffectPanelSets().mRotarySpeakerLED, kRotarySpeaker, "LED_Off.png", "LED_On.png");
}

sMeterWidgetImages* cFXImages::GetSubHarmonicMeterImages()
{
    return Meter(EffectPanelSets().mSubHarmonicMeter, kSubHarmonic, "LED_OFF.png", "LED_ON.png");
}

// State 0 is the start message, 1 finished and 2 running. Running thus has the highest level,
// above finished.
sMultiLEDImages* cFXImages::GetSDRAMTestStateMeterImages()
{
    return Messages(EffectPanelSets().mSDRAMState,
                    {"SDRAM_Start_Message.png", "SDRAM_Finished_Message.png", "SDRAM_Running_Message.png"});
}

// The blank message sits in the middle, at -3840, between failed at the lowest level and passed at
// -1280.
sMultiLEDImages* cFXImages::GetSDRAMTestResultMeterImages()
{
    return Messages(EffectPanelSets().mSDRAMResult,
                    {"SDRAM_Failed_Message.png", "SDRAM_Blank_Message.png", "SDRAM_Passed_Message.png"});
}
