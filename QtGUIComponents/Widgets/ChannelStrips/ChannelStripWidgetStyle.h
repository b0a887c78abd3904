#pragma once

// The look of a channel strip widget: every size, font and switch it is drawn with, copied by
// value into every strip widget and drag image. The scaled sizes are cut from the screen's drawing
// scale when the record is made, so a record made before the scale is set keeps the unscaled
// sizes. The fonts are the project font manager's channel-strip styles; a record made before the
// fonts exist has empty font styles. GUI thread.
#include "QtGUIComponents/FontManager.h"

#include <QMargins>
#include <QString>

struct sChannelStripWidgetStyle
{
    // The project font manager's styles of the defaults: white Arial 13, 8 and 7 points.
    static constexpr int kInfoFontStyle = 30;
    static constexpr int kTypeFontStyle = 23;
    static constexpr int kNarrowTypeFontStyle = 22;

    sChannelStripWidgetStyle();

    bool mDrawFrame = false;
    bool mFixedSize = true;
    bool mShowTypeText = true;
    bool mTypeOnOwnLine = false;
    bool mShowUnassigned = false;
    // Qt::Orientation: 2 (vertical) turns the name text and swaps the name area's sides.
    int mOrientation = 1;
    int mMinimumWidth;
    int mHeight;
    int mTypeTextWidth;
    int mTypeAreaHeight;
    int mNameWidth;
    int mNameHeight;
    int mCornerRadius;
    QMargins mPanelMargins = QMargins(1, 2, 1, 4);
    sFontStyle mInfoFont;
    sFontStyle mTypeFont;
    sFontStyle mNarrowTypeFont;
    sFontStyle mNameFont;
    QString mPanelStyle = QStringLiteral("FAKE_QML_STYLE");
    QString mNamePanelStyle = QStringLiteral("FAKE_QML_STYLE");
};
