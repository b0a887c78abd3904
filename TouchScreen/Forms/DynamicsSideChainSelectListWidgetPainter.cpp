/*
 * Builds the text of a channel row and keeps it in step with the channel's name. The constructor
 * and the channel's NameChanged signal both lead to SetDescription, which takes the text from the
 * static SourceText, stores it and signals for a repaint.
 */
#include "TouchScreen/Forms/DynamicsSideChainSelectListWidgetPainter.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/ProjectUIUtility.h"

cDynamicsSideChainSelectListWidgetPainter::cDynamicsSideChainSelectListWidgetPainter(cChannel* channel)
    : mChannel(channel)
{
    SetDescription();
}

QString cDynamicsSideChainSelectListWidgetPainter::SourceText(const cChannel* channel, int stripType, int stripNumber)
{
    const QString name = channel != nullptr ? channel->GetName() : QString();
    switch (stripType)
    {
    case 1:
        if (channel != nullptr && channel->IsStereo())
        {
            // The strings go in through a single arg call, so a channel name that itself contains
            // "%2" is not taken for a placeholder.
            return QStringLiteral("%1 - %2 %3")
                .arg(name, cProjectUIUtility::GetChannelTypeShortStereoPrefix(),
                     cProjectUIUtility::GetChannelTypeShortName(eChannelStripType(1), true));
        }
        return QStringLiteral("%1 - %2").arg(name, cProjectUIUtility::GetChannelTypeShortName(eChannelStripType(1), true));
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10:
        return QStringLiteral("%1 - %2")
            .arg(name, cProjectUIUtility::GetChannelTypeShortName(eChannelStripType(stripType), true));
    case 8:
        return QStringLiteral("%1 - %2").arg(name, cProjectUIUtility::GetMainChannelTypeDescription(UBYTE(stripNumber)));
    default:
        // Type 12 with number 3, for instance, reads "Unhandled: 12, 3".
        return QStringLiteral("Unhandled: %1, %2").arg(stripType).arg(stripNumber);
    }
}

void cDynamicsSideChainSelectListWidgetPainter::SetDescription()
{
    // This slot connects itself again below, so the old connection goes first; otherwise every
    // rename would add further calls of the slot for the next one.
    disconnect(mNameConnection);
    const sChannelStripKey key = mChannel != nullptr ? mChannel->GetKey() : sChannelStripKey();
    const int type = int(key.mChannelStripType);
    mDescription = SourceText(mChannel, type, int(key.mChannelStripTypeNumber));
    if (mChannel != nullptr && type >= 1 && type <= 10)
    {
        mNameConnection = connect(mChannel, &cChannel::NameChanged, this,
                                  &cDynamicsSideChainSelectListWidgetPainter::SetDescription);
    }
    emit DescriptionChanged();
    emit NeedsRepaint();
}
