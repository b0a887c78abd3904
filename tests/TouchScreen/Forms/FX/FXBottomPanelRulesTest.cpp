// What the FX rack's bottom strip shows for each kind of source and target, as a table, and the
// texts of the direct-output settings.
#include "TouchScreen/Forms/FX/FXBottomPanelRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Feeds hand-filled patch records to the static functions of the rules class and compares what
// comes back, so no widget, form or engine takes part. Decide turns one patch into one layout
// holding both the send and the return side; each test fills only the fields its side depends on
// and leaves the rest at their defaults.
typedef cFXBottomPanelRules tRules;

// One row is five inputs followed by ten expected values, filled by position. Two neighbouring
// bools swapped in a row still compile, so keep the order of the fields and the rows in step.
struct sSendCase
{
    const char* mWhat;
    bool mAvailable;
    UBYTE mKind;
    bool mSecondAvailable;
    UBYTE mSecondKind;
    // decided, panels, insert form, about to show, PAFL and mute, meter, meter left, texts, fader, trim
    bool mDecided, mPanels, mInsert, mAboutToShow, mPAFLAndMute, mMeter;
    // Expected left edge of the send meter: 191 in the direct-output row, where the texts show
    // too, and 110 in the other rows.
    int mMeterLeft;
    bool mTexts, mFader, mTrim;
};

TEST(FXBottomPanelRulesTest, TheSendSideFollowsTheSourceKind)
{
    // The second input counts only while it is available: kind 6 there brings up the insert form,
    // whereas kind 5 marked unavailable beside an unassigned first input shows nothing.
    const std::vector<sSendCase> cases = {
        {"local input", true, 0, false, 17, true, true, false, false, false, false, 110, false, false, false},
        {"I/O port 2 input", true, 2, false, 17, true, true, false, false, false, false, 110, false, false, false},
        {"FX unit output", true, 25, false, 17, true, true, false, false, false, true, 110, false, false, false},
        {"input direct output", true, 4, false, 17, true, true, false, false, false, true, 191, true, true, true},
        {"mono group", true, 9, false, 17, true, true, false, false, true, true, 110, false, true, false},
        {"stereo matrix", true, 15, false, 17, true, true, false, false, true, true, 110, false, true, false},
        {"FX send", true, 26, false, 17, true, true, false, false, true, true, 110, false, true, false},
        {"insert A of an input", true, 5, false, 17, true, false, true, true, false, false, 110, false, false, false},
        {"insert of the main", true, 22, false, 17, true, false, true, true, false, false, 110, false, false, false},
        {"nothing on either input", true, 17, false, 17, true, false, false, false, false, false, 110, false, false,
         false},
        {"no source, a dual-mono insert on the second input", false, 0, true, 6, true, false, true, true, false,
         false, 110, false, false, false},
        {"unassigned, an unavailable insert on the second input", true, 17, false, 5, true, false, false, false,
         false, false, 110, false, false, false},
        {"no source, a mix output on the second input", false, 9, true, 9, true, false, false, false, false, false,
         110, false, false, false},
        {"an Ulvrin input keeps what was shown", true, 3, false, 17, false, false, false, false, false, false, 110,
         false, false, false},
        {"a PAFL source keeps what was shown", true, 16, false, 17, false, false, false, false, false, false, 110,
         false, false, false},
    };
    for (const sSendCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        tRules::sPatch patch;
        patch.mSourceAvailable = c.mAvailable;
        patch.mSourceKind = c.mKind;
        patch.mSecondSourceAvailable = c.mSecondAvailable;
        patch.mSecondSourceKind = c.mSecondKind;
        const tRules::sLayout layout = tRules::Decide(patch);
        // An undecided layout is not the same as an empty one: both have panels and insert form
        // false, and only this flag tells the caller to leave the strip as it was.
        EXPECT_EQ(layout.mPanelsDecided, c.mDecided);
        EXPECT_EQ(layout.mShowPanels, c.mPanels);
        EXPECT_EQ(layout.mShowInsertForm, c.mInsert);
        EXPECT_EQ(layout.mInsertFormAboutToShow, c.mAboutToShow);
        // Rows without panels carry filler such as 110 in the remaining columns, which is not
        // compared.
        if (c.mPanels)
        {
            EXPECT_EQ(layout.mShowSendPAFLAndMute, c.mPAFLAndMute);
            EXPECT_EQ(layout.mShowSendMeter, c.mMeter);
            EXPECT_EQ(layout.mSendMeterLeft, c.mMeterLeft);
            EXPECT_EQ(layout.mShowDirectOutTexts, c.mTexts);
            EXPECT_EQ(layout.mShowSendFader, c.mFader);
            EXPECT_EQ(layout.mTrimLabel, c.mTrim);
        }
    }
}

TEST(FXBottomPanelRulesTest, TheReturnSideAndCurrentMixFollowTheTargetKind)
{
    // Runs through kinds 0 to 31 so that a kind missing from the lists below is checked to show
    // nothing.
    for (int kind = 0; kind < 32; ++kind)
    {
        SCOPED_TRACE(kind);
        tRules::sPatch patch;
        patch.mHasTarget = true;
        patch.mTargetKind = UBYTE(kind);
        const bool controls = kind == 5 || kind == 9 || kind == 20 || kind == 21 || kind == 23 || kind == 24 ||
                              kind == 26 || kind == 27 || kind == 28;
        EXPECT_EQ(tRules::Decide(patch).mShowReturnControls, controls);
        // A subset of the kinds above: kind 5 has both return controls and current mix, kind 23
        // has the controls alone.
        const bool currentMix = kind == 5 || kind == 9 || kind == 20 || kind == 21;
        EXPECT_EQ(tRules::ShowsCurrentMix(true, true, UBYTE(kind)), currentMix);
        EXPECT_FALSE(tRules::ShowsCurrentMix(false, true, UBYTE(kind)));
    }
    // Kind 5 would show the controls, so this patch fails the check unless mHasTarget, left at its
    // default, overrides the kind.
    tRules::sPatch none;
    none.mTargetKind = 5;
    EXPECT_FALSE(tRules::Decide(none).mShowReturnControls) << "no target";
    EXPECT_FALSE(tRules::ShowsCurrentMix(true, false, 5));
}

TEST(FXBottomPanelRulesTest, AShortReturnNeverShowsMultiple)
{
    tRules::sPatch patch;
    patch.mMultipleTargets = true;
    EXPECT_EQ(tRules::Decide(patch).mReturnSuffix, " (Multiple)");
    // Both flags are set here, which proves that the short form wins over the suffix.
    patch.mReturnShort = true;
    EXPECT_EQ(tRules::Decide(patch).mReturnSuffix, "");
    patch.mReturnShort = false;
    patch.mMultipleTargets = false;
    EXPECT_EQ(tRules::Decide(patch).mReturnSuffix, "");
}

TEST(FXBottomPanelRulesTest, DirectOutputTexts)
{
    const char* const names[] = {"Post Preamp", "Post LPF", "Post Gate",      "Post Ins A Ret",
                                 "Post PEQ",    "Post Comp", "Post Ins B Ret", "Post Delay"};
    // The value indexes the names directly, so 4 gives "Source: Post PEQ".
    for (UBYTE value = 0; value < 8; ++value)
        EXPECT_EQ(tRules::DirectOutSourceText(value), QString("Source: ") + names[value]);
    // 8 is the first value past the eight names; from there on the prefix stands alone.
    EXPECT_EQ(tRules::DirectOutSourceText(8), "Source: ");
    EXPECT_EQ(tRules::DirectOutSourceText(9), "Source: ");
    EXPECT_EQ(tRules::DirectOutSourceText(255), "Source: ");
    EXPECT_EQ(tRules::DirectOutFollowFaderText(1), "Follow Fader: ON");
    EXPECT_EQ(tRules::DirectOutFollowFaderText(0), "Follow Fader: OFF");
    // 7 rather than 1, since any nonzero value has to read as ON.
    EXPECT_EQ(tRules::DirectOutFollowMuteText(7), "Follow Mute: ON");
    EXPECT_EQ(tRules::DirectOutFollowMuteText(0), "Follow Mute: OFF");
}
} // namespace
