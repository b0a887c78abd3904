#pragma once

// The QWidget forms one screen's dialog makes and registers for its QML pages
// (insert A and B, FX unit, source select, automatic mic mixer, roles), each a
// plain QWidget form at the forms' design size, named by its widget id, until
// the real forms join them. Where the UI manager holder has an FX rack, the
// insert forms and the FX unit form are the real ones, each in a form holder of
// the design size. With the screen's control data the source-select, automatic
// mic mixer and roles forms are the real ones too, in form holders of the
// design size. The FX rack form is the FX menu handler's. The real
// source-select and automatic mic mixer forms, which most visits never open,
// are made the first time anything asks for them (the page's placeholder, a
// lookup of the manager or of these forms) and kept; until then the manager
// holds their makers under their ids. Made by the dialog when the unit has
// answered and destroyed with its drivers; GUI thread. DestroyDrivers
// unregisters every id the forms of the screen use and deletes the forms made.
#include "Common/Misc/TouchScreenPosition.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <array>
#include <functional>

class cLegacyForms
{
public:
    static constexpr int kFormWidth = 1160;
    static constexpr int kFormHeight = 892;

    // manager may be null: the forms are made but nobody shows them.
    // Without control data every form is a plain one.
    cLegacyForms(cLegacyWidgetManager* manager, nTouchScreen::ePosition position,
                 const cControlData* controlData = nullptr);
    ~cLegacyForms();
    cLegacyForms(const cLegacyForms&) = delete;
    cLegacyForms& operator=(const cLegacyForms&) = delete;

    // Once: unregisters ids InsertAForm to AMMForm and RolesForm for the position and deletes the forms.
    void DestroyDrivers();

    // Null for an id the dialog makes no form for, and after DestroyDrivers. Makes a form made at its
    // first need, registered with the manager unless another widget has taken its id meanwhile.
    QWidget* GetForm(cLegacyWidgetManager::eLegacyWidgetID id) const;
    QWidget* legacyInsertAForm() const { return GetForm(cLegacyWidgetManager::InsertAForm); }
    QWidget* legacyInsertBForm() const { return GetForm(cLegacyWidgetManager::InsertBForm); }
    // The form holder of the FX unit form (or its plain stand-in).
    QWidget* legacyFXUnitForm() const { return GetForm(cLegacyWidgetManager::FXUnitForm); }
    // The form holder of the source-select form (or its plain stand-in).
    QWidget* legacySourceSelectForm() const { return GetForm(cLegacyWidgetManager::SourceSelectForm); }
    // The form holder of the automatic mic mixer form (or its plain stand-in).
    QWidget* legacyAMMForm() const { return GetForm(cLegacyWidgetManager::AMMForm); }
    // The form holder of the roles form (or its plain stand-in), and the roles form itself (null for the stand-in).
    QWidget* legacyRolesForm() const { return GetForm(cLegacyWidgetManager::RolesForm); }
    QObject* rolesForm() const;

    // A plain form of the design size, named and titled by the id.
    static QWidget* MakePlainForm(cLegacyWidgetManager::eLegacyWidgetID id);
    // Gives a form the plain form's size, name, colours and title, hidden.
    static void StylePlainForm(QWidget* form, cLegacyWidgetManager::eLegacyWidgetID id);

private:
    typedef std::function<QWidget*()> tMaker;
    struct sForm
    {
        cLegacyWidgetManager::eLegacyWidgetID mID;
        // The main widget, their parent once registered, may have taken them with it.
        QPointer<QWidget> mWidget;
        // Set until a form made at its first need is made.
        tMaker mMaker;
    };
    // The slot's form, made first if it waits; null once the screen or the main widget has gone.
    QWidget* Made(size_t slot) const;

    QPointer<cLegacyWidgetManager> mManager;
    const nTouchScreen::ePosition mPosition;
    // Mutable: asking for a form made at its first need makes it, which to callers was there all along.
    mutable std::array<sForm, 7> mForms;
    // The main widget the forms lie over; a form made after it has gone would lie over nothing, and
    // one made before would have gone with it.
    QPointer<QWidget> mParentWidget;
    bool mHadParentWidget = false;
    bool mDestroyed = false;
};
