#pragma once

// The user-interface dialog of one screen: the touch-screen page stack that
// the pages of that screen live in. In this first shape it keeps its screen's
// control data (its base: the record with the screen's two managers and the
// dialog as owner, made here and destroyed with the dialog) and the state the
// application sets (initial enquiry complete, page transitions switched off,
// drivers destroyed); the pages come with the touch-screen core. GUI thread
// only; the application object owns it (Qt parent) and destroys its drivers
// before deleting it.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/HelpBubbleDialog.h"

#include <QObject>

class cUserInterfaceDialog : public QObject, public cHelpBubbleDialog, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(bool helpActive READ IsHelpActive WRITE setHelpActive NOTIFY helpActiveChanged)
public:
    cUserInterfaceDialog(nTouchScreen::ePosition position, QFlags<cControlData::ControlFlags> flags,
                         QObject* parent);
    ~cUserInterfaceDialog() override;

    // The unit has answered: the dialog may bind its pages.
    void InitialEnquiryComplete();
    // Releases what the dialog links to the unit; once only, before deletion.
    void DestroyDrivers();
    // The second flag asks for the change to take effect at once rather than after the running one.
    void DisableScreenTransition(bool disable, bool immediate);

    const cControlData& GetControlData() const { return *this; }
    bool IsInitialEnquiryComplete() const { return mInitialEnquiryComplete; }
    bool IsScreenTransitionDisabled() const { return mScreenTransitionDisabled; }
    bool AreDriversDestroyed() const { return mDriversDestroyed; }
    bool IsHelpActive() const override { return mHelpActive; }

public slots:
    void setHelpActive(bool active);
    // Brings the help viewer up to date with the page shown; nothing while the dialog has none.
    void UpdateHelpBubblesVisible() override;

signals:
    void helpActiveChanged(bool active);

private:
    bool mInitialEnquiryComplete = false;
    bool mScreenTransitionDisabled = false;
    bool mDriversDestroyed = false;
    bool mHelpActive = true;
};
