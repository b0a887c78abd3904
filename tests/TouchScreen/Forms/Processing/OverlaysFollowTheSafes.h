#pragma once

// A page back end that makes its overlays only once one may show, driven by the safe switch: not
// possible with nothing pending, no listening and no safes; possible while the safes show; each
// change told once by the signal, a repeated value not at all. GUI thread.
#include "Common/TouchScreen/UIManagers/SafeSwitchManager.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>

template <class tBackend, class tSignal>
void ExpectOverlaysFollowTheSafes(tBackend& backend, tSignal changed, cSafeSwitchManager& safes,
                                  const std::function<void()>& settle)
{
    EXPECT_FALSE(backend.AreOverlaysPossible()) << "nothing pending, no listening, no safes";
    QSignalSpy possible(&backend, changed);
    const struct
    {
        bool mSafes;
        int mSignals;
    } steps[] = {{true, 1}, {true, 0}, {false, 1}, {false, 0}};
    for (const auto& step : steps)
    {
        possible.clear();
        safes.GetDriver()->setValue(step.mSafes);
        settle();
        EXPECT_EQ(backend.AreOverlaysPossible(), step.mSafes) << step.mSafes;
        EXPECT_EQ(possible.count(), step.mSignals) << step.mSafes;
    }
}
