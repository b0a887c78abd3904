#pragma once

// One gang's marked view of a channel list for the ganging page: every
// channel of the list with the bool role "channelIsInGang", kept per channel
// object, so a mark survives when the list is replaced. GUI thread only; owns
// its proxy, not the list.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/DecorateProxyModel.h"

#include <QObject>

class cDecorateProxyModelWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cDecorateProxyModelBase* unwrap READ GetBase CONSTANT)
public:
    typedef cDecorateProxyModel<cChannel*, bool> tModel;

    explicit cDecorateProxyModelWrapper(QObject* parent = nullptr)
        : QObject(parent), mModel(new tModel({QByteArrayLiteral("channelIsInGang")}, this))
    {
    }

    tModel* GetModel() const { return mModel; }
    cDecorateProxyModelBase* GetBase() const { return mModel; }
    int RowCount() const { return mModel->rowCount(); }
    cChannel* ChannelAt(int row) const { return mModel->ItemAt(row); }
    bool IsMarked(int row) const { return mModel->RowValue<0>(row); }
    // Views hear of each change.
    void SetMarked(int row, bool marked) { mModel->SetRowValue<0>(row, marked); }
    // The row of a channel, or -1.
    int RowOf(const cChannel* channel) const
    {
        for (int row = 0; row < RowCount(); ++row)
        {
            if (ChannelAt(row) == channel)
            {
                return row;
            }
        }
        return -1;
    }

private:
    tModel* const mModel;
};
