#pragma once

// One of the four custom meter views as the touch screen's pages see it
// (QML "CustomMeterConfig", owned by the custom metering client): the strips
// last received from the surface's custom metering manager, and two rows of
// strips (QML "CustomMeterConfigStrip") that the setup popup edits. dirty says
// whether the rows differ from what was received; reset() puts them back.
// GUI thread only.
#include "Common/TouchScreen/UIManagers/MeterStrip.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"

#include <QList>
#include <QObject>

// A view's strips: rows, each the strips' keys in order.
using tCustomMeterStrips = QList<QList<sChannelStripKey>>;

class cCustomMeterConfig : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* row1 READ GetRow1Object CONSTANT)
    Q_PROPERTY(QObject* row2 READ GetRow2Object CONSTANT)
    Q_PROPERTY(bool dirty READ IsDirty WRITE setDirty NOTIFY dirtyChanged)
public:
    static constexpr int kNumberOfRows = 2;

    cCustomMeterConfig(tChannelOfKey channelOf, QObject* parent);

    // Stores strips and rebuilds the rows from them; rows past the second are not shown.
    void setStrips(const tCustomMeterStrips& strips);
    const tCustomMeterStrips& GetStrips() const { return mStrips; }
    QQmlObjectListModel<cMeterStrip>* GetRow(int row) const { return row == 0 ? mRow1 : mRow2; }
    QObject* GetRow1Object() const { return mRow1; }
    QObject* GetRow2Object() const { return mRow2; }
    bool IsDirty() const { return mDirty; }
    void setDirty(bool dirty);

public slots:
    void reset();
    void updateDirty();

signals:
    void dirtyChanged(bool dirty);

private:
    bool ComputeDirty() const;

    tChannelOfKey mChannelOf;
    tCustomMeterStrips mStrips;
    QQmlObjectListModel<cMeterStrip>* mRow1;
    QQmlObjectListModel<cMeterStrip>* mRow2;
    bool mDirty = false;
};
