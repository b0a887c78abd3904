/*
 * Gathers the on-screen counterparts of the surface's controls: single switches, numbered groups
 * held in list models, and one strip object for each fader. The constructor makes everything
 * unlinked, with the unit type deciding whether the right fader bank exists. Link then walks the
 * same members and adds or removes their links, resolving each surface name through
 * cEmbeddedStripControls::SurfacePath. A control's place in its list decides which surface object
 * it is tied to, so the order in which the lists are filled and the order in which Link reads them
 * must agree. DestroyDrivers covers the same members, and the touch-and-turn drivers that Link
 * leaves out.
 */
#include "TouchScreen/Core/EmbeddedSurfaceControls.h"

#include "Common/SurfaceDiscovery.h"
#include "Surface/Core/SurfaceSwitchManager.h"

#include <cstdio>

namespace
{
// Works in a 128-byte buffer, so a name is cut at 127 characters. The result is a string of its
// own and does not refer to the buffer.
template <class... Numbers>
std::string Named(const char* format, Numbers... numbers)
{
    char text[128];
    std::snprintf(text, sizeof(text), format, numbers...);
    return text;
}

// With no discovery instance or no surface object the type is unknown, which the constructor
// treats like any type other than TRELON_FULL: no right bank.
eUnitType SurfaceUnitType()
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    const cSurfaceDiscoveryObjectBase* const surface =
        surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    return surface != nullptr ? surface->GetUnitType() : UNIT_TYPE_UNKNOWN;
}

constexpr UBYTE kReadDivider = cEmbeddedStripControls::kReadDivider;

std::string Path(const std::string& name)
{
    return cEmbeddedStripControls::SurfacePath(name);
}
} // namespace

// The unit type is read once, here. A surface that appears or changes later does not add or remove
// strips; that takes a new object.
cEmbeddedSurfaceControls::cEmbeddedSurfaceControls(QObject* parent)
    : cEmbeddedSurfaceControls(parent, SurfaceUnitType())
{
}

// The list models are members and so are ready before the body appends to them. Nothing is linked
// here; Link has to be called separately.
cEmbeddedSurfaceControls::cEmbeddedSurfaceControls(QObject* parent, eUnitType unitType)
    : QObject(parent),
      mRotaryModeSwitchDrivers(this),
      mRotaryModeLEDDrivers(this),
      mSoftkeySwitchDrivers(this),
      mSoftkeyLEDDrivers(this),
      mLeftCustomRotaryDrivers(this),
      mLeftCustomRotaryColourDrivers(this),
      mRightCustomRotaryDrivers(this),
      mRightCustomRotaryColourDrivers(this),
      mLeftLayerSwitchDrivers(this),
      mLeftLayerLEDDrivers(this),
      mRightLayerSwitchDrivers(this),
      mRightLayerLEDDrivers(this),
      mLeftLayerPeakLEDDrivers(this),
      mRightLayerPeakLEDDrivers(this),
      mLeftBankStripControls(this),
      mRightBankStripControls(this)
{
    setObjectName(QStringLiteral("Embedded Surface Controls"));
    mPreSwitchDriver = MakeSwitch("Pre Switch");
    mSafesSwitchDriver = MakeSwitch("Safes Switch");
    mFreezeSwitchDriver = MakeSwitch("Freeze Switch");
    mCopySwitchDriver = MakeSwitch("Copy Switch");
    mPasteSwitchDriver = MakeSwitch("Paste Switch");
    mResetSwitchDriver = MakeSwitch("Reset Switch");
    mAssignSwitchDriver = MakeSwitch("Assign Switch");
    mGeqSwitchDriver = MakeSwitch("GEQ Switch");
    mRotaryModeDriver = MakeInteger("Rotary Mode Driver");
    MakeSwitches(mRotaryModeSwitchDrivers, "Rotary Mode Switch %d", kNumberOfRotaryModes);
    MakeIntegers(mRotaryModeLEDDrivers, "Rotary Mode LED %d", kNumberOfRotaryModes);
    MakeSwitches(mSoftkeySwitchDrivers, "Softkey Switch %d", kNumberOfSoftKeys);
    MakeIntegers(mSoftkeyLEDDrivers, "Softkey LED %d", kNumberOfSoftKeys);
    mLeftViewSwitchDriver = MakeSwitch("Left View Switch");
    MakeCustomRotaries(mLeftCustomRotaryDrivers, mLeftCustomRotaryColourDrivers, "Left Custom Rotary %d",
                       "Left Custom Rotary Colour %d");
    mRightViewSwitchDriver = MakeSwitch("Right View Switch");
    MakeCustomRotaries(mRightCustomRotaryDrivers, mRightCustomRotaryColourDrivers, "Right Custom Rotary %d",
                       "Right Custom Rotary Colour %d");
    // Not linked to the surface, and kept without an object name.
    mLeftTouchAndTurnRotaryDriver = MakeRotary("Left Touch And Turn Rotary");
    // MakeRotary and MakeSwitch both set an object name, so it has to be cleared after each of
    // these four drivers is made.
    mLeftTouchAndTurnRotaryDriver->setObjectName(QString());
    mLeftTouchAndTurnLEDDriver = MakeSwitch("Left Touch And Turn LED");
    mLeftTouchAndTurnLEDDriver->setObjectName(QString());
    mRightTouchAndTurnRotaryDriver = MakeRotary("Right Touch And Turn Rotary");
    mRightTouchAndTurnRotaryDriver->setObjectName(QString());
    mRightTouchAndTurnLEDDriver = MakeSwitch("Right Touch And Turn LED");
    mRightTouchAndTurnLEDDriver->setObjectName(QString());
    MakeSwitches(mLeftLayerSwitchDrivers, "Left Switch for Layer %d", kNumberOfLayers);
    MakeSwitches(mLeftLayerLEDDrivers, "Left LED for Layer %d", kNumberOfLayers);
    MakeSwitches(mRightLayerSwitchDrivers, "Right Switch for Layer %d", kNumberOfLayers);
    MakeSwitches(mRightLayerLEDDrivers, "Right LED for Layer %d", kNumberOfLayers);
    MakeSwitches(mLeftLayerPeakLEDDrivers, "Left Peak LED for Layer %d", kNumberOfLayers);
    MakeSwitches(mRightLayerPeakLEDDrivers, "Right Peak LED for Layer %d", kNumberOfLayers);
    // Strips 0 to 11 fill the left list, so there the index in the list equals the strip number.
    for (UBYTE strip = 0; strip < cEmbeddedStripControls::kStripsPerBank; ++strip)
    {
        mLeftBankStripControls.append(new cEmbeddedStripControls(strip, this));
    }
    // The half-size console has one bank of faders.
    if (unitType == TRELON_FULL)
    {
        // In the right list, index i holds strip 12 + i. For other unit types the list stays
        // empty, and the loops in Link and DestroyDrivers simply pass over it.
        for (UBYTE strip = cEmbeddedStripControls::kStripsPerBank; strip < cEmbeddedStripControls::kNumberOfStrips;
             ++strip)
        {
            mRightBankStripControls.append(new cEmbeddedStripControls(strip, this));
        }
    }
}

// The strips are QObject children, deleted only in the QObject base destructor, so they and the
// lists are still whole while this body runs. Each strip's own destructor then calls its
// DestroyDrivers again.
cEmbeddedSurfaceControls::~cEmbeddedSurfaceControls()
{
    DestroyDrivers();
}

// The one text serves both as the name given to the driver and as its QObject name.
cQtBooleanSwitchDriver* cEmbeddedSurfaceControls::MakeSwitch(const char* name)
{
    auto* const driver = new cQtBooleanSwitchDriver(this, name, kReadDivider, true);
    driver->setObjectName(QString::fromUtf8(name));
    return driver;
}

cQtIntegerSwitchDriver* cEmbeddedSurfaceControls::MakeInteger(const char* name)
{
    auto* const driver = new cQtIntegerSwitchDriver(this, name, kReadDivider, true);
    driver->setObjectName(QString::fromUtf8(name));
    return driver;
}

// Covers 0 to kMaximum with the same settings as the strips' rotaries and faders.
cQtSignalSlotContinuousControllerDriver* cEmbeddedSurfaceControls::MakeRotary(const char* name)
{
    auto* const driver = new cQtSignalSlotContinuousControllerDriver(this, name, 0, cEmbeddedStripControls::kMaximum,
                                                                     false, kReadDivider);
    driver->setObjectName(QString::fromUtf8(name));
    return driver;
}

// Numbers in the names start at 1 while list indexes start at 0, so "Softkey Switch 1" is at index
// 0. Link adds 1 to the index to get back to the surface's number.
void cEmbeddedSurfaceControls::MakeSwitches(tSwitches& model, const char* format, int count)
{
    for (int number = 1; number <= count; ++number)
    {
        // The string from Named lives until the end of this statement, which is long enough for
        // MakeSwitch to use its characters.
        model.append(MakeSwitch(Named(format, number).c_str()));
    }
}

void cEmbeddedSurfaceControls::MakeIntegers(tIntegers& model, const char* format, int count)
{
    for (int number = 1; number <= count; ++number)
    {
        model.append(MakeInteger(Named(format, number).c_str()));
    }
}

// Fills both lists in the same pass, so a rotary and its colour share an index. Index 0 holds
// number 3 and index 2 holds number 1; LinkCustomRotaries counts down in the same way and must be
// changed together with this loop.
void cEmbeddedSurfaceControls::MakeCustomRotaries(tRotaries& rotaries, tIntegers& colours, const char* rotaryFormat,
                                                  const char* colourFormat)
{
    // Numbered as the surface's rotaries lie from the outside in: 3, 2, 1.
    for (int number = kNumberOfCustomRotaries; number >= 1; --number)
    {
        rotaries.append(MakeRotary(Named(rotaryFormat, number).c_str()));
        colours.append(MakeInteger(Named(colourFormat, number).c_str()));
    }
}

// Takes the base class so that boolean and integer drivers are linked alike. It suits only surface
// objects whose value is at kSwitchParameter.
void cEmbeddedSurfaceControls::LinkSwitch(cQtSwitchDriverBase* driver, const std::string& path, bool remove)
{
    driver->Link(path.c_str(), kSwitchParameter, remove ? 1 : 0, 1, true);
}

// Adds or removes the same set of links according to remove. The paths are resolved again on each
// call, so a removal matches the earlier links only while the surface prefix and the local name
// table are unchanged.
void cEmbeddedSurfaceControls::Link(bool remove)
{
    const UBYTE off = remove ? 1 : 0;
    const std::string switchManager = Path(cSurfaceSwitchManager::kName);
    LinkSwitch(mPreSwitchDriver, Path("Control Surface Pre Post Switch"), remove);
    // These five share the switch manager object and differ only by parameter, so they cannot go
    // through LinkSwitch, which uses one fixed parameter.
    const struct
    {
        cQtBooleanSwitchDriver* mDriver;
        UWORD mParameter;
    } managerSwitches[] = {
        {mSafesSwitchDriver, 0x1003}, {mFreezeSwitchDriver, 0x1004}, {mCopySwitchDriver, 0x1000},
        {mPasteSwitchDriver, 0x1001}, {mResetSwitchDriver, 0x1002},
    };
    for (const auto& link : managerSwitches)
    {
        link.mDriver->Link(switchManager.c_str(), link.mParameter, off, 1, true);
    }
    LinkSwitch(mAssignSwitchDriver, Path("Control Surface Assign Switch"), remove);
    LinkSwitch(mGeqSwitchDriver, Path("Control Surface GEQ Fader Flip Switch"), remove);
    LinkSwitch(mRotaryModeDriver, Path("Control Surface Encoder Function Switch Manager"), remove);
    for (int mode = 0; mode < kNumberOfRotaryModes; ++mode)
    {
        // Switch and LED link to the same parameter of the same object, the LED through an integer
        // driver and the switch through a boolean one.
        const std::string path = Path(Named("Control Surface Encoder Function %02d Switch", mode + 1));
        LinkSwitch(mRotaryModeSwitchDrivers.at(mode), path, remove);
        LinkSwitch(mRotaryModeLEDDrivers.at(mode), path, remove);
    }
    for (int key = 0; key < kNumberOfSoftKeys; ++key)
    {
        // Unlike the rotary modes, a soft key's switch and LED are two separate surface objects,
        // each with its own path.
        LinkSwitch(mSoftkeySwitchDrivers.at(key), Path(Named("Control Surface User %02d Switch", key + 1)), remove);
        LinkSwitch(mSoftkeyLEDDrivers.at(key), Path(Named("Control Surface User %02d LED", key + 1)), remove);
    }
    LinkSwitch(mLeftViewSwitchDriver, Path(Named("Control Surface View Switch %02d", 1)), remove);
    LinkSwitch(mRightViewSwitchDriver, Path(Named("Control Surface View Switch %02d", 2)), remove);
    // The last number is the surface rotary at index 0 of the list: the left list takes rotaries
    // 3, 2, 1 and the right list 6, 5, 4.
    LinkCustomRotaries(mLeftCustomRotaryDrivers, mLeftCustomRotaryColourDrivers, 3, remove);
    LinkCustomRotaries(mRightCustomRotaryDrivers, mRightCustomRotaryColourDrivers, 6, remove);
    LinkLayers(mLeftLayerSwitchDrivers, mLeftLayerLEDDrivers, mLeftLayerPeakLEDDrivers, 1, remove);
    LinkLayers(mRightLayerSwitchDrivers, mRightLayerLEDDrivers, mRightLayerPeakLEDDrivers, 2, remove);
    // The banks are visited by pointer because the list models are QObjects and cannot be copied.
    for (const tStrips* bank : {&mLeftBankStripControls, &mRightBankStripControls})
    {
        for (cEmbeddedStripControls* strip : *bank)
        {
            strip->Link(remove);
        }
    }
}

void cEmbeddedSurfaceControls::LinkCustomRotaries(const tRotaries& rotaries, const tIntegers& colours,
                                                  int firstRotary, bool remove)
{
    const UBYTE off = remove ? 1 : 0;
    for (int position = 0; position < kNumberOfCustomRotaries; ++position)
    {
        // Counts down to match the order MakeCustomRotaries filled the lists in. With firstRotary
        // 6, index 0, named "Right Custom Rotary 3", goes to soft rotary 06, and index 2, named
        // "Right Custom Rotary 1", goes to 04.
        const int rotary = firstRotary - position;
        const std::string path = Path(Named("Control Surface Soft Rotary %02d", rotary));
        // The soft rotary objects are linked with the same range and value parameters as the motor
        // faders, hence the fader constants.
        rotaries.at(position)->LinkRange(path.c_str(), cEmbeddedStripControls::kFaderRangeParameter, off);
        rotaries.at(position)->Link(path.c_str(), cEmbeddedStripControls::kFaderValueParameter, off, true);
        LinkSwitch(colours.at(position), Path(Named("Control Surface Soft Rotary %02d LED", rotary)), remove);
    }
}

// The three lists are read in parallel and each must hold kNumberOfLayers drivers. The bank is 1
// for the left and 2 for the right, as it appears in the surface names.
void cEmbeddedSurfaceControls::LinkLayers(const tSwitches& switches, const tSwitches& leds, const tSwitches& peaks,
                                          int bank, bool remove)
{
    for (int layer = 0; layer < kNumberOfLayers; ++layer)
    {
        // The switch and its LED share this object, while the peak LED has one of its own. Bank 2
        // with index 0 gives "Control Surface Fader Bank 02 Layer 01 Switch".
        const std::string path = Path(Named("Control Surface Fader Bank %02d Layer %02d Switch", bank, layer + 1));
        LinkSwitch(switches.at(layer), path, remove);
        LinkSwitch(leds.at(layer), path, remove);
        LinkSwitch(peaks.at(layer), Path(Named("Control Surface Fader Bank %02d Layer %02d Peak LED", bank, layer + 1)),
                   remove);
    }
}

// Destroys the drivers but keeps the objects and the lists, so pointers and indexes stay usable
// afterwards. A driver added to this class outside the lists below must be added here by hand.
void cEmbeddedSurfaceControls::DestroyDrivers()
{
    // The element type is spelled out because the list mixes boolean and integer drivers, from
    // which no common type could be deduced.
    for (cQtSwitchDriverBase* driver : std::initializer_list<cQtSwitchDriverBase*>{
             mPreSwitchDriver, mSafesSwitchDriver, mFreezeSwitchDriver, mCopySwitchDriver, mPasteSwitchDriver,
             mResetSwitchDriver, mAssignSwitchDriver, mGeqSwitchDriver, mRotaryModeDriver, mLeftViewSwitchDriver,
             mRightViewSwitchDriver, mLeftTouchAndTurnLEDDriver, mRightTouchAndTurnLEDDriver})
    {
        driver->DestroyDriver();
    }
    // Link never touches these two, but they are drivers like the others and are destroyed with
    // them.
    mLeftTouchAndTurnRotaryDriver->DestroyDriver();
    mRightTouchAndTurnRotaryDriver->DestroyDriver();
    for (const tSwitches* model : {&mRotaryModeSwitchDrivers, &mSoftkeySwitchDrivers, &mLeftLayerSwitchDrivers,
                                   &mLeftLayerLEDDrivers, &mRightLayerSwitchDrivers, &mRightLayerLEDDrivers,
                                   &mLeftLayerPeakLEDDrivers, &mRightLayerPeakLEDDrivers})
    {
        for (cQtBooleanSwitchDriver* driver : *model)
        {
            driver->DestroyDriver();
        }
    }
    for (const tIntegers* model : {&mRotaryModeLEDDrivers, &mSoftkeyLEDDrivers, &mLeftCustomRotaryColourDrivers,
                                   &mRightCustomRotaryColourDrivers})
    {
        for (cQtIntegerSwitchDriver* driver : *model)
        {
            driver->DestroyDriver();
        }
    }
    for (const tRotaries* model : {&mLeftCustomRotaryDrivers, &mRightCustomRotaryDrivers})
    {
        for (cQtSignalSlotContinuousControllerDriver* driver : *model)
        {
            driver->DestroyDriver();
        }
    }
    // A strip looks after its own drivers, so it is only told to destroy them here; the strip
    // objects themselves remain in the lists.
    for (const tStrips* bank : {&mLeftBankStripControls, &mRightBankStripControls})
    {
        for (cEmbeddedStripControls* strip : *bank)
        {
            strip->DestroyDrivers();
        }
    }
}
