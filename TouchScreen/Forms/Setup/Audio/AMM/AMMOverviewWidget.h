#pragma once

// One block of the automatic mic mixer's overview: the state strips of eight
// channels (8 x block + 0 .. 7) over a touch area, with a selection highlight;
// a press anywhere on it reports the block. GUI thread; made by the AMM form,
// its Qt child. It makes and deletes its channel overviews, which are net
// objects, under the message-poll lock; it deletes them in its own destructor,
// before QWidget's would, so that no message reaches one half destroyed.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <array>

class cAMMChannelOverview;
class cColouredWidget;

class cAMMOverviewWidget : public cSquishableWidget, public cControlData
{
    Q_OBJECT
public:
    static constexpr int kChannels = 8;

    cAMMOverviewWidget(UBYTE index, const cControlData& data, QWidget* parent);
    ~cAMMOverviewWidget() override;

    void SetAppearsSelected(bool selected);
    bool AppearsSelected() const;
    UBYTE GetIndex() const { return mIndex; }
    cAMMChannelOverview* GetChannelOverview(int k) const { return k >= 0 && k < kChannels ? mOverviews[size_t(k)] : nullptr; }
    cColouredWidget* GetBackground() const { return mBackground; }

signals:
    void Pressed(UBYTE index);

public slots:
    void BackgroundPressed();
    void AboutToBeDestroyed();

private:
    const UBYTE mIndex;
    cColouredWidget* mBackground = nullptr;
    cColouredWidget* mHighlight = nullptr;
    std::array<cAMMChannelOverview*, kChannels> mOverviews{};
};
