#include "TouchScreen/Forms/KeyboardForm.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QQmlContext>
#include <QUrl>

// A static library's resources are linked in only when named.
static void InitKeyboardPage()
{
    Q_INIT_RESOURCE(keyboardwrapper);
}

namespace
{
// What the keyboard page lets each set type besides the digits, the letters and the space. The
// page has no rule of its own for the numeric sets: they type what ALL_CHARS types.
struct sPageCharacters
{
    nCharSets::eCharSet mCharSet;
    const char* mPunctuation;
};

constexpr const char* kAllPunctuation = "@\\`!#$%^&*()-_=+{}[]?/:;\"'<,>.|";

constexpr sPageCharacters kPageCharacters[] = {
    {nCharSets::ALL_CHARS, kAllPunctuation},
    {nCharSets::PARTIAL_RESTRICTED_CHARS, "_-+={[}]"},
    {nCharSets::RESTRICTED_CHARS, ""},
    {nCharSets::NO_BKWD_SLASH, "`!#$%^&*()-_=+{}[]?/:;\"'<,>.|"},
    {nCharSets::NUMERIC_DEC, kAllPunctuation},
    {nCharSets::NUMERIC_HEX, kAllPunctuation},
};
static_assert(sizeof(kPageCharacters) / sizeof(kPageCharacters[0]) == size_t(nCharSets::kNumberOfCharSets),
              "one row per character set");

constexpr const char* kDigitsLettersAndSpace = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ";
// The page's own limit when none is given.
constexpr int kNoLimit = 32767;
} // namespace

QString cKeyboardForm::AllowedCharacters(nCharSets::eCharSet charSet)
{
    for (const sPageCharacters& row : kPageCharacters)
    {
        if (row.mCharSet == charSet)
        {
            return QLatin1String(kDigitsLettersAndSpace) + QLatin1String(row.mPunctuation);
        }
    }
    DEBUG_ERR_TRACE("Keyboard: character set %d is none of the %d sets, restricted characters used", int(charSet),
                    nCharSets::kNumberOfCharSets);
    return QLatin1String(kDigitsLettersAndSpace);
}

cKeyboardForm::cKeyboardForm(const cControlData& controlData, int maxLength, nCharSets::eCharSet charSet,
                             cFormBase* form, QWidget* parent)
    : cQQuickWidgetWithOwnContext(parent), cControlData(controlData), mForm(form), mMaxLength(maxLength),
      mCharSet(charSet), mAllowedCharacters(AllowedCharacters(charSet))
{
    InitKeyboardPage();
    SetupQml();
    // Centred on the form at the size the page has been fixed to.
    if (mForm != nullptr)
    {
        const QSize hint = sizeHint();
        mLocation = QRect(mForm->width() / 2 - hint.width() / 2, mForm->height() / 2 - hint.height() / 2,
                          hint.width(), hint.height());
        setGeometry(mLocation);
    }
    hide();
}

cKeyboardForm::~cKeyboardForm()
{
    // The page goes before its back end's name does, so no binding reads a half-destroyed form.
    setSource(QUrl());
    GetContext()->setContextProperty(QStringLiteral("_parent"), nullptr);
}

void cKeyboardForm::SetupQml()
{
    QQmlContext* const context = GetContext();
    context->setContextProperty(QStringLiteral("_parent"), this);
    context->setContextProperty(QStringLiteral("_screenPosition"), int(GetPosition()));
    setAttribute(Qt::WA_AcceptTouchEvents);
    setResizeMode(QQuickWidget::SizeRootObjectToView);
    const double scale = cScreenScaling::GetScalingFactor();
    setFixedSize(int(kWidth * scale), int(kHeight * scale));
    setSource(QUrl(QString::fromLatin1(kPageUrl)));
}

void cKeyboardForm::SetFormBase(cFormBase* form)
{
    mForm = form;
    SetupQml();
}

void cKeyboardForm::Open()
{
    if (mForm == nullptr)
    {
        DEBUG_ERR_TRACE("Open Error - Cannot Popout Keyboard with no base form");
        return;
    }
    mOpen = true;
    mForm->AddToLocalLayer(this, mLocation, eUILayer(kKeyboardLayer), true);
    setFocus(Qt::OtherFocusReason);
    emit openRequested();
    show();
}

void cKeyboardForm::Close()
{
    if (mForm == nullptr)
    {
        DEBUG_ERR_TRACE("Close Error - Keyboard not displayed");
        return;
    }
    mForm->RemoveFromLocalLayer(this);
    mOpen = false;
}

void cKeyboardForm::ExternalCloseRequest(QPoint Point)
{
    if (mLocation.contains(Point))
    {
        return;
    }
    Close();
}

bool cKeyboardForm::Accepts(const QString& text) const
{
    const int limit = mMaxLength < 0 ? kNoLimit : mMaxLength;
    if (text.size() > limit)
    {
        return false;
    }
    for (const QChar character : text)
    {
        if (!mAllowedCharacters.contains(character))
        {
            return false;
        }
    }
    return true;
}

bool cKeyboardForm::applyButtonPressed(QString Result)
{
    // Typed keys keep to the set; a text given from code, or by a page of its own, may not.
    if (!Accepts(Result))
    {
        DEBUG_ERR_TRACE("Keyboard: refused \"%s\": more than %d characters or outside the character set",
                        Result.toLocal8Bit().constData(), mMaxLength);
        return false;
    }
    if (Result != mText)
    {
        mText = Result;
        emit textChanged();
    }
    emit ApplyButtonPressedSignal(Result);
    return true;
}

void cKeyboardForm::cancelButtonPressed()
{
    if (mForm == nullptr)
    {
        emit CloseRequested();
        return;
    }
    mForm->RemoveFromLocalLayer(this);
    mOpen = false;
}

void cKeyboardForm::SetText(const QString& text)
{
    const bool changed = text != mText;
    mText = text;
    if (changed)
    {
        emit textChanged();
    }
    // The field may hold typing that was never applied, so an unchanged text is shown again too.
    emit textGiven();
}

void cKeyboardForm::SetPasswordEchoMode(bool passwordEchoMode)
{
    mPasswordEchoMode = passwordEchoMode;
    emit passwordEchoModeChanged();
}

void cKeyboardForm::SetCloseOnApply(bool closeOnApply)
{
    mCloseOnApply = closeOnApply;
    emit closeOnApplyChanged();
}
