/*
 * Gives the list box four list styles from the touch-screen font manager, or leaves its own when
 * there is none. A press is announced before the base class handles it, so directly connected
 * listeners run ahead of the list box's reaction.
 */
#include "TouchScreen/Core/QRMListboxWidget.h"

#include "TouchScreen/Core/TouchScreenFontManager.h"

#include "JVNet/Core/Trace.h"

cQRMListboxWidget::cQRMListboxWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cListboxWidget(flags, parent)
{
    const cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance();
    if (fonts == nullptr)
    {
        DEBUG_ERR_TRACE("cQRMListboxWidget made before the touch-screen fonts; keeping the list box styles");
        return;
    }
    SetFontStyles(fonts->mListSelectedStyle, fonts->mListNormalStyle, fonts->mListTouchedStyle,
                  fonts->mListInactiveStyle);
}

void cQRMListboxWidget::mousePressEvent(QMouseEvent* event)
{
    emit MousePressed();
    cListboxWidget::mousePressEvent(event);
}
