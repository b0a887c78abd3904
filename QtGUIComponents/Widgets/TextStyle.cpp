/*
 * Holds a font and a colour for QML bindings, and signals a change only when the new value
 * differs.
 */
#include "QtGUIComponents/Widgets/TextStyle.h"
#include "QtGUIComponents/HeaderConstants.h"

namespace
{
QFont QmlDefaultFont()
{
    QFont font;
    font.setFamily(DEFAULT_FONT_FAMILY);
    font.setWeight(50);
    font.setPixelSize(14);
    return font;
}
} // namespace

// A style without a font gives the application's default font; one without a colour gives an
// invalid QColor, not black.
cTextStyle::cTextStyle(sFontStyle style, QObject* parent)
    : QObject(parent), mFont(style.mFont != nullptr ? style.mFont->mFont : QFont()),
      mColour(style.mColour != nullptr ? *style.mColour : QColor())
{
}

cTextStyle::cTextStyle(QObject* parent) : QObject(parent), mFont(QmlDefaultFont()), mColour(0, 0, 0)
{
}

cTextStyle::cTextStyle(const QFont& font, const QColor& colour, QObject* parent)
    : QObject(parent), mFont(font), mColour(colour)
{
}

void cTextStyle::setFont(QFont font)
{
    // Stopping at an equal value keeps bindings that write back to each other from signalling
    // endlessly.
    if (font == mFont)
    {
        return;
    }
    mFont = font;
    emit fontChanged(mFont);
}

void cTextStyle::setColour(QColor colour)
{
    if (colour == mColour)
    {
        return;
    }
    mColour = colour;
    emit colourChanged(mColour);
}
