#include "TouchScreen/Forms/KeyboardForm.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/FormBase.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The plain typing state of the set's layout.
constexpr UBYTE kTypingState = 1;
constexpr int kKeySize = 56;
} // namespace

cKeyboardForm::cKeyboardForm(const cControlData& controlData, int maxLength, nCharSets::eCharSet charSet,
                             cFormBase* form, QWidget* parent)
    : QWidget(parent), cControlData(controlData), mMaxLength(maxLength), mCharSet(charSet), mForm(form),
      mValidator(new cCharSetValidator(charSet, maxLength, this))
{
    auto* const layout = new QVBoxLayout(this);
    mEdit = new QLineEdit(this);
    mEdit->setObjectName(QStringLiteral("KeyboardText"));
    // Typed text is held to the set and the length; a text set from code shows as it is and is
    // checked on Apply.
    mEdit->setValidator(mValidator);
    layout->addWidget(mEdit);
    BuildKeys();
    auto* const buttons = new QHBoxLayout();
    auto* const back = new QPushButton(QStringLiteral("Back"), this);
    back->setObjectName(QStringLiteral("KeyboardBack"));
    connect(back, &QPushButton::clicked, this, [this] { mEdit->backspace(); });
    mApply = new QPushButton(tr("Apply"), this);
    mApply->setObjectName(QStringLiteral("KeyboardApply"));
    connect(mApply, &QPushButton::clicked, this, &cKeyboardForm::ApplyPressed);
    auto* const close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("KeyboardClose"));
    connect(close, &QPushButton::clicked, this, &cKeyboardForm::CloseRequested);
    buttons->addWidget(back);
    buttons->addWidget(mApply);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    if (mForm != nullptr)
    {
        const QSize hint = sizeHint();
        mLocation = QRect(mForm->width() / 2 - hint.width() / 2, mForm->height() / 2 - hint.height() / 2,
                          hint.width(), hint.height());
        setGeometry(mLocation);
    }
    hide();
}

void cKeyboardForm::BuildKeys()
{
    const sCharSet& set = cKeyCharSets::GetCharSet(mCharSet);
    auto* const grid = new QGridLayout();
    for (UBYTE row = 0; row < set.mNumberOfRows; ++row)
    {
        for (UBYTE button = 0; button < set.mButtonsInRow[row]; ++button)
        {
            const char character = set.GetChar(row, button, kTypingState);
            if (character == 0)
            {
                continue;
            }
            auto* const key = new QPushButton(QString(QChar::fromLatin1(character)), this);
            key->setObjectName(QStringLiteral("Key_%1").arg(int(UBYTE(character))));
            key->setFixedSize(kKeySize, kKeySize);
            key->setFocusPolicy(Qt::NoFocus);
            connect(key, &QPushButton::clicked, this, [this, character] { Type(QChar::fromLatin1(character)); });
            grid->addWidget(key, row, button);
        }
    }
    auto* const space = new QPushButton(QStringLiteral("Space"), this);
    space->setObjectName(QStringLiteral("Key_32"));
    space->setFocusPolicy(Qt::NoFocus);
    connect(space, &QPushButton::clicked, this, [this] { Type(QChar(' ')); });
    grid->addWidget(space, set.mNumberOfRows, 0, 1, 6);
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

QPushButton* cKeyboardForm::GetKey(QChar character) const
{
    return findChild<QPushButton*>(QStringLiteral("Key_%1").arg(int(character.unicode())));
}

void cKeyboardForm::Type(QChar character)
{
    // The line edit's validator holds typed keys to the set and the length.
    QString text = mEdit->text();
    int position = mEdit->cursorPosition();
    text.insert(position, character);
    if (mValidator->validate(text, position) == QValidator::Invalid)
    {
        return;
    }
    mEdit->setText(text);
    mEdit->setCursorPosition(position + 1);
}

void cKeyboardForm::SetText(const QString& text)
{
    if (text == mEdit->text())
    {
        return;
    }
    mEdit->setText(text);
    emit textChanged();
}

QString cKeyboardForm::GetText() const
{
    return mEdit->text();
}

void cKeyboardForm::ApplyPressed()
{
    QString text = mEdit->text();
    int position = 0;
    if (mValidator->validate(text, position) == QValidator::Invalid)
    {
        DEBUG_ERR_TRACE("Keyboard: refused \"%s\": more than %d characters or outside the character set",
                        text.toLatin1().constData(), mMaxLength);
        return;
    }
    if (text != mAppliedText)
    {
        mAppliedText = text;
        emit textChanged();
    }
    emit ApplyButtonPressedSignal(text);
    if (mCloseOnApply)
    {
        emit CloseRequested();
    }
}

void cKeyboardForm::Open()
{
    if (mForm == nullptr)
    {
        DEBUG_ERR_TRACE("Open Error - Cannot Popout Keyboard with no base form");
        return;
    }
    mForm->AddToLocalLayer(this, mLocation, eUILayer(kKeyboardLayer), true);
    show();
    mEdit->setFocus();
}
