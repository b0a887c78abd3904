#pragma once

// One tab: its label or icon, the content it stands for and whether it is
// shown. A tab is shared by the groups that hold it and deletes itself when
// the last of them lets it go. GUI thread only.
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

class cTabGroup;
class cTabLinkedObject;

class cTab : public QObject
{
    Q_OBJECT
public:
    cTab(QString label, cTabLinkedObject* linkedObject);

    const QString& GetLabel() const { return mLabel; }
    // Emits LabelChanged even when the label stays the same, so the tab repaints.
    void SetLabel(QString label);
    // Null when the tab shows its label.
    const QPixmap& GetIcon() const { return mIcon; }
    void SetIcon(QPixmap icon);
    cTabLinkedObject* GetLinkedObject() const { return mLinkedObject; }
    bool IsVisible() const { return mVisible; }
    // On a change, tells the bars first and then every owning group, in the order they took the tab.
    void SetVisibility(bool visible);

    void AddOwner(cTabGroup* group) { mOwners.append(group); }
    // Deletes the tab once no group holds it.
    void ReleaseOwner(cTabGroup* group);
    const QList<cTabGroup*>& GetOwners() const { return mOwners; }

    // True without linked content.
    bool TabCanClose() const;

signals:
    void LabelChanged(QString Label);
    void IconChanged(QPixmap Icon);
    void IsVisibleChanged(bool Visible);

private:
    QString mLabel;
    QPixmap mIcon;
    cTabLinkedObject* mLinkedObject;
    bool mVisible = true;
    QList<cTabGroup*> mOwners;
};
