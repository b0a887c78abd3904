#pragma once

// The pop-up on-screen keyboard of the touch screen's QWidget forms, in its
// least form: a text field, the keys of one character set in plain typing
// state, a space, a back key, Apply and Close. The text is held to the set and
// the maximum length: a key that would break them is ignored, and an Apply of
// a text that breaks them (set from code) is refused with a trace and sends
// nothing. GUI thread; owned by its parent widget.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/HelpLinkedObject.h"
#include "TouchScreen/Core/CharSetValidator.h"

#include <QRect>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;
class cCharSetValidator;
class cFormBase;

class cKeyboardForm : public QWidget, public cControlData, public cHelpLinkedObject
{
    Q_OBJECT
public:
    static constexpr int kKeyboardLayer = 12;

    // Hidden; with a base form, centred on it.
    cKeyboardForm(const cControlData& controlData, int maxLength, nCharSets::eCharSet charSet, cFormBase* form,
                  QWidget* parent);

    void SetText(const QString& text);
    QString GetText() const;
    void SetLocation(QRect location) { mLocation = location; }
    QRect GetLocation() const { return mLocation; }
    // Whether Apply also closes the keyboard (it asks its owner through CloseRequested).
    void SetCloseOnApply(bool closeOnApply) { mCloseOnApply = closeOnApply; }
    bool GetCloseOnApply() const { return mCloseOnApply; }
    int GetMaxLength() const { return mMaxLength; }
    nCharSets::eCharSet GetCharSet() const { return mCharSet; }
    // On the base form's local layer at the location; traced without a base form.
    void Open();

    QLineEdit* GetEdit() const { return mEdit; }
    QPushButton* GetKey(QChar character) const;
    QPushButton* GetApplyButton() const { return mApply; }

signals:
    void textChanged();
    void openRequested();
    void ApplyButtonPressedSignal(QString text);
    void CloseRequested();

public slots:
    void ApplyPressed();

private:
    void Type(QChar character);
    void BuildKeys();

    const int mMaxLength;
    const nCharSets::eCharSet mCharSet;
    cFormBase* const mForm;
    cCharSetValidator* mValidator;
    QLineEdit* mEdit = nullptr;
    QPushButton* mApply = nullptr;
    QRect mLocation;
    QString mAppliedText;
    bool mCloseOnApply = true;
};
