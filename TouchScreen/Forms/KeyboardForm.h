#pragma once

// The pop-up keyboard of the touch screen's QWidget forms: the shared QML
// keyboard ("qrc:/Forms/KeyboardWrapper.qml") in a QQuickWidget with a context
// of its own, popped up on a layer of its base form at a stored rectangle. The
// owner form sets the text, the location and close-on-apply, calls Open() and
// hears the edited text by ApplyButtonPressedSignal and, for a keyboard without
// a base form, the close request by CloseRequested. An applied text longer than
// the maximum or outside the character set is refused with a trace and sends
// nothing. GUI thread only; owned by its parent widget and reused.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/HelpLinkedObject.h"
#include "QtGUIComponents/Widgets/QQuickWidgetWithOwnContext.h"
#include "TouchScreen/Core/CharSetValidator.h"

#include <QPoint>
#include <QRect>
#include <QString>

class cFormBase;

class cKeyboardForm : public cQQuickWidgetWithOwnContext, public cControlData, public cHelpLinkedObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ GetText WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(int maxLength READ GetMaxLength WRITE SetMaxLength)
    Q_PROPERTY(nCharSets::eCharSet charSet READ GetCharSet CONSTANT)
    Q_PROPERTY(bool closeOnApply READ GetCloseOnApply NOTIFY closeOnApplyChanged)
    Q_PROPERTY(bool passwordEchoMode READ GetPasswordEchoMode NOTIFY passwordEchoModeChanged)
    // The characters the page's keys may type: those of the character set, the space included.
    Q_PROPERTY(QString allowedCharacters READ GetAllowedCharacters CONSTANT)

public:
    static constexpr int kKeyboardLayer = 12;
    static constexpr int kWidth = 1030;
    static constexpr int kHeight = 500;
    static constexpr const char* kPageUrl = "qrc:/Forms/KeyboardWrapper.qml";

    // Hidden; with a base form, centred on it. A maximum length of -1 is no limit.
    cKeyboardForm(const cControlData& controlData, int maxLength, nCharSets::eCharSet charSet, cFormBase* form,
                  QWidget* parent);
    ~cKeyboardForm() override;

    // The characters a text of the set may hold, the space included; a set outside the six is
    // traced and gives those of RESTRICTED_CHARS.
    static QString AllowedCharacters(nCharSets::eCharSet charSet);

    void SetFormBase(cFormBase* form);
    // On the base form's local layer at the location, focused and shown; traced without a base form.
    void Open();

    // Shown in the page's field even when it equals the stored text: typing not applied is dropped.
    void SetText(const QString& text);
    QString GetText() const { return mText; }
    void SetTitleText(const QString& text) { mTitleText = text; }
    QString GetTitleText() const { return mTitleText; }
    void SetMaxLength(int maxLength) { mMaxLength = maxLength; }
    int GetMaxLength() const { return mMaxLength; }
    nCharSets::eCharSet GetCharSet() const { return mCharSet; }
    QString GetAllowedCharacters() const { return mAllowedCharacters; }
    void SetPasswordEchoMode(bool passwordEchoMode);
    bool GetPasswordEchoMode() const { return mPasswordEchoMode; }
    void SetMultiLine(bool multiLine) { mMultiLine = multiLine; }
    bool GetMultiLine() const { return mMultiLine; }
    void SetLocation(QRect location) { mLocation = location; }
    QRect GetLocation() const { return mLocation; }
    void SetCloseOnApply(bool closeOnApply);
    bool GetCloseOnApply() const { return mCloseOnApply; }
    void SetTextEditFocus() {}
    bool IsOpen() const { return mOpen; }
    cFormBase* GetFormBase() const { return mForm; }

    // The page: the text field hands an edited text here. False, with a trace and no signal, for a
    // text that the length or the character set refuses.
    Q_INVOKABLE bool applyButtonPressed(QString Result);
    // The page's close request: off the base form's layer, or CloseRequested without a base form.
    Q_INVOKABLE void cancelButtonPressed();

signals:
    void textChanged();
    // Every SetText: the page shows the text given, changed or not.
    void textGiven();
    void openRequested();
    void ApplyButtonPressedSignal(QString Result);
    void CloseRequested();
    void closeOnApplyChanged();
    void passwordEchoModeChanged();

public slots:
    void Close();
    // A press outside a blocking layer: one inside the location leaves the keyboard open.
    void ExternalCloseRequest(QPoint Point);

private:
    void SetupQml();
    bool Accepts(const QString& text) const;

    cFormBase* mForm;
    QString mText;
    QString mTitleText;
    int mMaxLength;
    const nCharSets::eCharSet mCharSet;
    const QString mAllowedCharacters;
    bool mCloseOnApply = true;
    bool mPasswordEchoMode = false;
    bool mMultiLine = false;
    bool mOpen = false;
    QRect mLocation;
};
