/*
 * Builds two boolean switch drivers for one mixer and ties them to that mixer's own parameters in
 * the AMM manager. The constructor creates and names them, Link connects them, and DestroyDrivers
 * releases them and bars any later Link.
 */
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMControls.h"

#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"

#include <cstdio>

namespace
{
typedef cUIAutoMicMixerManager tManager;
constexpr UBYTE kReadDivider = 50;
} // namespace

cAMMControls::cAMMControls(UBYTE mixer, const cControlData& data, QObject* parent)
    : QObject(parent), cControlData(data), mMixer(mixer)
{
    setObjectName(QStringLiteral("AMMControls%1").arg(int(mixer)));
    // An invalid mixer still gets both driver objects, so the getters and DestroyDrivers have
    // something to work on.
    const bool named = mixer < kNumberOfMixers;
    if (!named)
    {
        DEBUG_ERR_TRACE("Invalid AMM number: %d", int(mixer));
    }
    const auto make = [&](const char* format) {
        char text[sScreenObjectName::kCapacity];
        // Names count from one: mixer 0 gives "AMM 1 Global Bypass Driver".
        std::snprintf(text, sizeof(text), format, int(mixer) + 1);
        return new cQtBooleanSwitchDriver(this, named ? ApplyPrefix(GetPosition(), text).Text() : nullptr, kReadDivider,
                                          true);
    };
    mBestMicOn = make("AMM %d NOM Best Mic On Driver");
    mGlobalBypass = make("AMM %d Global Bypass Driver");
}

cAMMControls::~cAMMControls()
{
    DestroyDrivers();
}

bool cAMMControls::Link()
{
    if (mMixer >= kNumberOfMixers || mDestroyed)
    {
        DEBUG_ERR_TRACE("AMM controls of mixer %d not linked", mMixer);
        return false;
    }
    // Parameters are the base plus the mixer index, so mixer 2 uses BEST_MIC_ON + 2; the manager's
    // numbering must stay consecutive.
    mBestMicOn->Link(tManager::kName, UWORD(tManager::BEST_MIC_ON + mMixer), 0, 1, true);
    mGlobalBypass->Link(tManager::kName, UWORD(tManager::BYPASS + mMixer), 0, 1, true);
    return true;
}

void cAMMControls::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    mDestroyed = true;
    mBestMicOn->DestroyDriver();
    mGlobalBypass->DestroyDriver();
}
