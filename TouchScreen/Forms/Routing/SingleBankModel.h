#pragma once

// One spill state of the processing overview's grid: a list of strip proxies, one per layer. The
// list is a child of the parent given here, not of this object, so it outlives it as long as that
// parent does. GUI thread only; no lock.
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripProxy.h"

#include <QObject>

class cSingleBankModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cMultiChannelStripProxy>* unwrap READ unwrap CONSTANT)
public:
    explicit cSingleBankModel(QObject* parent);

    QQmlObjectListModel<cMultiChannelStripProxy>* unwrap() const { return mModel; }

private:
    QQmlObjectListModel<cMultiChannelStripProxy>* const mModel;
};

Q_DECLARE_METATYPE(cSingleBankModel*)
