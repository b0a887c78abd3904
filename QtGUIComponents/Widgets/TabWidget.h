#pragma once

// A tab bar and a pane under the tab-change protocol: the pane stacks the
// content of every tab of the groups added and shows the active tab's.
// Usable once one of the Init forms has run. GUI thread only.
#include "QtGUIComponents/Widgets/TabControllerAbstractQWidget.h"

#include <QRect>

class cTabPane;
struct sTabWidgetStyle;

class cTabWidget : public cTabControllerAbstractQWidget
{
    Q_OBJECT
public:
    explicit cTabWidget(QWidget* parent);
    ~cTabWidget() override;

    // A bar of its own at barArea and the pane at paneArea.
    void Init(QRect barArea, QRect paneArea, const sTabWidgetStyle* style);
    // A bar of its own barSize thick, then the pane, laid out along the style's orientation.
    void Init(UWORD barSize, UWORD spacing, const sTabWidgetStyle* style);
    // A bar that lives elsewhere; its style is the caller's business.
    void Init(cTabBar* bar, const sTabWidgetStyle* style);

    void SetMousePressRedirect(bool redirect);
    void SetPaneMargins(int left, int top, int right, int bottom);
    cTabPane* GetPane() const { return mPane; }
    void DisconnectTFTRotary() {}

protected:
    void HandleTabStorage(cTab* tab) override;
    void DisplayTabContents(cTab* tab) override;
    void HideTabContents(cTab* tab) override;

private:
    // False, with the trace, once set up.
    bool CanInit() const;
    cTabBar* MakeBar(const sTabWidgetStyle* style);
    // Makes the pane and stores the content of the groups added before it existed.
    void MakePane(const sTabWidgetStyle* style);

    bool mTabBarOwned = false;
    cTabPane* mPane = nullptr;
};
