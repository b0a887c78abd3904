/*
 * Builds the drivers for one channel strip of a simulated controller from a table row chosen by
 * model, and releases their net objects again. Each offset in the row either starts a run of like
 * controls, to which the strip index is added, or is zero and leaves that driver null, so later
 * passes over the drivers test for null first. Names are read from the drivers' net objects, so a
 * caller that needs them must collect them before it destroys the drivers.
 */
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimChannelStripBackend.h"

#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimNames.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/QtSignalSlotLCDScreenDriver.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

namespace
{
constexpr UBYTE kReadDivider = 50;

// Each control's number from 1 is the strip index plus this offset; 0: the model has no such control.
struct sStripControls
{
    eIPControllerType mKind;
    int mUpperSwitch;
    int mLowerSwitch;
    int mUpperLED;
    int mLowerLED;
    // On a CY6 the main controllers are 1 to 6 and the shifted ones 7 to 12; the single strip of a
    // CY1 takes 1 and 2.
    int mMainController;
    int mShiftController;
    int mMultiCCSwitch;
    int mLatchingSwitch;
    int mLCDScreen;
};
// Upper and lower keys share one name format, so a run must end before the next begins or two
// drivers would bear the same name. On a CY6 strip 2 gets switches 3 and 9; on a CY8, with eight
// upper keys, the lower run starts at 9 and strip 2 gets 3 and 11.
constexpr sStripControls kStripControls[] = {
    {IP_CONTROLLER_TYPE_CY6, 1, 7, 1, 7, 1, 7, 1, 1, 1},
    {IP_CONTROLLER_TYPE_CY8, 1, 9, 1, 9, 1, 0, 0, 0, 1},
    {IP_CONTROLLER_TYPE_CY1, 0, 0, 0, 0, 1, 2, 1, 1, 1},
    // The GPIO unit's inputs are its upper keys and its outputs its lower LEDs.
    {IP_CONTROLLER_TYPE_CYG8, 1, 0, 0, 1, 0, 0, 0, 0, 0},
};

// The result points into the constant table, so it stays valid for the whole run of the program;
// null means that no row has this kind.
const sStripControls* FindControls(eIPControllerType kind)
{
    for (const sStripControls& row : kStripControls)
    {
        if (row.mKind == kind)
        {
            return &row;
        }
    }
    return nullptr;
}
} // namespace

cIPCtlrSimChannelStripBackend::cIPCtlrSimChannelStripBackend(eIPControllerType kind, int stripIndex,
                                                             const char* prefix, const cControlData& controlData,
                                                             QObject* parent)
    : QObject(parent), cControlData(controlData), mStripIndex(stripIndex)
{
    const sStripControls* const row = FindControls(kind);
    // Leaving here keeps the null initialisers of the driver members, so DestroyDrivers and
    // AddNetObjectNames still work on such a strip and find nothing to do.
    if (row == nullptr)
    {
        DEBUG_ERR_TRACE("Unknown IPControllerType type: %d", int(kind));
        return;
    }
    const nTouchScreen::ePosition position = GetPosition();
    // Turns an offset into a control number: strip 3 with offset 7 gives control 10. The string
    // returned is a temporary, so its c_str() holds only until the statement that makes the driver
    // ends.
    auto name = [&](const char* format, int offset) {
        return nIPCtlrSimNames::Name(position, prefix, format, stripIndex + offset);
    };
    auto makeSwitch = [&](const char* format, int offset) -> cQtBooleanSwitchDriver* {
        // The strip is the driver's Qt parent and deletes it, so nothing here calls delete.
        return offset == 0 ? nullptr : new cQtBooleanSwitchDriver(name(format, offset).c_str(), kReadDivider, true, this);
    };
    auto makeLED = [&](int offset) -> cQtIntegerSwitchDriver* {
        return offset == 0 ? nullptr
                           : new cQtIntegerSwitchDriver(this, name(nIPCtlrSimNames::kSoftLED, offset).c_str(),
                                                        kReadDivider, true);
    };
    auto makeController = [&](int offset) -> cQtSignalSlotContinuousControllerDriver* {
        return offset == 0 ? nullptr
                           : new cQtSignalSlotContinuousControllerDriver(
                                 name(nIPCtlrSimNames::kContinuousController, offset).c_str(), 0, 0xFFFF, false,
                                 kReadDivider, this);
    };
    mUpperSwitch = makeSwitch(nIPCtlrSimNames::kSoftSwitch, row->mUpperSwitch);
    mLowerSwitch = makeSwitch(nIPCtlrSimNames::kSoftSwitch, row->mLowerSwitch);
    // On a CY6 or CY8 the LED offsets equal the switch offsets, so a key and its LED bear the same
    // number.
    mUpperLED = makeLED(row->mUpperLED);
    mLowerLED = makeLED(row->mLowerLED);
    mMainController = makeController(row->mMainController);
    mShiftController = makeController(row->mShiftController);
    mRotaryShiftSwitch = makeSwitch(nIPCtlrSimNames::kMultiCCSwitch, row->mMultiCCSwitch);
    mRotaryShiftLatchingSwitch = makeSwitch(nIPCtlrSimNames::kLatchingSwitch, row->mLatchingSwitch);
    if (row->mLCDScreen != 0)
    {
        mLCDScreen = new cQtSignalSlotLCDScreenDriver(this, name(nIPCtlrSimNames::kLCDScreen, row->mLCDScreen).c_str());
    }
}

cIPCtlrSimChannelStripBackend::~cIPCtlrSimChannelStripBackend()
{
    // This must happen in the destructor's body: the drivers are children of this object, and the
    // QObject base deletes them only after the body has run.
    DestroyDrivers();
}

// The pointers are kept, not cleared, because the properties that expose them are declared
// CONSTANT. The destructor comes through here again after an earlier call, so each DestroyDriver
// must accept being called twice.
void cIPCtlrSimChannelStripBackend::DestroyDrivers()
{
    for (cQtBooleanSwitchDriver* const driver : {mUpperSwitch, mLowerSwitch, mRotaryShiftSwitch, mRotaryShiftLatchingSwitch})
    {
        if (driver != nullptr)
        {
            driver->DestroyDriver();
        }
    }
    for (cQtIntegerSwitchDriver* const driver : {mUpperLED, mLowerLED})
    {
        if (driver != nullptr)
        {
            driver->DestroyDriver();
        }
    }
    for (cQtSignalSlotContinuousControllerDriver* const driver : {mMainController, mShiftController})
    {
        if (driver != nullptr)
        {
            driver->DestroyDriver();
        }
    }
    // The screen goes with the rest: left registered until its deferred delete, it would hold its
    // name against the screens of a simulator made again before then.
    if (mLCDScreen != nullptr)
    {
        mLCDScreen->DestroyDriver();
    }
}

// Adds to the set without clearing it, so one set can gather the names of several strips. A driver
// that has no net object at the moment is passed over.
void cIPCtlrSimChannelStripBackend::AddNetObjectNames(std::unordered_set<std::string>& names) const
{
    for (cQtBooleanSwitchDriver* const driver : {mUpperSwitch, mLowerSwitch, mRotaryShiftSwitch, mRotaryShiftLatchingSwitch})
    {
        if (driver != nullptr && driver->GetObjectName() != nullptr)
        {
            names.insert(driver->GetObjectName());
        }
    }
    for (cQtIntegerSwitchDriver* const driver : {mUpperLED, mLowerLED})
    {
        if (driver != nullptr && driver->GetObjectName() != nullptr)
        {
            names.insert(driver->GetObjectName());
        }
    }
    for (cQtSignalSlotContinuousControllerDriver* const driver : {mMainController, mShiftController})
    {
        // These drivers give out the net object itself and not its name, so the object is what has
        // to be tested before its name is read.
        if (driver != nullptr && driver->GetAudioObject() != nullptr)
        {
            names.insert(driver->GetAudioObject()->GetName());
        }
    }
    if (mLCDScreen != nullptr && mLCDScreen->GetNetObject() != nullptr)
    {
        names.insert(mLCDScreen->GetNetObject()->GetName());
    }
}
