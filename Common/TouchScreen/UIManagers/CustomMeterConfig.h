#pragma once

// One of the four custom meter views as the touch screen's pages see it
// (QML "CustomMeterConfig", owned by the custom metering client): the strips
// last received from the surface's custom metering manager, and two rows of
// strips (QML "CustomMeterConfigStrip") that the setup popup edits strip by
// strip: added (a channel or a spacer), removed, moved within a row or to the
// other one. dirty says whether the rows differ from what was received;
// reset() puts them back.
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

    // The popup's edits. A row is 0 or 1 and a strip its place in the row; a row, place or key
    // out of range is traced and changes nothing (false).
    // A channel's strip, or a spacer for type 0 with number 0, at the end of the row. A view holds
    // kMaximumStrips at most (its message counts them in a byte) and a channel's strip once a row.
    Q_INVOKABLE bool addStrip(int row, int type, int number);
    // The strip of a touch-screen channel, as addStrip of its key.
    Q_INVOKABLE bool addChannel(int row, QObject* channel);
    Q_INVOKABLE bool removeStrip(int row, int strip);
    // to is the place the strip takes once moved.
    Q_INVOKABLE bool moveStrip(int row, int from, int to);
    // To the end of the other row.
    Q_INVOKABLE bool moveToOtherRow(int row, int strip);

    static constexpr int kMaximumStrips = 255;

public slots:
    void reset();
    void updateDirty();

signals:
    void dirtyChanged(bool dirty);

private:
    bool ComputeDirty() const;
    bool IsRow(int row, const char* what) const;
    bool IsStrip(int row, int strip, const char* what) const;
    int StripCount() const { return mRow1->count() + mRow2->count(); }

    tChannelOfKey mChannelOf;
    tCustomMeterStrips mStrips;
    QQmlObjectListModel<cMeterStrip>* mRow1;
    QQmlObjectListModel<cMeterStrip>* mRow2;
    bool mDirty = false;
};
