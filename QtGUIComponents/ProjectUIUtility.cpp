/*
 * Derives the pressed and disabled looks of a switch from its up images by painting each onto a
 * fresh transparent image of the same size. The two set-wide methods walk the states of an image
 * set and store one derived image for each. The up images must therefore be in the set beforehand,
 * and replacing one later calls for another run.
 */
#include "QtGUIComponents/ProjectUIUtility.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"

#include <QPainter>

#include <cmath>

namespace
{
// A null image gives a null result here, which is what the callers return for it.
QImage TransparentLike(const QImage& up)
{
    QImage image(up.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}
} // namespace

QImage cProjectUIUtility::CreateDownFromUp(QImage up, float factor)
{
    QImage down = TransparentLike(up);
    if (up.isNull())
    {
        return down;
    }
    const int width = up.width();
    const int height = up.height();
    // With factor 0.9 a 100 by 40 image would shrink to 90 by 36, so the face moves by 50 - 45 = 5
    // and 20 - 18 = 2.
    const int shrunkWidth = int(std::lround(width * double(factor)));
    const int shrunkHeight = int(std::lround(height * double(factor)));
    QPainter painter(&down);
    cDrawingUtility::SetHighQuality(painter);
    // Moved, not scaled: the press reads as the face sinking towards the bottom right.
    painter.drawImage(QPoint(width / 2 - shrunkWidth / 2, height / 2 - shrunkHeight / 2), up);
    return down;
}

QImage cProjectUIUtility::CreateDisabledFromUp(const QImage& up)
{
    QImage disabled = TransparentLike(up);
    if (up.isNull())
    {
        return disabled;
    }
    QImage veil = TransparentLike(up);
    {
        QPainter painter(&veil);
        painter.drawImage(QPoint(0, 0), up);
        // SourceIn scales the fill by the alpha already in the veil: opaque pixels get alpha 180,
        // transparent ones stay clear.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(veil.rect(), QColor(50, 50, 50, 180));
    }
    QPainter painter(&disabled);
    painter.drawImage(QPoint(0, 0), up);
    painter.drawImage(QPoint(0, 0), veil);
    return disabled;
}

void cProjectUIUtility::SetDownPixmapsFromUpPixmaps(cSwitchImages* images, float factor)
{
    if (images == nullptr)
    {
        return;
    }
    for (int state = 0; state < images->GetNumberOfStates(); ++state)
    {
        images->SetPixmap(UBYTE(state), cSwitchImages::DOWN, CreateDownFromUp(images->GetUpPixmap(UBYTE(state)), factor));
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
        images->SetPixmap(UBYTE(state), cSwitchImages::DISABLED, CreateDisabledFromUp(images->GetUpPixmap(UBYTE(state))));
    }
}
