/*
 * Stores the images of a switch in a table indexed by state and look, and paints one of them
 * scaled into a widget. Each access checks both indexes first, because the vector and array are
 * read without checks of their own. An empty slot is allowed and paints nothing.
 */
#include "QtGUIComponents/Widgets/SwitchImages.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include "JVNet/Core/Trace.h"

#include <QPainter>
#include <QWidget>

// The table has one row for each state, so a state below mNumberOfStates is a valid index. Three
// states give rows 0 to 2 with three looks each.
cSwitchImages::cSwitchImages(UBYTE numberOfStates) : mNumberOfStates(numberOfStates), mImages(numberOfStates)
{
}

void cSwitchImages::SetPixmap(UBYTE state, eDisplayState look, QImage image)
{
    if (state >= mNumberOfStates || look < UP || look > DISABLED)
    {
        DEBUG_ERR_TRACE("cSwitchImages::SetPixmap: state %d, look %d out of range for %d states", state, int(look),
                        mNumberOfStates);
        return;
    }
    QImage& slot = mImages[state][size_t(look)];
    if (!slot.isNull())
    {
        DEBUG_ERR_TRACE("cSwitchImages::SetPixmap() where a Pixmap already exists! Are you sure you meant to do this?");
    }
    slot = std::move(image);
}

void cSwitchImages::SetPixmapFromFile(UBYTE state, eDisplayState look, const char* path)
{
    // A file that cannot be read gives a null image, which is stored like any other.
    SetPixmap(state, look, QImage(QString::fromUtf8(path)));
}

QImage cSwitchImages::Image(UBYTE state, eDisplayState look) const
{
    if (state >= mNumberOfStates || look < UP || look > DISABLED)
    {
        // Out of range gives a null image without a trace, unlike the setter.
        return QImage();
    }
    return mImages[state][size_t(look)];
}

void cSwitchImages::Paint(QWidget* widget, UBYTE state, eDisplayState look, int top, int right, int bottom,
                          int left, bool rotate) const
{
    if (look < UP || look > DISABLED || widget == nullptr || state >= mNumberOfStates)
    {
        DEBUG_ERR_TRACE("cSwitchImages::Paint: mNumberOfStates: %d,  StateIndex: %d,  DisplayState: %d,  %s",
                        mNumberOfStates, state, int(look),
                        widget != nullptr ? qPrintable(widget->objectName()) : "NULL");
        return;
    }
    QPainter painter(widget);
    cDrawingUtility::SetHighQuality(painter);
    const QImage& image = mImages[state][size_t(look)];
    if (image.isNull())
    {
        return;
    }
    const int width = widget->width() - left - right;
    const int height = widget->height() - top - bottom;
    if (!rotate)
    {
        painter.drawImage(QRect(left, top, width, height), image);
        return;
    }
    // With no margins and a widget of 30 by 120, the origin moves to the top right, x runs down
    // and y runs left. The rectangle of 120 by 30 then covers the widget, with the image's top
    // along the right edge.
    painter.translate(widget->width(), 0);
    painter.rotate(90);
    painter.drawImage(QRect(top, left, height, width), image);
}
