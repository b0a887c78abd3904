#pragma once

// What the FX rack's bottom strip shows for the selected unit, from its patching: the four panels
// (send, PEQ, return, current mix) laid out for the kind of channel feeding the unit, or the unit's
// insert control form when it is inserted, which return controls apply, the return's suffix, and the
// texts of an input's direct-output settings. Plain functions of their arguments; any thread.
#include "JVNet/Core/Types.h"

#include <QString>

class cFXBottomPanelRules
{
public:
    static constexpr int kMeterLeft = 110;
    static constexpr int kDirectOutMeterLeft = 191;

    // The unit's patching as the reset reads it.
    struct sPatch
    {
        bool mSourceAvailable = false;
        UBYTE mSourceKind = 17;
        // The send point of the second input, looked at when the first has no source.
        bool mSecondSourceAvailable = false;
        UBYTE mSecondSourceKind = 17;
        bool mHasTarget = false;
        UBYTE mTargetKind = 0;
        bool mReturnShort = false;
        bool mMultipleTargets = false;
    };

    struct sLayout
    {
        // False for a source kind the strip has no layout for: panels and insert form keep what they showed.
        bool mPanelsDecided = false;
        bool mShowPanels = false;
        bool mShowInsertForm = false;
        // The insert form is told it is about to be shown (the first input is the insert).
        bool mInsertFormAboutToShow = false;
        // Send panel, while the panels show.
        bool mShowSendPAFLAndMute = false;
        bool mShowSendMeter = false;
        int mSendMeterLeft = kMeterLeft;
        bool mShowDirectOutTexts = false;
        bool mShowSendFader = false;
        // The fader's label is "Trim" for a direct output, one space otherwise.
        bool mTrimLabel = false;
        bool mShowReturnControls = false;
        QString mReturnSuffix;
    };

    static sLayout Decide(const sPatch& patch);
    // The current-mix components show for a relevant current mix and a return into an input or FX
    // return channel or a group.
    static bool ShowsCurrentMix(bool currentMixRelevant, bool hasTarget, UBYTE targetKind);
    static bool IsInsertSendKind(UBYTE kind);

    // "Source: %1" with the pick-off point's name, empty for a value past the last point.
    static QString DirectOutSourceText(UBYTE value);
    static QString DirectOutFollowFaderText(UBYTE on);
    static QString DirectOutFollowMuteText(UBYTE on);
};
