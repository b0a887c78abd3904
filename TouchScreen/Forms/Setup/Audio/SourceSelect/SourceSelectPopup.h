#pragma once

// The output pop-up of the source-select form: the user picks the type of a
// source selector's output (unassigned, mono or stereo aux, mono or stereo
// matrix), then one channel of that type, and applies it. Apply is offered
// only for a choice that differs from the output and is no selector's output
// yet; Cancel only while the choice differs and the output still exists. It
// follows the manager while hidden too, so that the form's output switch
// reads the output at all times (SelectedSourceText). GUI thread; the form
// owns it and places it on its local layer.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

class cListboxControlDriverWrapper;
class cQRMListboxWidget;
class cSourceOutputSelectListWidgetPainter;
class cSourceSelectorManager;
class cSwitchWidget;
class cTextDisplay;
class cTrelonListSelectionWidget;
class cTrelonListSelectionWidgetParent;
class cTrelonStyledPanel;

class cSourceSelectPopup : public QWidget, public cControlData
{
    Q_OBJECT
public:
    static constexpr UBYTE CHANNEL_TYPE_UNASSIGNED = 0;
    static constexpr UBYTE CHANNEL_TYPE_MONO_AUX = 1;
    static constexpr UBYTE CHANNEL_TYPE_STEREO_AUX = 2;
    static constexpr UWORD POPUP_WIDTH = 514;
    static constexpr UWORD POPUP_HEIGHT = 650;
    static constexpr UWORD LIST_WIDTH = 352;
    static constexpr UWORD LIST_HEIGHT = 400;
    static constexpr UWORD BUTTON_WIDTH = 161;
    static constexpr UWORD BUTTON_HEIGHT = 44;
    static constexpr int kPopupLayer = 5;
    static const QRect POPUP_LOCATION;

    cSourceSelectPopup(UBYTE selector, cTrelonListSelectionWidgetParent* parent, const cControlData& controlData);
    ~cSourceSelectPopup() override;

    void SetCurrentSourceSelector(UBYTE selector);
    void NotifySourceText();
    void Close();
    sChannelStripKey GetSelectedChannelStripKey();
    void PopulateChannelTypeList();

    UBYTE GetSelector() const { return mSelector; }
    sChannelStripKey GetTarget() const { return mTarget; }
    bool IsDisplaying() const { return mDisplaying; }
    cTrelonListSelectionWidget* GetTypeList() const { return mTypeList; }
    cQRMListboxWidget* GetChannelList() const { return mChannelList; }
    cSwitchWidget* GetApplyButton() const { return mApply; }
    cSwitchWidget* GetCancelButton() const { return mCancel; }
    cTextDisplay* GetNoChannelsText() const { return mNoChannels; }
    cTextDisplay* GetOfThisTypeText() const { return mOfThisType; }
    const QList<cSourceOutputSelectListWidgetPainter*>& GetItems() const { return mItems; }

signals:
    void SelectedSourceText(QString text);

public slots:
    void Display();
    void ExternalCloseRequest(QPoint point);
    void ApplyPressed();
    void CancelPressed();
    void ChannelTypeChanged(int index);
    void CheckDirtyStatus();
    void OutputChanged(UBYTE selector, sChannelStripKey key);
    void OutputDescriptionChanged(UBYTE selector, QString description);
    void SetTargetChannelStripKey(sChannelStripKey key);
    void InputConfigurationChanged();
    void MixerConfigurationChanged();
    void ChannelTypeListClosed(bool opened);

private:
    void DeleteItems();
    bool TargetExists() const;
    void SetTypeIndex(int index);

    cSourceSelectorManager* mManager;
    UBYTE mSelector;
    cTrelonListSelectionWidgetParent* mParent;
    cTrelonStyledPanel* mPanel = nullptr;
    cTextDisplay* mOutputHeading = nullptr;
    cTrelonListSelectionWidget* mTypeList = nullptr;
    cListboxControlDriverWrapper* mTypeListDriver = nullptr;
    QList<cSourceOutputSelectListWidgetPainter*> mItems;
    cQRMListboxWidget* mChannelList = nullptr;
    cListboxControlDriverWrapper* mChannelListDriver = nullptr;
    cTextDisplay* mNoChannels = nullptr;
    cTextDisplay* mOfThisType = nullptr;
    cSwitchWidget* mApply = nullptr;
    cSwitchWidget* mCancel = nullptr;
    bool mDisplaying = false;
    sChannelStripKey mTarget;
    bool mUpdating = false;
};
