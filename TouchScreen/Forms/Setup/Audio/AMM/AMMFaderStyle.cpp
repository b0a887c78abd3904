/*
 * Dresses a fader in the AMM pictures: the constructor fetches the shared pixmaps, hands itself to
 * the fader and sizes the fader to the groove. CreateBackground then picks the plain or the lit
 * groove from the fader's connected state.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMFaderStyle.h"

#include "QtGUIComponents/Widgets/FaderWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SharedPixmaps.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMImages.h"

#include <algorithm>

cAMMFaderStyle::cAMMFaderStyle(cFaderWidget* fader)
{
    // Every strip of both screens shows the catalogue's pictures: one pixmap of each for all.
    cAMMImages* const images = cAMMImages::ForHolder();
    mKnobPixmap = nSharedPixmaps::FromImage(images->GetPicture(cAMMImages::FADER_KNOB));
    mGroove = nSharedPixmaps::FromImage(images->GetPicture(cAMMImages::FADER));
    mSelectedGroove = nSharedPixmaps::FromImage(images->GetPicture(cAMMImages::FADER_SELECTED));
    mTrackPixmap = mGroove;
    mFader = fader;
    if (fader == nullptr)
    {
        return;
    }
    // The fader owns the skin from here on.
    fader->SetFaderImageData(this);
    fader->SetShowFaderWhenDisabled(true);
    const int knob = int(cScreenScaling::GetScalingFactor() * mKnobPixmap.height());
    // The height is passed as a UBYTE, so it is held to 1 to 255; 300 would otherwise wrap to 44.
    fader->SetFaderKnobHeight(UBYTE(std::min(255, std::max(1, knob))));
    fader->setFixedSize(mGroove.size());
    fader->RequestUpdate();
}

void cAMMFaderStyle::SetFaderStyle(cFaderWidget* fader)
{
    if (fader != nullptr && dynamic_cast<cAMMFaderStyle*>(fader->GetFaderImageData()) == nullptr)
    {
        // Not kept here because the constructor gives the object to the fader.
        new cAMMFaderStyle(fader);
    }
}

void cAMMFaderStyle::CreateBackground()
{
    mTrackPixmap = mFader != nullptr && mFader->IsDisplayedAsConnected() ? mSelectedGroove : mGroove;
}
