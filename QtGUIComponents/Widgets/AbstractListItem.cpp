/*
 * Gives list rows their defaults, a centred description and touches left unhandled, and lets the
 * text item signal only a description that really changed.
 */
#include "QtGUIComponents/Widgets/AbstractListItem.h"

#include <QPainter>

void cAbstractListItem::CustomPaint(QPainter& painter, QRect& rect)
{
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, GetDescription());
}

bool cAbstractListItem::HandleTouch(int)
{
    return false;
}

void cTextListItem::SetDescription(const QString& text)
{
    if (text == mText)
    {
        return;
    }
    mText = text;
    emit DescriptionChanged();
}
