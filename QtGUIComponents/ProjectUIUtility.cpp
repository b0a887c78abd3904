#include "QtGUIComponents/ProjectUIUtility.h"

#include "QtGUIComponents/Widgets/SwitchImages.h"

#include <QPainter>

void cProjectUIUtility::SetDownPixmapsFromUpPixmaps(cSwitchImages* images, float factor)
{
    if (images == nullptr)
    {
        return;
    }
    for (int state = 0; state < images->GetNumberOfStates(); ++state)
    {
        const QImage up = images->GetUpPixmap(UBYTE(state));
        if (up.isNull())
        {
            continue;
        }
        QImage down(up.size(), QImage::Format_ARGB32_Premultiplied);
        down.fill(Qt::transparent);
        const QSize shrunk(qRound(up.width() * factor), qRound(up.height() * factor));
        QPainter painter(&down);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRect(QPoint((up.width() - shrunk.width()) / 2, (up.height() - shrunk.height()) / 2), shrunk),
                          up);
        painter.end();
        images->SetPixmap(UBYTE(state), cSwitchImages::DOWN, down);
    }
}

void cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(cSwitchImages* images)
{
    if (images == nullptr)
    {
        return;
    }
    for (int state = 0; state < images->GetNumberOfStates(); ++state)
    {
        const QImage up = images->GetUpPixmap(UBYTE(state));
        if (up.isNull())
        {
            continue;
        }
        QImage disabled = up.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < disabled.height(); ++y)
        {
            QRgb* const line = reinterpret_cast<QRgb*>(disabled.scanLine(y));
            for (int x = 0; x < disabled.width(); ++x)
            {
                const int grey = qGray(line[x]) / 2;
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
            }
        }
        images->SetPixmap(UBYTE(state), cSwitchImages::DISABLED, disabled);
    }
}
