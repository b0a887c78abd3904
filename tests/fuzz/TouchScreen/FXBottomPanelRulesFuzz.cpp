// What the FX rack's bottom strip makes of a unit's patching and of the engine's direct-output
// values, as they arrive from the engine's patch reports and its "Global Direct Outputs".
//
// Input: byte 0 flags (bit 0 source available, 1 second source available, 2 has a target, 3 short
// return, 4 several targets), bytes 1 to 3 the source, second source and target kinds, bytes 4 to 6
// the direct output's source, follow-fader and follow-mute values; missing bytes read 0.
//
// No input may crash, and: the four panels and the insert control form never show together; a
// layout not decided shows neither and only for a source kind the strip has no layout for; the
// insert form is told it is shown whenever it shows; " (Multiple)" is the only suffix and never on
// a short return; the direct-output texts keep their titles.
#include "JVNet/Core/EventLoggerInterface.h"
#include "TouchScreen/Forms/FX/FXBottomPanelRules.h"
#include "tests/Support/SilentEventLogger.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    std::fprintf(stderr, "FXBottomPanelRulesFuzz: %s\n", what);
    std::abort();
}

UBYTE At(const uint8_t* data, size_t size, size_t index)
{
    return index < size ? UBYTE(data[index]) : UBYTE(0);
}

bool HasLayout(UBYTE kind)
{
    return kind <= 2 || kind == 4 || (kind >= 9 && kind <= 15) || kind == 17 || kind == 25 || kind == 26 ||
           cFXBottomPanelRules::IsInsertSendKind(kind);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const UBYTE flags = At(data, size, 0);
    cFXBottomPanelRules::sPatch patch;
    patch.mSourceAvailable = (flags & 1) != 0;
    patch.mSecondSourceAvailable = (flags & 2) != 0;
    patch.mHasTarget = (flags & 4) != 0;
    patch.mReturnShort = (flags & 8) != 0;
    patch.mMultipleTargets = (flags & 16) != 0;
    patch.mSourceKind = At(data, size, 1);
    patch.mSecondSourceKind = At(data, size, 2);
    patch.mTargetKind = At(data, size, 3);
    const cFXBottomPanelRules::sLayout layout = cFXBottomPanelRules::Decide(patch);
    if (layout.mShowPanels && layout.mShowInsertForm)
    {
        Fail("panels and insert form shown together");
    }
    if (!layout.mPanelsDecided && (layout.mShowPanels || layout.mShowInsertForm || HasLayout(patch.mSourceKind) ||
                                   !patch.mSourceAvailable))
    {
        Fail("an undecided layout for a source the strip has a layout for");
    }
    if (layout.mShowInsertForm && !layout.mInsertFormAboutToShow)
    {
        Fail("insert form shown without being told");
    }
    if (!layout.mReturnSuffix.isEmpty() &&
        (layout.mReturnSuffix != QStringLiteral(" (Multiple)") || patch.mReturnShort))
    {
        Fail("a return suffix other than \" (Multiple)\" on a long return");
    }
    (void)cFXBottomPanelRules::ShowsCurrentMix((flags & 32) != 0, patch.mHasTarget, patch.mTargetKind);
    if (!cFXBottomPanelRules::DirectOutSourceText(At(data, size, 4)).startsWith(QStringLiteral("Source: ")) ||
        !cFXBottomPanelRules::DirectOutFollowFaderText(At(data, size, 5)).startsWith(QStringLiteral("Follow Fader: ")) ||
        !cFXBottomPanelRules::DirectOutFollowMuteText(At(data, size, 6)).startsWith(QStringLiteral("Follow Mute: ")))
    {
        Fail("a direct-output text without its title");
    }
    return 0;
}
