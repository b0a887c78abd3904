#pragma once

// One block of eight AMM channels on the QML AMM page (block b holds channels 8b to 8b + 7): the
// channel controls of each, in order, as a list for the page's detail view. GUI thread; owned by
// the page's back end, which calls DestroyDrivers before it goes. No lock.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMChannelControls2.h"

#include <QObject>

class cAMMChannelBlock : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cAMMChannelControls2>* ammChannelControls READ GetChannelControls CONSTANT)
    Q_PROPERTY(int block READ GetBlock CONSTANT)
public:
    static constexpr int kNumberOfBlocks = 8;
    static constexpr int kChannelsPerBlock = 8;

    // A block beyond the eight is traced and holds no channels.
    cAMMChannelBlock(UBYTE block, const cControlData& data, QObject* parent);

    QQmlObjectListModel<cAMMChannelControls2>* GetChannelControls() const { return mChannelControls; }
    int GetBlock() const { return mBlock; }
    // Each channel shows its slot again, after the assignments or the count changed.
    void Resync();
    void SetNOMMode(bool nomMode);
    // The seven drivers of each of its channels.
    void DestroyDrivers();

private:
    const int mBlock;
    QQmlObjectListModel<cAMMChannelControls2>* const mChannelControls;
};
