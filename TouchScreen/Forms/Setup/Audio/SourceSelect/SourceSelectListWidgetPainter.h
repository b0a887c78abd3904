#pragma once

// One row of the form's selector list: "n) output" for a source selector
// client, kept current from the client's output description. GUI thread.
#include "QtGUIComponents/Widgets/AbstractListItem.h"

#include <QPointer>

class cSourceSelectorClient;

class cSourceSelectListWidgetPainter : public cAbstractListItem
{
    Q_OBJECT
public:
    explicit cSourceSelectListWidgetPainter(cSourceSelectorClient* client);

    QString GetDescription() const override { return mDescription; }

public slots:
    void SetDescription();

private:
    QPointer<cSourceSelectorClient> mClient;
    QString mDescription;
};
