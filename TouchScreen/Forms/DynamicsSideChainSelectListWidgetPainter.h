#pragma once

// One row of the side-chain source pop-up's channel list: the channel's name and its short type,
// kept up to date when the channel is renamed. GUI thread; the pop-up owns its rows.
#include "QtGUIComponents/Widgets/AbstractListItem.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

class cChannel;

class cDynamicsSideChainSelectListWidgetPainter : public cAbstractListItem
{
    Q_OBJECT
public:
    explicit cDynamicsSideChainSelectListWidgetPainter(cChannel* channel);

    QString GetDescription() const override { return mDescription; }
    cChannel* GetChannel() const { return mChannel; }

    // The text of a source: by strip type, the channel's name and its short type name.
    static QString SourceText(const cChannel* channel, int stripType, int stripNumber);

public slots:
    void SetDescription();

private:
    QPointer<cChannel> mChannel;
    QString mDescription;
    QMetaObject::Connection mNameConnection;
};
