/*
 * Builds the text of one selector row from its client's index and output description, once at
 * construction and again at each OutputDescriptionChanged.
 */
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectListWidgetPainter.h"

#include "Common/TouchScreen/UIManagers/SourceSelectorClient.h"

cSourceSelectListWidgetPainter::cSourceSelectListWidgetPainter(cSourceSelectorClient* client) : mClient(client)
{
    if (mClient != nullptr)
    {
        connect(mClient, &cSourceSelectorClient::OutputDescriptionChanged, this,
                &cSourceSelectListWidgetPainter::SetDescription);
    }
    SetDescription();
}

void cSourceSelectListWidgetPainter::SetDescription()
{
    if (mClient == nullptr)
    {
        return;
    }
    // The index counts from 0 and the row from 1: index 4 gives a text starting "5) ".
    mDescription = QStringLiteral("%1) %2").arg(int(mClient->GetIndex()) + 1).arg(mClient->GetOutputDescription());
    emit DescriptionChanged();
    emit NeedsRepaint();
}
