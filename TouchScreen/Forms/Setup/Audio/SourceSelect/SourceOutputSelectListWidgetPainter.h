#pragma once

// One row of the output pop-up's channel list: the channel's name, with
// "n) name - In use" when the channel is already the output of selector n.
// The row of the item's own selector's output paints green, that of another
// selector's output yellow. GUI thread; the pop-up owns its items.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/AbstractListItem.h"

#include <QPointer>

class cChannel;
class cSourceSelectorManager;

class cSourceOutputSelectListWidgetPainter : public cAbstractListItem
{
    Q_OBJECT
public:
    static constexpr UBYTE kNumberOfSelectors = 20;

    cSourceOutputSelectListWidgetPainter(cChannel* channel, UBYTE selector, cSourceSelectorManager* manager);

    QString GetDescription() const override { return mDescription; }
    void CustomPaint(QPainter& painter, QRect& rect) override;
    void SetCurrentSourceSelector(UBYTE selector);

    cChannel* GetChannel() const { return mChannel; }
    // The fill CustomPaint gives the row: green, yellow or none (invalid).
    QColor GetFill() const;

public slots:
    void SetDescription();

private:
    // The selector whose output the channel is, or -1.
    int OutputOf() const;

    QPointer<cChannel> mChannel;
    UBYTE mSelector;
    cSourceSelectorManager* mManager;
    QString mDescription;
};
