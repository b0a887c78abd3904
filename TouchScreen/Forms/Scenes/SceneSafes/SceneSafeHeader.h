#pragma once

// A column or row header of a scene-safes grid: a leaf labels one grid line,
// a folding header groups headers. Each header works out the first line it
// covers (its offset) and how many lines it spans, keeps its fold state and
// whether it and all its ancestors are unfolded (or it is a root), links the
// headers of one level as a chain of siblings for the layout, and animates
// its drawn offset and opacity over 200 ms for the views, which repaint on
// updateGUI(). A root is always open. A folding header keeps up to 255 child
// headers; an entry becomes null when that child is destroyed and is skipped
// from then on. GUI thread only; owned by its QObject parent, like the two
// animations, which are its own children while they run.
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeNode.h"

#include <QString>

class QVariantAnimation;

class cSceneSafeHeader : public cSceneSafeNode
{
    Q_OBJECT
    Q_PROPERTY(QString displayName READ displayName WRITE setDisplayName NOTIFY displayNameChanged)
    Q_PROPERTY(UWORD rowCount READ rowCount NOTIFY rowCountChanged)
    Q_PROPERTY(UWORD offset READ offset NOTIFY offsetChanged)
    Q_PROPERTY(bool folded READ folded WRITE setFolded NOTIFY foldedChanged)
    Q_PROPERTY(bool allUnfoldedOrRoot READ allUnfoldedOrRoot NOTIFY allUnfoldedOrRootChanged)
    Q_PROPERTY(bool visible READ visible NOTIFY allUnfoldedOrRootChanged)
public:
    static constexpr int ANIMATION_DURATION = 200;
    // The most child headers a folding header keeps; from kManyChildren on it traces.
    static constexpr int kMaximumChildren = 255;
    static constexpr int kManyChildren = 128;

    // A leaf.
    cSceneSafeHeader(QString&& displayName, QString&& name, QObject* parent);
    // A folding header over children, in order (Column children become its QObject children).
    cSceneSafeHeader(QString&& displayName, QString&& name, NodeList& children, eOrientation orientation,
                     bool exists, QObject* parent);
    ~cSceneSafeHeader() override;

    bool isHeader() const override { return true; }
    // The header's key.
    virtual const QString& Hash() const = 0;
    // Null for a root.
    virtual cSceneSafeHeader* ParentHeader() const = 0;

    const QString& displayName() const { return mDisplayName; }
    UWORD rowCount() const { return mRowCount; }
    UWORD offset() const { return mOffset; }
    bool folded() const { return mFolded; }
    bool allUnfoldedOrRoot() const { return mAllUnfoldedOrRoot; }
    bool visible() const;
    float animatedOffset() const;
    float opacity() const;
    // Whether the header's own line of cells is drawn; never for a root.
    bool cellsVisible() const;
    cSceneSafeHeader* const* GetChildHeaders() const { return mChildHeaders; }
    UBYTE GetChildHeaderCount() const { return mChildHeaderCount; }
    cSceneSafeHeader* GetNextSibling() const { return mNextSibling.data(); }

    // A folding header's key, as its node manager found it free.
    void SetGroupKey(const QString& key) { mKey = key; }
    // A folding header found again takes the children its rebuild gives it, in order, as the
    // constructor would (Column children become its QObject children); the ones it no longer lists
    // lose it as their parent unless another took them already. The cells on its line stay.
    void SetChildHeaders(const NodeList& children, eOrientation orientation);

    // Lays out the whole tree this header is in from its root.
    void RecalculateOffsets();
    void SetupSiblings();
    void SetNextSibling(cSceneSafeHeader* header);

public slots:
    // Lays this header out from offset, then its following siblings; the line after all of them.
    UWORD setOffset(UWORD Offset);
    void setFolded(bool folded);
    void toggleFolded();
    void UpdateAllUnfoldedOrRoot();
    bool hasChildren() const { return mHasChildren; }
    void UpdateHiddenChildOffsets();
    void UpdateVisible();
    void UpdateOpacity();
    void setDisplayName(QString displayName);
    void OpacityAnimationFinished();

signals:
    void rowCountChanged(UWORD rowCount);
    void offsetChanged(UWORD offset);
    void foldedChanged(bool folded);
    void allUnfoldedOrRootChanged();
    void displayNameChanged(QString displayName);
    void updateGUI();

protected:
    // The key, kept once made: a folding header's stands for its place, whatever its children.
    const QString& KeptKey() const { return mKey; }
    void KeepKey(const QString& key) const { mKey = key; }

private slots:
    void ChildHeaderDeleted();

private:
    void LinkChildHeaders(const NodeList& kept);
    void Setup();
    void ApplyOffset(UWORD offset);
    void AnimateOffset(float target);
    void AnimateOpacity(float target);
    // Animates value (null when none runs; settled, what the last one ended on) towards target.
    void Animate(QVariantAnimation*& animation, float& settled, float target, bool opacity);
    cSceneSafeHeader* FirstChildHeader() const;
    // The flag of the parent header; true without one.
    bool ParentAllUnfoldedOrRoot() const;
    static bool AllUnfoldedOrRootOf(const cSceneSafeNode* node);

    QString mDisplayName;
    UWORD mOffset = 0;
    bool mFolded = true;
    bool mAllUnfoldedOrRoot = false;
    bool mShowCells = false;
    UWORD mRowCount = 1;
    QPointer<cSceneSafeHeader> mNextSibling;
    cSceneSafeHeader** mChildHeaders = nullptr;
    UBYTE mChildHeaderCount = 0;
    bool mHasChildren = false;
    QVariantAnimation* mOffsetAnimation = nullptr;
    QVariantAnimation* mOpacityAnimation = nullptr;
    float mSettledOffset = 0.0f;
    float mSettledOpacity = 0.0f;
    mutable QString mKey;
};
