/*
 * Paints the default knob and track, each into a transparent pixmap that is then stored for the
 * fader's paint to draw. Both methods return early while mFader is null, and both read the fader's
 * present size, so they have to run again after a resize or a change of knob height.
 */
#include "QtGUIComponents/Widgets/FaderImageData.h"

#include "QtGUIComponents/Widgets/FaderWidget.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

void cFaderImageData::CreateFader()
{
    if (mFader == nullptr)
    {
        return;
    }
    // A pixmap with a side of 0 is null and cannot be painted on, hence at least 1.
    const int w = qMax(1, mFader->width());
    const int h = qMax(1, int(mFader->GetKnobHeight()));
    QPixmap knob(w, h);
    knob.fill(Qt::transparent);
    QPainter painter(&knob);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.addRoundedRect(QRectF(1, 1, w - 2, h - 2), 5, 5);
    QLinearGradient gradient(w / 2, 2, w / 2, h - 2);
    gradient.setColorAt(0.0, QColor(55, 56, 57));
    gradient.setColorAt(0.2, Qt::black);
    gradient.setColorAt(0.8, Qt::black);
    gradient.setColorAt(1.0, QColor(55, 56, 57));
    painter.fillPath(body, gradient);
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(QPointF(0, h / 2), QPointF(w, h / 2));
    painter.setPen(QPen(QColor(102, 102, 102), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(body);
    painter.end();
    mKnobPixmap = knob;
}

void cFaderImageData::CreateBackground()
{
    if (mFader == nullptr)
    {
        return;
    }
    const int w = qMax(1, mFader->width());
    const int h = qMax(1, mFader->height());
    QPixmap track(w, h);
    track.fill(Qt::transparent);
    QPainter painter(&track);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The halving is done in integers: a width of 41 puts the track at x = 17 to 23.
    path.addRoundedRect(QRectF(w / 2 - 3, 0.5, 6, h - 1), 3, 3);
    painter.fillPath(path, Qt::black);
    if (mFader->IsDisplayedAsConnected())
    {
        painter.fillPath(path, QColor(255, 165, 0, 170));
    }
    painter.end();
    mTrackPixmap = track;
}
