#include "Common/TouchScreen/FXUnits/FXFaderStyles.h"

#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/FaderWidget.h"

#include <QPainter>

void cFXFaderStyles::SetFaderStyle(cFaderWidget* fader, eFXFaderStyle style)
{
    if (fader == nullptr || (style != FX_FADER_STYLE_0 && style != FX_FADER_STYLE_1))
    {
        DEBUG_ERR_TRACE("No FX fader skin %d for %s", int(style), fader != nullptr ? "this fader" : "no fader");
        return;
    }
    if (auto* const styles = dynamic_cast<cFXFaderStyles*>(fader->GetFaderImageData()))
    {
        styles->mStyle = style;
    }
    else
    {
        fader->SetFaderImageData(new cFXFaderStyles(style));
    }
    fader->RequestUpdate();
}

void cFXFaderStyles::CreateFader()
{
    if (mFader == nullptr)
    {
        return;
    }
    const QImage knob = cFXImages::Current().GetPitchDoublerFaderKnob();
    const QSize size(qMax(1, mFader->width()), qMax(1, int(mFader->GetKnobHeight())));
    mKnobPixmap = knob.isNull() ? QPixmap() : QPixmap::fromImage(knob.scaled(size, Qt::IgnoreAspectRatio));
}

void cFXFaderStyles::CreateBackground()
{
    if (mFader == nullptr)
    {
        return;
    }
    const QImage track = cFXImages::Current().GetPitchDoublerFaderTrack();
    const QSize size(qMax(1, mFader->width()), qMax(1, mFader->height()));
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (!track.isNull())
    {
        painter.drawImage(QRect(QPoint(0, 0), size), track);
    }
    if (mFader->IsDisplayedAsConnected())
    {
        painter.fillRect(QRect(QPoint(0, 0), size), QColor(255, 165, 0, 120));
    }
    painter.end();
    mTrackPixmap = pixmap;
}
