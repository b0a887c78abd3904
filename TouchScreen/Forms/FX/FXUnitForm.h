#pragma once

// The processing screen's "FX Unit" tab of an FX send or return: the front panel of the FX unit
// behind the selected channel, in the unit border, without the rack's title, buttons and bottom
// strip. Panels are made when first needed; a new effect program resets the shown panel or
// replaces it, and drops a hidden one to be rebuilt on demand. GUI thread: made by the screen's
// dialog and owned by its form holder; the rack and the channels belong to the UI manager holder.
// The units' signals come from the syscall thread and reach the form queued. A panel is replaced
// under the message-poll lock after the system builder has gone idle (500 ms at most).
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/FormBase.h"

#include <array>

class cChannel;
class cFXControlUnitBase;
class cFXRack;
class cFXUnit;
class cFXLibraryForm;
class cImageWidget;

class cFXUnitForm : public cFormBase
{
    Q_OBJECT
public:
    static constexpr int kNumberOfUnits = 12;
    // The rack's panel geometry, less the rack's 70-pixel title band.
    static constexpr int kPanelFrameTop = 147;
    static constexpr int kPanelTop = 156;

    cFXUnitForm(const cControlData& controlData, QWidget* parent);
    ~cFXUnitForm() override;

    void AboutToShowForm() override;
    void AboutToHideForm() override;

    UBYTE GetShownUnit() const { return mShownUnit; }
    cFXControlUnitBase* GetFrontPanel(UBYTE unit) const;
    cChannel* GetChannel() const { return mChannel; }
    cFXLibraryForm* GetLibraryForm() const { return mFXLibraryForm; }

public slots:
    void ChangeChannel(cChannel* channel);
    void JVFXDSPProgTypeChanged(cFXUnit* unit);
    void TabChanged();
    void UpdateFXRack();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateFXFrontPanel(cFXUnit* unit);
    void ShowShownPanel();

    cFXRack* mFXRack = nullptr;
    UBYTE mShownUnit = 0;
    cChannel* mChannel = nullptr;
    std::array<cFXControlUnitBase*, kNumberOfUnits> mFrontPanels{};
    cImageWidget* mBorder = nullptr;
    cFXLibraryForm* mFXLibraryForm = nullptr;
};
