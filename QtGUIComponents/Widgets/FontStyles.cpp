/*
 * Builds the named QML text styles from one table, in which each row ties a style's member pointer
 * to its weight, pixel size and colour. The constructor turns the rows into style objects; the
 * singleton provider later hands the global instance to the QML engine. That global is only read
 * here, so it must be set before QML first asks for the fonts.
 */
#include "QtGUIComponents/Widgets/FontStyles.h"

#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include "JVNet/Core/Trace.h"

#include <QQmlEngine>

namespace
{
struct sNamedStyle
{
    cTextStyle* cFontStyles::*mMember;
    // Passed unchanged to QFont::setWeight.
    int mWeight;
    int mPixelSize;
    int mRed;
    int mGreen;
    int mBlue;
};

// In the order QML sees them.
constexpr sNamedStyle kNamedStyles[] = {
    {&cFontStyles::title, 63, 20, 179, 179, 179},
    {&cFontStyles::subtitle, 50, 20, 120, 120, 120},
    {&cFontStyles::body, 50, 20, 255, 255, 255},
    {&cFontStyles::label, 50, 20, 255, 255, 255},
    {&cFontStyles::valueWidgetLabel, 50, 17, 255, 255, 255},
    {&cFontStyles::value, 50, 24, 255, 255, 255},
    {&cFontStyles::tabActive, 87, 22, 0, 0, 0},
    {&cFontStyles::tabInactive, 75, 22, 153, 153, 153},
    {&cFontStyles::momentaryButtonOff, 75, 20, 255, 255, 255},
    {&cFontStyles::momentaryButtonOn, 75, 20, 255, 255, 255},
    {&cFontStyles::momentaryButtonDisabled, 75, 20, 0, 0, 0},
    {&cFontStyles::latchingButtonOff, 75, 20, 0, 0, 0},
    {&cFontStyles::latchingButtonOn, 75, 20, 255, 255, 255},
    {&cFontStyles::latchingButtonDisabled, 75, 20, 153, 153, 153},
    {&cFontStyles::highlightWidget, 63, 20, 0, 0, 0},
    {&cFontStyles::listItemNormal, 50, 20, 255, 255, 255},
    {&cFontStyles::listItemTouched, 50, 20, 0, 0, 0},
    {&cFontStyles::listItemSelected, 50, 20, 255, 255, 255},
    {&cFontStyles::keyboardKey, 63, 20, 255, 255, 255},
    {&cFontStyles::altKeyboardKey, 63, 16, 120, 120, 120},
};
// A new style needs a member, a row and a higher count here; without a row its pointer stays null.
static_assert(sizeof(kNamedStyles) / sizeof(kNamedStyles[0]) == 20, "twenty named styles");
} // namespace

cFontStyles::cFontStyles(QObject* parent) : QObject(parent)
{
    for (const sNamedStyle& entry : kNamedStyles)
    {
        QFont font;
        font.setFamily(defaultFontFamily());
        font.setWeight(entry.mWeight);
        font.setPixelSize(entry.mPixelSize);
        // Fills the member the row points to: the first row makes title, weight 63, 20 pixels
        // high, in grey 179. Passing this as parent ties the style's lifetime to this object.
        this->*entry.mMember = new cTextStyle(font, QColor(entry.mRed, entry.mGreen, entry.mBlue), this);
    }
}

cFontStyles* cFontStyles::Instance()
{
    if (gFontStyles == nullptr)
    {
        DEBUG_ERR_TRACE("gFontStyles is NULL");
    }
    return gFontStyles;
}

QObject* cFontStyles::FontsSingletonProvider(QQmlEngine*, QJSEngine*)
{
    // With no instance the trace is written and the engine receives null.
    cFontStyles* const styles = Instance();
    if (styles != nullptr)
    {
        // The engine would otherwise delete the styles with itself.
        QQmlEngine::setObjectOwnership(styles, QQmlEngine::CppOwnership);
    }
    return styles;
}
