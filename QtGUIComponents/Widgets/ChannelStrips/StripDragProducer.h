#pragma once

// The selection queue of a widget that produces strips for dragging: the strip widgets selected,
// in selection order, and whether block selection is on. Subclasses that offer block selection
// give GetBlock; the Report signals are for subclasses that run drags themselves. GUI thread.
#include "JVNet/Core/Types.h"

#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QList>
#include <QWidget>

class cChannelStripWidget;
class cSwitchWidget;

class cStripDragProducer : public QWidget
{
    Q_OBJECT

public:
    cStripDragProducer(bool blockSelectAvailable, QWidget* parent);

    void SetDragAndDropSuspended(bool suspended) { mDragAndDropSuspended = suspended; }
    bool IsDragAndDropSuspended() const { return mDragAndDropSuspended; }
    void InstallBlockSelectSwitch(cSwitchWidget* blockSelect);
    void DeselectDragQueue();
    void ClearDragQueue();
    virtual QList<cChannelStripWidget*> GetBlock(cChannelStripWidget* first, cChannelStripWidget* last);
    // The requested keys of the queued strips, in queue order.
    QList<sChannelStripKey> GetDraggedStrips() const;

    const bool mBlockSelectAvailable;

signals:
    void DragSelectionChanged(UBYTE count);
    void ReportDragOperationAboutToStart(Qt::DropAction action, UBYTE count);
    void ReportDragOperationCompleted(Qt::DropAction requested, Qt::DropAction done);

public slots:
    void BlockSelectModeChanged(UBYTE on);

protected:
    bool mDragAndDropSuspended = false;
    QList<cChannelStripWidget*> mDragQueue;
    cSwitchWidget* mBlockSelectSwitch = nullptr;
};
