/*
 * Describes and colours a channel's row from the manager's answer to which selector has that
 * channel as its output. SetDescription stores the text for GetDescription and runs again when the
 * channel's name changes, while the fill is worked out afresh at each paint. Both compare strip
 * keys, so the row keeps no record of its own.
 */
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceOutputSelectListWidgetPainter.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"

#include <QPainter>

cSourceOutputSelectListWidgetPainter::cSourceOutputSelectListWidgetPainter(cChannel* channel, UBYTE selector,
                                                                           cSourceSelectorManager* manager)
    : mChannel(channel), mSelector(selector), mManager(manager)
{
    SetDescription();
}

// Searches upwards from selector 0 and stops at the first match, so the lowest number wins if
// several selectors share the output.
int cSourceOutputSelectListWidgetPainter::OutputOf() const
{
    if (mChannel == nullptr || mManager == nullptr)
    {
        return -1;
    }
    const sChannelStripKey key = mChannel->GetKey();
    for (UBYTE selector = 0; selector < kNumberOfSelectors; ++selector)
    {
        if (IsSameStripKey(mManager->GetOutputChannelStripKey(selector), key))
        {
            return selector;
        }
    }
    return -1;
}

void cSourceOutputSelectListWidgetPainter::SetDescription()
{
    if (mChannel == nullptr)
    {
        return;
    }
    // Without this, each name change would add one more connection and the slot would run several
    // times per change.
    disconnect(mChannel, nullptr, this, SLOT(SetDescription()));
    QString text;
    switch (mChannel->GetChannelStripType())
    {
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        text = mChannel->GetName();
        connect(mChannel, SIGNAL(NameChanged(QString)), this, SLOT(SetDescription()));
        break;
    default:
        text = QStringLiteral("Unhandled: %1, %2")
                   .arg(int(mChannel->GetChannelStripType()))
                   .arg(int(mChannel->GetIndex()));
        break;
    }
    const int output = OutputOf();
    if (output >= 0)
    {
        // Selector numbers show from 1: output 4 with the name Vox gives "5) Vox - In use". The
        // name goes in last, so a %1 inside it stays as typed.
        text = QStringLiteral("%1) %2 - In use").arg(output + 1).arg(text);
    }
    mDescription = text;
    emit DescriptionChanged();
    emit NeedsRepaint();
}

QColor cSourceOutputSelectListWidgetPainter::GetFill() const
{
    if (mChannel == nullptr || mManager == nullptr)
    {
        return QColor();
    }
    // Tested before OutputOf, so the row's own selector wins when another one shares the output.
    if (IsSameStripKey(mManager->GetOutputChannelStripKey(mSelector), mChannel->GetKey()))
    {
        return QColor(0, 200, 0, 150);
    }
    return OutputOf() >= 0 ? QColor(200, 200, 0, 150) : QColor();
}

void cSourceOutputSelectListWidgetPainter::CustomPaint(QPainter& painter, QRect& rect)
{
    const QColor fill = GetFill();
    if (fill.isValid())
    {
        painter.fillRect(rect, fill);
    }
    cAbstractListItem::CustomPaint(painter, rect);
}

void cSourceOutputSelectListWidgetPainter::SetCurrentSourceSelector(UBYTE selector)
{
    if (selector != mSelector)
    {
        mSelector = selector;
        // The text does not depend on mSelector, so a repaint is enough.
        emit NeedsRepaint();
    }
}
