#pragma once

// The page on which the user sets up the console's 20 source selectors: the
// channel strips that can become sources, on pages of 32 under the tabs "Ip"
// and "Mix"; the 20 slots of the selector picked in the list (drag a strip on
// a slot, a slot on a slot to swap, a slot away to clear it, tap a slot to
// name it); the output switch with its pop-up and the fade times. Everything
// it writes goes through the source selector manager; everything it shows
// follows the manager's reports. One form per screen, hosted in a form holder
// as legacy widget 5; GUI thread.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/FormBase.h"

#include <QList>
#include <QVector>

class cChannel;
struct sChannelStripKey;
class cDragAndDropFramework;
class cDragSource;
class cLabeledComponent;
class cListboxControlDriverWrapper;
class cPermissionBlockingWidget;
class cSourceSelectDropWidget;
class cSourceSelectNameLevelPopup;
class cSourceSelectPopup;
class cSourceSelectStripDragSourcesFrame;
class cSourceSelectorManager;
class cSwitchWidget;
class cTabLinkedWidget;
class cTabWidget;
class cTrelonListSelectionWidget;
class cTrelonStyledPanel;
class cUserControlDriverWrapper;
class cValueWidget;

class cSourceSelectForm : public cFormBase
{
    Q_OBJECT
public:
    static constexpr UBYTE NUMBER_OF_CELLS_PER_ROW = 16;
    static constexpr int NUMBER_OF_ROWS = 2;
    static constexpr int NUMBER_OF_ELEMENTS_PER_PAGE = 32;
    static constexpr int MINIMUM_STRIP_ASSIGN_WIDTH = 49;
    static constexpr UWORD SOURCE_SELECT_FORM_WIDTH = 1131;
    static constexpr UWORD SOURCE_SELECT_FORM_HEIGHT = 737;
    static constexpr UWORD SOURCES_TAB_X = 37;
    static constexpr UWORD SOURCES_TAB_Y = 37;
    static constexpr UWORD SOURCES_TAB_WIDTH = 1057;
    static constexpr UWORD kFadeInParameter = 0x103E;
    static constexpr UWORD kFadeOutParameter = 0x103F;
    static constexpr UWORD kFadeMaximum = 0x0A00;
    static constexpr int kNumberOfSelectors = 20;

    // When the form is built: at once, or once it lies in its form holder (SetFormHolder), for a
    // form made to be held: a widget moved under a styled parent has its whole tree polished
    // again, and this form's tree is thousands of widgets. Until then it has no parts.
    enum eBuild
    {
        kBuiltNow,
        kBuiltInItsHolder,
    };

    cSourceSelectForm(const cControlData& controlData, cFormBase* parent, eBuild build = kBuiltNow);
    ~cSourceSelectForm() override;

    void SetFormHolder(cFormHolder* holder) override;

    // What tests and the page's host read.
    UBYTE GetCurrentSelector() const { return mCurrentSelector; }
    int GetNumberOfInputPages() const { return mInputPages.size(); }
    int GetNumberOfMixPages() const { return mMixPages.size(); }
    cSourceSelectStripDragSourcesFrame* GetInputPage(int page) const { return mInputPages.value(page); }
    cSourceSelectStripDragSourcesFrame* GetMixPage(int page) const { return mMixPages.value(page); }
    cTabWidget* GetSourceTabs() const { return mSourceTabs; }
    cTabWidget* GetInputRangeTabs() const { return mInputRangeTabs; }
    cTabWidget* GetMixRangeTabs() const { return mMixRangeTabs; }
    cSourceSelectDropWidget* GetDropWidget() const { return mDropWidget; }
    cTrelonListSelectionWidget* GetSelectorList() const { return mSelectorList; }
    cSwitchWidget* GetOutputSwitch() const { return mOutputSwitch; }
    // Made at its first need (the output switch's first press): most openings never show it.
    cSourceSelectPopup* GetOutputPopup();
    cSourceSelectNameLevelPopup* GetNameLevelPopup() const { return mNameLevelPopup; }
    cValueWidget* GetFadeIn() const { return mFadeIn; }
    cValueWidget* GetFadeOut() const { return mFadeOut; }
    cUserControlDriverWrapper* GetFadeInDriver() const { return mFadeInDriver; }
    cUserControlDriverWrapper* GetFadeOutDriver() const { return mFadeOutDriver; }
    cDragAndDropFramework* GetDragAndDropFramework() const { return mFramework; }
    const QList<cPermissionBlockingWidget*>& GetPermissionBlockers() const { return mBlockers; }
    // The tab labels of the input (false) or mix (true) range tabs, in order.
    QStringList GetRangeLabels(bool mixes) const;
    QList<cChannel*> GetMixOutputChannels() const;

public slots:
    void MixerConfigurationChanged();
    void InputConfigurationChanged();
    void SourceSelectorChanged(int index);
    void DragSourceMouseReleased(cDragSource* source);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Build();
    void CreateUI();
    void CreateInputsFrames();
    void CreateMixFrames();
    // Pages of 32 of the list on a range tab widget of the box's layout.
    void CreateFrames(const QList<cChannel*>& channels, bool mixes);
    void RePopulateFrameWithStrips(const QVector<sChannelStripKey>& keys, cSourceSelectStripDragSourcesFrame* frame);
    QList<cChannel*> GetVisibleInputs() const;
    void LinkFades(UBYTE remove);
    // The output switch reads the current selector's output, with or without the pop-up.
    void ShowOutputText();

    cSourceSelectorManager* mManager = nullptr;
    UBYTE mCurrentSelector = 0;
    bool mBuilt = false;
    cTrelonStyledPanel* mSourcesPanel = nullptr;
    cTabWidget* mSourceTabs = nullptr;
    cTrelonStyledPanel* mDestinationPanel = nullptr;
    cTrelonStyledPanel* mOutputPanel = nullptr;
    cDragAndDropFramework* mFramework = nullptr;
    cTabWidget* mInputRangeTabs = nullptr;
    cTabWidget* mMixRangeTabs = nullptr;
    cTabLinkedWidget* mInputsWidget = nullptr;
    cTabLinkedWidget* mMixesWidget = nullptr;
    QVector<cSourceSelectStripDragSourcesFrame*> mInputPages;
    QVector<cSourceSelectStripDragSourcesFrame*> mMixPages;
    cSourceSelectDropWidget* mDropWidget = nullptr;
    cTrelonListSelectionWidget* mSelectorList = nullptr;
    cListboxControlDriverWrapper* mSelectorListDriver = nullptr;
    cLabeledComponent* mSelectorComponent = nullptr;
    cSwitchWidget* mOutputSwitch = nullptr;
    cSourceSelectPopup* mOutputPopup = nullptr;
    cLabeledComponent* mOutputComponent = nullptr;
    cValueWidget* mFadeIn = nullptr;
    cUserControlDriverWrapper* mFadeInDriver = nullptr;
    cLabeledComponent* mFadeInComponent = nullptr;
    cValueWidget* mFadeOut = nullptr;
    cUserControlDriverWrapper* mFadeOutDriver = nullptr;
    cLabeledComponent* mFadeOutComponent = nullptr;
    cSourceSelectNameLevelPopup* mNameLevelPopup = nullptr;
    QList<cPermissionBlockingWidget*> mBlockers;
};
