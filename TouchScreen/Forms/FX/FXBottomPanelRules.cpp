/*
 * Turns the patching of one FX unit into a description of what the bottom strip should show,
 * without touching a widget. Decide sorts the first input's source into an ordinary channel, an
 * insert send or no source, and fills a fresh sLayout for that case. The return side is then
 * worked out from the target alone, whichever case was taken. The remaining functions give the
 * current-mix rule and the direct-output texts, and nothing here keeps state between calls.
 */
#include "TouchScreen/Forms/FX/FXBottomPanelRules.h"

#include "QtGUIComponents/UICommonTr.h"

#include <QCoreApplication>

namespace
{
// The direct output's pick-off points, in the engine's order.
const char* const kSourcePointNames[] = {"Post Preamp", "Post LPF", "Post Gate",      "Post Ins A Ret",
                                         "Post PEQ",    "Post Comp", "Post Ins B Ret", "Post Delay"};

// Kind 22 is left out although its neighbours 20, 21, 23 and 24 are in. The kinds ShowsCurrentMix
// accepts are all in this list too.
bool IsReturnControlTarget(UBYTE kind)
{
    switch (kind)
    {
    case 5:
    case 9:
    case 20:
    case 21:
    case 23:
    case 24:
    case 26:
    case 27:
    case 28:
        return true;
    default:
        return false;
    }
}

// Tests for non-zero, so a value of 2 also reads as ON.
QString OnOff(UBYTE on)
{
    return on != 0 ? cUICommonTr::tr("ON", "Button label") : cUICommonTr::tr("OFF", "Button label");
}
} // namespace

bool cFXBottomPanelRules::IsInsertSendKind(UBYTE kind)
{
    return kind == 5 || kind == 6 || (kind >= 18 && kind <= 24);
}

cFXBottomPanelRules::sLayout cFXBottomPanelRules::Decide(const sPatch& patch)
{
    sLayout layout;
    const UBYTE k = patch.mSourceKind;
    // Kind 17 counts as no source even when the source is marked available, and goes to the last
    // branch.
    if (patch.mSourceAvailable && k != 17 && !IsInsertSendKind(k))
    {
        switch (k)
        {
        case 0:
        case 1:
        case 2:
            layout.mPanelsDecided = true;
            break;
        case 25:
            layout.mPanelsDecided = true;
            layout.mShowSendMeter = true;
            break;
        case 4:
            layout.mPanelsDecided = true;
            layout.mShowSendMeter = true;
            layout.mSendMeterLeft = kDirectOutMeterLeft;
            layout.mShowDirectOutTexts = true;
            layout.mTrimLabel = true;
            layout.mShowSendFader = true;
            break;
        case 26:
            layout.mPanelsDecided = true;
            layout.mShowSendPAFLAndMute = true;
            layout.mShowSendMeter = true;
            layout.mShowSendFader = true;
            break;
        default:
            // Kinds with no layout, such as 3 or 7, fall through with mPanelsDecided still false,
            // so the caller can tell "leave as is" from "hide".
            if (k >= 9 && k <= 15)
            {
                layout.mPanelsDecided = true;
                layout.mShowSendPAFLAndMute = true;
                layout.mShowSendMeter = true;
                layout.mShowSendFader = true;
            }
            break;
        }
        layout.mShowPanels = layout.mPanelsDecided;
    }
    else if (patch.mSourceAvailable && IsInsertSendKind(k))
    {
        layout.mPanelsDecided = true;
        layout.mShowInsertForm = true;
        layout.mInsertFormAboutToShow = true;
    }
    else
    {
        // No source on the first input: a dual-mono insert may hold the second.
        layout.mPanelsDecided = true;
        layout.mShowInsertForm = patch.mSecondSourceAvailable && IsInsertSendKind(patch.mSecondSourceKind);
        // Told it is shown as when the first input holds the insert, so that it relinks its meters.
        layout.mInsertFormAboutToShow = layout.mShowInsertForm;
    }
    if (!patch.mReturnShort && patch.mMultipleTargets)
        layout.mReturnSuffix = QStringLiteral(" (Multiple)");
    // Kept apart from the source branches: a unit without a source but with a target of kind 9
    // still gets its return controls.
    layout.mShowReturnControls = patch.mHasTarget && IsReturnControlTarget(patch.mTargetKind);
    return layout;
}

bool cFXBottomPanelRules::ShowsCurrentMix(bool currentMixRelevant, bool hasTarget, UBYTE targetKind)
{
    return currentMixRelevant && hasTarget &&
           (targetKind == 5 || targetKind == 9 || targetKind == 20 || targetKind == 21);
}

QString cFXBottomPanelRules::DirectOutSourceText(UBYTE value)
{
    // Eight names make 0 to 7 valid: 2 gives "Source: Post Gate", while 8 gives "Source: " with
    // nothing after it.
    const QString name = value < sizeof(kSourcePointNames) / sizeof(kSourcePointNames[0])
                             ? QString::fromLatin1(kSourcePointNames[value])
                             : QString();
    // Qt looks translations up by context, text and disambiguation together, so changing any of
    // the three strings loses the existing translation.
    return QCoreApplication::translate("cFXForm", "Source: %1", "%1:Direct out source").arg(name);
}

QString cFXBottomPanelRules::DirectOutFollowFaderText(UBYTE on)
{
    return QCoreApplication::translate("cFXForm", "Follow Fader: %1", "%1:'OFF'/'ON'").arg(OnOff(on));
}

QString cFXBottomPanelRules::DirectOutFollowMuteText(UBYTE on)
{
    return QCoreApplication::translate("cFXForm", "Follow Mute: %1", "%1:'OFF'/'ON'").arg(OnOff(on));
}
