#include "TouchScreen/Core/LegacyForms.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Forms/FX/FXUnitForm.h"
#include "TouchScreen/Forms/Processing/InsertForm.h"
#include "TouchScreen/Forms/RolesForm.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMForm.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectForm.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QMetaEnum>
#include <QVBoxLayout>

#include <mutex>

// Outside any namespace, as the resources' initialisers are: a static library's resource file is
// registered only when asked for. The screens' FX pages load from one, and the pages that host these
// forms draw them through the other's view. The source-select page loads from the form's own, which
// its form asks for too: the page comes before the form it makes.
static void InitialiseHostedFormResources()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Q_INIT_RESOURCE(fxpages);
        Q_INIT_RESOURCE(formview);
        Q_INIT_RESOURCE(sourceselect);
    });
}

namespace
{
typedef cLegacyWidgetManager tManager;
// In the order the dialog makes them or their makers.
constexpr tManager::eLegacyWidgetID kMadeByTheDialog[] = {tManager::InsertAForm,      tManager::InsertBForm,
                                                          tManager::FXUnitForm,       tManager::SourceSelectForm,
                                                          tManager::AMMForm,          tManager::FXForm,
                                                          tManager::RolesForm};
static_assert(sizeof(kMadeByTheDialog) / sizeof(kMadeByTheDialog[0]) == 7, "one form a slot");

// The FX forms show the UI manager holder's FX rack in the widget graphics' fonts.
bool CanMakeFXForms(const cControlData* controlData)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return controlData != nullptr && cFontManager::HasInstance() && holder != nullptr && holder->GetFXRack() != nullptr;
}

QWidget* MakeFXUnitForm(const cControlData& controlData)
{
    cFormBase* const form = new cFXUnitForm(controlData, nullptr);
    auto* const holder = new cFormHolder(controlData, form, QSize(cLegacyForms::kFormWidth, cLegacyForms::kFormHeight));
    holder->setObjectName(form->objectName() + QStringLiteral("Holder"));
    // The form is the rack's without its title band, shorter than its holder: the band below it is
    // the form's grey, not the light grey of an unpainted widget.
    QPalette palette = holder->palette();
    palette.setColor(QPalette::Window, QColor(127, 127, 127));
    holder->setPalette(palette);
    holder->setAutoFillBackground(true);
    holder->hide();
    return holder;
}
// The insert form pops its messages and its PEQ up on its holder's layers.
QWidget* MakeInsertForm(const cControlData& controlData, cChannel::eInsertPoint point)
{
    cFormBase* const form = new cInsertForm(controlData, point);
    auto* const holder = new cFormHolder(controlData, form, QSize(cLegacyForms::kFormWidth, cLegacyForms::kFormHeight));
    holder->setObjectName(form->objectName() + QStringLiteral("Holder"));
    // The form has no title band and is shorter than its holder, which is drawn as a window of its own
    // in the page's view: it paints nothing, not the light grey of an unpainted window, so that the
    // view shows the page's colour below the form.
    holder->setAttribute(Qt::WA_NoSystemBackground);
    holder->hide();
    return holder;
}

// The holder takes the form as its child and hands it its drag-and-drop layer.
QWidget* MakeHeldForm(const cControlData& controlData, cFormBase* form, const QString& name)
{
    auto* const holder = new cFormHolder(controlData, form, QSize(cLegacyForms::kFormWidth, cLegacyForms::kFormHeight));
    holder->setObjectName(name);
    holder->hide();
    return holder;
}
} // namespace

QWidget* cLegacyForms::MakePlainForm(cLegacyWidgetManager::eLegacyWidgetID id)
{
    auto* const form = new QWidget();
    StylePlainForm(form, id);
    return form;
}

void cLegacyForms::StylePlainForm(QWidget* form, cLegacyWidgetManager::eLegacyWidgetID id)
{
    const QString name = QString::fromLatin1(QMetaEnum::fromType<tManager::eLegacyWidgetID>().valueToKey(int(id)));
    form->setObjectName(name);
    form->setFixedSize(kFormWidth, kFormHeight);
    form->setAutoFillBackground(true);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, QColor(40, 40, 40));
    palette.setColor(QPalette::WindowText, Qt::white);
    form->setPalette(palette);
    auto* const layout = new QVBoxLayout(form);
    auto* const title = new QLabel(name, form);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    form->hide();
}

cLegacyForms::cLegacyForms(cLegacyWidgetManager* manager, nTouchScreen::ePosition position,
                           const cControlData* controlData)
    : mManager(manager), mPosition(position)
{
    InitialiseHostedFormResources();
    // A hosted form holder hears that it is about to be shown or hidden, so its forms prepare and
    // park their pop-ups; other widgets are only shown and hidden. One notifier for every screen,
    // unless the program installed its own.
    if (mManager != nullptr && !mManager->HasFormNotifier())
    {
        mManager->SetFormNotifier([](QWidget* widget, bool aboutToShow) {
            if (auto* const holder = qobject_cast<cFormHolder*>(widget))
            {
                if (aboutToShow)
                {
                    holder->AboutToShowForm();
                }
                else
                {
                    holder->AboutToHideForm();
                }
            }
        });
    }
    if (mManager != nullptr)
    {
        mParentWidget = mManager->GetParentWidget();
        mHadParentWidget = mParentWidget != nullptr;
    }
    for (size_t slot = 0; slot < mForms.size(); ++slot)
    {
        QWidget* form = nullptr;
        tMaker maker;
        // The real form draws with the widget graphics' fonts: a program without them gets the plain one.
        // The source-select and automatic mic mixer forms, with their thousands of widgets and their
        // links, are made at their first need: most visits never open their pages.
        if (controlData != nullptr && kMadeByTheDialog[slot] == tManager::SourceSelectForm &&
            cFontManager::HasInstance())
        {
            maker = [controlData] {
                // Built once it lies in its holder: moved there built, its whole tree would be
                // polished again.
                return MakeHeldForm(*controlData,
                                    new cSourceSelectForm(*controlData, nullptr, cSourceSelectForm::kBuiltInItsHolder),
                                    QStringLiteral("SourceSelectFormHolder"));
            };
        }
        else if (controlData != nullptr && kMadeByTheDialog[slot] == tManager::AMMForm && cFontManager::HasInstance())
        {
            maker = [controlData] {
                return MakeHeldForm(*controlData, new cAMMForm(*controlData, nullptr), QStringLiteral("AMMFormHolder"));
            };
        }
        else if (controlData != nullptr && kMadeByTheDialog[slot] == tManager::RolesForm &&
                 cFontManager::HasInstance())
        {
            form = MakeHeldForm(*controlData, new cRolesForm(*controlData, nullptr), QStringLiteral("RolesFormHolder"));
        }
        else if (kMadeByTheDialog[slot] == tManager::FXUnitForm && CanMakeFXForms(controlData))
        {
            form = MakeFXUnitForm(*controlData);
        }
        else if ((kMadeByTheDialog[slot] == tManager::InsertAForm || kMadeByTheDialog[slot] == tManager::InsertBForm) &&
                 CanMakeFXForms(controlData))
        {
            form = MakeInsertForm(*controlData, kMadeByTheDialog[slot] == tManager::InsertAForm ? cChannel::INSERT_A
                                                                                                : cChannel::INSERT_B);
        }
        else if (kMadeByTheDialog[slot] != tManager::FXForm)
        {
            form = MakePlainForm(kMadeByTheDialog[slot]);
        }
        // The FX rack form is the FX menu handler's, which registers it itself.
        mForms[slot] = sForm{kMadeByTheDialog[slot], form, std::move(maker)};
        if (mManager != nullptr && form != nullptr)
        {
            mManager->RegisterWidget(mPosition, mForms[slot].mID, mForms[slot].mWidget);
        }
        else if (mManager != nullptr && mForms[slot].mMaker)
        {
            // The manager's lookups make it through this screen, which keeps it.
            mManager->RegisterMaker(mPosition, mForms[slot].mID, [this, slot] { return Made(slot); });
        }
    }
}

cLegacyForms::~cLegacyForms()
{
    DestroyDrivers();
}

void cLegacyForms::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    mDestroyed = true;
    if (mManager != nullptr)
    {
        // The automatic mic mixer's input-assign form (6) is its own form's, but it goes with this screen too.
        // The FX rack form's id is the FX menu handler's to unregister.
        for (int id = tManager::InsertAForm; id <= tManager::AMMForm; ++id)
        {
            mManager->UnregisterWidget(mPosition, tManager::eLegacyWidgetID(id));
        }
        mManager->UnregisterWidget(mPosition, tManager::RolesForm);
    }
    for (sForm& form : mForms)
    {
        // A form never made has nothing to delete, and is never made now.
        form.mMaker = nullptr;
        delete form.mWidget.data();
    }
}

QWidget* cLegacyForms::Made(size_t slot) const
{
    sForm& form = mForms[slot];
    if (!form.mMaker)
    {
        return form.mWidget;
    }
    // Cleared first: the form is made once, and a lookup while it is made finds none.
    const tMaker maker = std::move(form.mMaker);
    form.mMaker = nullptr;
    if (mDestroyed || (mHadParentWidget && mParentWidget == nullptr))
    {
        return nullptr;
    }
    form.mWidget = maker();
    return form.mWidget;
}

QObject* cLegacyForms::rolesForm() const
{
    auto* const holder = qobject_cast<cFormHolder*>(legacyRolesForm());
    return holder != nullptr ? holder->GetForm() : nullptr;
}

QWidget* cLegacyForms::GetForm(cLegacyWidgetManager::eLegacyWidgetID id) const
{
    for (size_t slot = 0; slot < mForms.size(); ++slot)
    {
        if (mForms[slot].mID != id)
        {
            continue;
        }
        // Through the manager, which registers it as it makes it, while it still waits there.
        if (mForms[slot].mMaker && mManager != nullptr)
        {
            mManager->GetWidget(mPosition, id);
        }
        if (mForms[slot].mMaker)
        {
            // Not waiting at the manager (none, or another widget took the id): this screen's all the
            // same, over the main widget.
            QWidget* const form = Made(slot);
            if (form != nullptr && mParentWidget != nullptr)
            {
                form->setParent(mParentWidget);
            }
        }
        return Made(slot);
    }
    return nullptr;
}
