#pragma once

// A group of two-state switches of which exactly one is on: itself a switch
// control whose state is the selected button's index, so a driver can bind the
// whole group to one parameter. Buttons are not owned. GUI thread; a state set
// by a driver on another thread is stored at once (the driver reads it back)
// and carried to the buttons and signals on the GUI thread.
#include "QtGUIComponents/Widgets/SwitchControlObject.h"

#include <QList>

#include <atomic>

class QWidget;
class cSwitchWidget;

// Asked before the selection changes; false refuses (the index is kept as blocked).
class cRadioButtonChangeListener
{
public:
    virtual ~cRadioButtonChangeListener() = default;
    virtual bool RadioButtonChangeAllowed(UBYTE index) = 0;
};

class cRadioButtonContainer : public cSwitchControlObject
{
    Q_OBJECT
public:
    explicit cRadioButtonContainer(QObject* parent = nullptr);

    // The group's state from a driver: any thread.
    void SetState(UBYTE state) override;
    void AddButton(cSwitchWidget* button);
    void RemoveButton(cSwitchWidget* button);
    void SetSelectedButton(cSwitchWidget* button);
    cSwitchWidget* GetSelectedButton() const;
    int GetSelectedIndex() const { return mSelectedIndex; }
    int GetNumberOfButtons() const { return mButtons.size(); }
    int GetBlockedIndex() const { return mBlockedIndex; }
    void SetRadioButtonChangeListener(cRadioButtonChangeListener* listener) { mChangeListener = listener; }
    void PerformBlockedButtonChange();

signals:
    void SelectedIndexChanged(UBYTE);
    void SelectedButtonChanged(cSwitchWidget*);
    void UserButtonSelection(UBYTE);
    void UserButtonSelection(cSwitchWidget*);

public slots:
    bool SetSelectedButtonIndex(UBYTE Index);
    void RadioButtonInteraction(QWidget* Button);

private:
    void ApplySelection(UBYTE index);

    QList<cSwitchWidget*> mButtons;
    std::atomic<int> mButtonCount{0};
    // The selection the buttons show; mCurrentState is what drivers read.
    int mSelectedIndex = 0;
    int mBlockedIndex = -1;
    cRadioButtonChangeListener* mChangeListener = nullptr;
};
