/*
 * Looks up the band's type in a fixed table and applies that row's flags to the three value
 * widgets through the base, then queues the highlight's enabled state. Init must have handed over
 * the widgets first; until then SetState returns without effect.
 */
#include "QtGUIComponents/Widgets/EQUserControlVisibilityManager.h"

#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"

namespace
{
// Which widgets each band type shows: frequency, width, gain (with the highlight enabled).
struct sBandVisibility
{
    bool mFrequency;
    bool mWidth;
    bool mGain;
};

// One row per band type, in numeric order; raising kHighestBandType without adding a row would
// leave a zeroed row that hides all three widgets.
constexpr sBandVisibility kBandVisibility[cEQUserControlVisibilityManager::kHighestBandType + 1] = {
    {true, true, true},   // 0
    {true, false, true},  // 1
    {true, false, true},  // 2
    {true, false, false}, // 3
    {true, false, false}, // 4
    {true, true, true},   // 5
};
} // namespace

cEQUserControlVisibilityManager::cEQUserControlVisibilityManager(cExternalControllerManagerBase* manager,
                                                                 QObject* parent)
    : cUserControlVisibilityManagerInterface(manager, parent)
{
}

void cEQUserControlVisibilityManager::Init(cValueWidget* frequency, cValueWidget* width, cValueWidget* gain,
                                           cCPRHighlightWidget* highlight)
{
    mFrequency = frequency;
    mWidth = width;
    mGain = gain;
    mHighlight = highlight;
    mInitialised = true;
}

void cEQUserControlVisibilityManager::SetState(UBYTE bandType)
{
    if (!mInitialised || bandType > kHighestBandType)
    {
        return;
    }
    const sBandVisibility& visibility = kBandVisibility[bandType];
    SetControlVisibilty(mFrequency, visibility.mFrequency);
    SetControlVisibilty(mWidth, visibility.mWidth);
    SetControlVisibilty(mGain, visibility.mGain);
    if (mHighlight != nullptr)
    {
        // Queued even on the widget's own thread, so the highlight changes only after SetState
        // returns.
        QMetaObject::invokeMethod(mHighlight, "setEnabled", Qt::QueuedConnection, Q_ARG(bool, visibility.mGain));
    }
}
