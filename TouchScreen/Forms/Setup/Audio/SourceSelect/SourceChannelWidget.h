#pragma once

// The picture of one source slot of a source selector: the channel's type
// and number, the source's name and colours and, in the form's slots, a thin
// bar with the source's "on" level linked to the selector's client. It
// follows the manager's name and colour reports for its (selector, slot); its
// key changes only through ResetSourceChannel. A key whose channel is missing
// stays and reads "Invalid". GUI thread.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QSize>

class cColouredWidget;
class cSourceSelectorManager;
class cTextDisplay;
class cTrelonStyledPanel;
class cUserControlDriverWrapper;
class cValueWidget;

class cSourceChannelWidget : public cSquishableWidget, public cControlData
{
    Q_OBJECT
public:
    static constexpr UWORD kLevelMinimum = 0x6C00;
    static constexpr UWORD kLevelMaximum = 0x8A00;
    static constexpr UWORD kOnLevelParameter = 0x1002;

    cSourceChannelWidget(UBYTE source, UBYTE selector, sChannelStripKey key, int width, int height, bool withLevel,
                         const cControlData& controlData, QWidget* parent);
    ~cSourceChannelWidget() override;

    void ResetSourceChannel(UBYTE selector, sChannelStripKey key, bool force);
    void SetDisplayedKey();

    QSize minimumSizeHint() const override { return size(); }
    QSize sizeHint() const override { return size(); }

    UBYTE GetSource() const { return mSource; }
    UBYTE GetSelector() const { return mSelector; }
    sChannelStripKey GetKey() const { return mKey; }
    sChannelStripKey GetDisplayedKey() const { return mDisplayedKey; }
    bool IsValidKey() const { return mValid; }
    QString GetTypeText() const;
    QString GetNameText() const;
    cTrelonStyledPanel* GetNamePanel() const { return mNamePanel; }
    cTrelonStyledPanel* GetBackgroundPanel() const { return mBackground; }
    cValueWidget* GetLevelBar() const { return mLevelBar; }
    cUserControlDriverWrapper* GetLevelDriver() const { return mLevelDriver; }
    cColouredWidget* GetDisabledOverlay() const { return mDisabledOverlay; }
    QColor GetNameColour() const { return mNameColour; }
    QColor GetBackgroundColour() const { return mBackgroundColour; }

public slots:
    void UpdateLabel();
    void SourcesChannelNameChanged(UBYTE selector, UBYTE source);
    void SourcesChannelColourChanged(UBYTE selector, UBYTE source);

protected:
    void changeEvent(QEvent* event) override;

private:
    void LinkLevel(UBYTE remove);

    UBYTE mSource;
    UBYTE mSelector;
    cSourceSelectorManager* mManager;
    sChannelStripKey mKey;
    sChannelStripKey mDisplayedKey;
    bool mValid = false;
    cTrelonStyledPanel* mBackground = nullptr;
    cTrelonStyledPanel* mNamePanel = nullptr;
    cTextDisplay* mTypeText = nullptr;
    cTextDisplay* mNameText = nullptr;
    cColouredWidget* mDisabledOverlay = nullptr;
    cValueWidget* mLevelBar = nullptr;
    cUserControlDriverWrapper* mLevelDriver = nullptr;
    QColor mNameColour;
    QColor mBackgroundColour;
};
