/*
 * Builds the drivers for one fader strip and ties them to the matching surface objects. The
 * constructor fixes the strip number and makes the drivers, which stay unlinked until Link is
 * called; Link works out each target path through SurfacePath and then adds or removes the links
 * with the same code. DestroyDrivers ends the drivers' work but leaves the objects in place, so
 * pointers held by QML stay valid until this object goes.
 */
#include "TouchScreen/Core/EmbeddedStripControls.h"

#include "Common/SurfaceDiscovery.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace
{
// Names and paths are short: the longest is a prefix of at most 17 characters and 46 of text.
template <class... Numbers>
std::string Named(const char* format, Numbers... numbers)
{
    // Text beyond 127 characters would be cut off by snprintf, giving a wrong name rather than an
    // overrun. The arguments must fit the format given at run time.
    char text[128];
    std::snprintf(text, sizeof(text), format, numbers...);
    return text;
}

// Runs in the initialiser list, since mStrip is const and every name and parameter offset is
// derived from it. Strip 30, for example, becomes 23.
UBYTE CheckedStrip(UBYTE strip)
{
    if (strip >= cEmbeddedStripControls::kNumberOfStrips)
    {
        DEBUG_ERR_TRACE("Embedded strip %d out of range: made as strip %d", strip,
                        cEmbeddedStripControls::kNumberOfStrips - 1);
        return cEmbeddedStripControls::kNumberOfStrips - 1;
    }
    return strip;
}
} // namespace

cEmbeddedStripControls::cEmbeddedStripControls(UBYTE strip, QObject* parent)
    : QObject(parent), mStrip(CheckedStrip(strip)), mRotaryDrivers(this)
{
    // Names count strips from 1 but rotaries from 0, so the first driver is "Rotary 0 on Strip 1".
    const int number = mStrip + 1;
    for (int rotary = 0; rotary < kNumberOfRotaries; ++rotary)
    {
        const std::string name = Named("Rotary %d on Strip %d", rotary, number);
        auto* const driver =
            new cQtSignalSlotContinuousControllerDriver(this, name.c_str(), 0, kMaximum, false, kReadDivider);
        driver->setObjectName(QString::fromStdString(name));
        mRotaryDrivers.append(driver);
    }
    const std::string colour = Named("Rotary Colour on Strip %d", number);
    mRotaryColourDriver = new cQtIntegerSwitchDriver(this, colour.c_str(), kReadDivider, true);
    mRotaryColourDriver->setObjectName(QString::fromStdString(colour));
    mMuteSwitchDriver = MakeSwitch("Mute Switch on Strip %d");
    mDcaMuteLEDDriver = MakeSwitch("Dca Mute LED on Strip %d");
    mMixSwitchDriver = MakeSwitch("Mix Switch on Strip %d");
    mMixSwitchLEDDriver = MakeSwitch("Mix Switch LED on Strip %d");
    mPaflSwitchDriver = MakeSwitch("Pafl Switch on Strip %d");
    const std::string fader = Named("Fader on Strip %d", number);
    mFaderDriver = new cQtSignalSlotContinuousControllerDriver(this, fader.c_str(), 0, kMaximum, false, kReadDivider);
    mFaderDriver->setObjectName(QString::fromStdString(fader));
    mFaderTouchDriver = MakeSwitch("FaderTouch on Strip %d");
}

cEmbeddedStripControls::~cEmbeddedStripControls()
{
    DestroyDrivers();
}

cQtBooleanSwitchDriver* cEmbeddedStripControls::MakeSwitch(const char* format)
{
    const std::string name = Named(format, mStrip + 1);
    auto* const driver = new cQtBooleanSwitchDriver(this, name.c_str(), kReadDivider, true);
    driver->setObjectName(QString::fromStdString(name));
    return driver;
}

std::string cEmbeddedStripControls::SurfacePath(const std::string& name)
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    const cSurfaceDiscoveryObjectBase* const surface =
        surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    if (surface == nullptr)
    {
        return name;
    }
    // Serving local objects is not enough on its own: this very name must be registered here at
    // the moment of the call. Two names on the same surface can therefore resolve differently, and
    // each path needs its own look-up.
    if (surface->GetEnableLocalObjects() == ENABLE_LOCAL_OBJECTS)
    {
        cSyscallMessagesPollLocker pollLock;
        if (gRegistryRouter != nullptr && gRegistryRouter->GetNameTable().Find(name.c_str()) != nullptr)
        {
            return name;
        }
    }
    return surface->GetHostPrefix() + name;
}

// Paths are worked out afresh on each call, so a removal names the links made earlier only if the
// surface and the name table still answer as they did then.
void cEmbeddedStripControls::Link(bool remove)
{
    const UBYTE off = remove ? 1 : 0;
    const int number = mStrip + 1;
    const int column = mStrip % kStripsPerBank;
    // One object holds the rotaries of a whole bank, so a single path serves all six and the
    // parameter picks out rotary and strip.
    const std::string rotaries = SurfacePath(std::string(mStrip < kStripsPerBank ? "Channel Left Bank Switcher"
                                                                                  : "Channel Right Bank Switcher") +
                                             " Rotaries");
    for (int rotary = 0; rotary < kNumberOfRotaries; ++rotary)
    {
        cQtSignalSlotContinuousControllerDriver* const driver = mRotaryDrivers.at(rotary);
        // Rows of 12, one row a rotary. Strip 14 is column 2 of the right bank, so its rotary 3
        // has offset 12 * 3 + 2 = 38, value parameter 0x1026 and range parameter 0x107A. The
        // largest offset, 71, gives value 0x1047, which stays below the first range at 0x1054.
        const UWORD offset = UWORD(kStripsPerBank * rotary + column);
        driver->LinkRange(rotaries.c_str(), UWORD(kRotaryRangeBase + offset), off);
        driver->Link(rotaries.c_str(), UWORD(kRotaryValueBase + offset), off, true);
    }
    // The base-class pointer lets the integer colour driver share the loop with the boolean
    // switches. Here each control is a surface object of its own, numbered from 1 across both
    // banks: strip 14 is channel 15.
    const struct
    {
        cQtSwitchDriverBase* mDriver;
        const char* mFormat;
    } switches[] = {
        {mRotaryColourDriver, "Control Surface Channel %02d Rotary LED"},
        {mMuteSwitchDriver, "Control Surface Channel %02d Mute Switch"},
        {mDcaMuteLEDDriver, "Control Surface Channel %02d DCA Mute LED"},
        {mMixSwitchDriver, "Control Surface Channel %02d Mix Switch"},
        {mMixSwitchLEDDriver, "Control Surface Channel %02d Mix Switch LED"},
        {mPaflSwitchDriver, "Control Surface Channel %02d PAFL Switch"},
    };
    for (const auto& link : switches)
    {
        const std::string path = SurfacePath(Named(link.mFormat, number));
        link.mDriver->Link(path.c_str(), kSwitchParameter, off, 1, true);
    }
    // Range, value and touch are three parameters of the one fader object.
    const std::string fader = SurfacePath(Named("Control Surface Motor Fader %02d", number));
    mFaderDriver->LinkRange(fader.c_str(), kFaderRangeParameter, off);
    mFaderDriver->Link(fader.c_str(), kFaderValueParameter, off, true);
    mFaderTouchDriver->Link(fader.c_str(), kFaderTouchParameter, off, 1, true);
}

// Runs from the destructor as well as from the owner's DestroyDrivers, so a driver can be told to
// destroy itself more than once.
void cEmbeddedStripControls::DestroyDrivers()
{
    for (cQtSignalSlotContinuousControllerDriver* driver : mRotaryDrivers)
    {
        driver->DestroyDriver();
    }
    // The casts give the list one element type; the integer and boolean driver pointers would not
    // deduce to a common one.
    for (cQtSwitchDriverBase* driver : {static_cast<cQtSwitchDriverBase*>(mRotaryColourDriver),
                                        static_cast<cQtSwitchDriverBase*>(mMuteSwitchDriver),
                                        static_cast<cQtSwitchDriverBase*>(mDcaMuteLEDDriver),
                                        static_cast<cQtSwitchDriverBase*>(mMixSwitchDriver),
                                        static_cast<cQtSwitchDriverBase*>(mMixSwitchLEDDriver),
                                        static_cast<cQtSwitchDriverBase*>(mPaflSwitchDriver),
                                        static_cast<cQtSwitchDriverBase*>(mFaderTouchDriver)})
    {
        driver->DestroyDriver();
    }
    mFaderDriver->DestroyDriver();
}
