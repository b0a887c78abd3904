/*
 * Lays out, folds and fades the headers of a grid as one tree. A fold change runs in two passes:
 * UpdateAllUnfoldedOrRoot() carries the open flag down from the changed header, then
 * RecalculateOffsets() climbs to the root and setOffset() hands out lines along first children and
 * sibling links. The second pass reads the flag the first one wrote, so their order is fixed. Both
 * rely on the child array from LinkChildHeaders(), and the layout also on the chain from
 * SetupSiblings(). Fades start from allUnfoldedOrRootChanged, which each header relays to its
 * child headers.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeHeader.h"

#include "JVNet/Core/Trace.h"

#include <QVariantAnimation>

#include <algorithm>

cSceneSafeHeader::cSceneSafeHeader(QString&& displayName, QString&& name, QObject* parent)
    : cSceneSafeNode(std::move(name), true, parent), mDisplayName(std::move(displayName))
{
    Setup();
}

cSceneSafeHeader::cSceneSafeHeader(QString&& displayName, QString&& name, NodeList& children,
                                   eOrientation orientation, bool exists, QObject* parent)
    // The count is one byte: children past it are left out whole, not laid out, keyed or given cells.
    : cSceneSafeNode(std::move(name), children.mid(0, kMaximumChildren), orientation, exists, parent),
      mDisplayName(std::move(displayName)), mHasChildren(true)
{
    // The trace starts at 129 children, before any is dropped: 200 are traced and all kept, 300
    // are traced and cut to the first 255.
    if (children.size() > kManyChildren)
    {
        DEBUG_ERR_TRACE("Too many children");
    }
    Setup();
    LinkChildHeaders(GetChildren());
}

void cSceneSafeHeader::LinkChildHeaders(const NodeList& kept)
{
    mChildHeaderCount = UBYTE(std::min(int(kept.size()), int(kMaximumChildren)));
    mChildHeaders = new cSceneSafeHeader*[mChildHeaderCount == 0 ? 1 : mChildHeaderCount];
    for (int i = 0; i < mChildHeaderCount; ++i)
    {
        // A child that is not a header leaves a null entry, so indices still match the node list
        // and the loops over this array must test for null.
        mChildHeaders[i] = qobject_cast<cSceneSafeHeader*>(kept[i]);
    }
    for (int i = 0; i < mChildHeaderCount; ++i)
    {
        if (mChildHeaders[i] != nullptr)
        {
            // Signal to signal: a change announced by this header is announced again by each
            // child, and so on down to the leaves.
            connect(this, &cSceneSafeHeader::allUnfoldedOrRootChanged, mChildHeaders[i],
                    &cSceneSafeHeader::allUnfoldedOrRootChanged);
            connect(mChildHeaders[i], &QObject::destroyed, this, &cSceneSafeHeader::ChildHeaderDeleted);
        }
    }
}

void cSceneSafeHeader::SetChildHeaders(const NodeList& children, eOrientation orientation)
{
    const NodeList kept = children.mid(0, kMaximumChildren);
    bool same = mHasChildren && kept.size() == mChildHeaderCount;
    for (int i = 0; same && i < mChildHeaderCount; ++i)
    {
        // The parent is compared too, because another header may have taken a child that is still
        // listed here; the list then has to be linked again.
        const cSceneSafeNode* const parent =
            orientation == Column ? kept[i]->GetColumnParent() : kept[i]->GetRowParent();
        same = mChildHeaders[i] == kept[i] && parent == this;
    }
    if (same)
    {
        return;
    }
    if (children.size() > kManyChildren)
    {
        DEBUG_ERR_TRACE("Too many children");
    }
    // The old links go first. A child in both the old and the new list would otherwise be
    // connected twice and relay each change twice.
    for (int i = 0; i < mChildHeaderCount; ++i)
    {
        if (cSceneSafeHeader* const child = mChildHeaders[i])
        {
            disconnect(this, &cSceneSafeHeader::allUnfoldedOrRootChanged, child,
                       &cSceneSafeHeader::allUnfoldedOrRootChanged);
            disconnect(child, &QObject::destroyed, this, &cSceneSafeHeader::ChildHeaderDeleted);
        }
    }
    delete[] mChildHeaders;
    mChildHeaders = nullptr;
    mHasChildren = true;
    // The base class takes the new list before the flags are updated below, since that update
    // reads each child's parent.
    ReplaceChildHeaders(kept, orientation);
    LinkChildHeaders(kept);
    for (int i = 0; i < mChildHeaderCount; ++i)
    {
        // A child moved here from under another header takes this one's fold state.
        if (mChildHeaders[i] != nullptr && mChildHeaders[i]->GetExists())
        {
            mChildHeaders[i]->UpdateAllUnfoldedOrRoot();
        }
    }
}

void cSceneSafeHeader::Setup()
{
    // A change of existence thus reaches the fade in two steps: UpdateVisible() emits
    // allUnfoldedOrRootChanged, which runs UpdateOpacity() here and is relayed to the children.
    connect(this, &cSceneSafeNode::existsChanged, this, &cSceneSafeHeader::UpdateVisible);
    connect(this, &cSceneSafeHeader::allUnfoldedOrRootChanged, this, &cSceneSafeHeader::UpdateOpacity);
}

void cSceneSafeHeader::Animate(QVariantAnimation*& animation, float& settled, float target, bool opacity)
{
    // Made when a change is to be shown and deleted once it has been: thousands of headers keep
    // only the value an animation ended on.
    if (animation == nullptr)
    {
        animation = new QVariantAnimation(this);
        animation->setDuration(ANIMATION_DURATION);
        animation->setStartValue(settled);
        connect(animation, &QVariantAnimation::valueChanged, this, &cSceneSafeHeader::updateGUI);
        // The lambda runs long after this call returns, so both references must be to members of
        // this header, not to locals of the caller.
        QVariantAnimation** const slot = &animation;
        float* const value = &settled;
        connect(animation, &QAbstractAnimation::finished, this, [this, slot, value, opacity] {
            // The value drawn last, exactly as the animation left it.
            *value = (*slot)->currentValue().toFloat();
            *slot = nullptr;
            if (opacity)
            {
                OpacityAnimationFinished();
            }
        });
    }
    else
    {
        animation->setStartValue(animation->currentValue().toFloat());
    }
    // Starting a running animation has no effect and its clock is not reset: one given a new
    // target after 150 ms ends there in the 50 ms left.
    animation->setEndValue(target);
    // A running animation goes on towards the new end; a new one deletes itself once it ends.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

cSceneSafeHeader::~cSceneSafeHeader()
{
    // The model deletes marked headers; a child reused elsewhere is unmarked by its next rebuild.
    // One another folding header took over is not this one's to mark.
    for (int i = 0; i < mChildHeaderCount; ++i)
    {
        cSceneSafeHeader* const child = mChildHeaders[i];
        if (child != nullptr && (child->GetColumnParent() == this || child->GetRowParent() == this))
        {
            child->SetMarked(true);
        }
    }
    delete[] mChildHeaders;
    mChildHeaders = nullptr;
    mChildHeaderCount = 0;
}

// Null, or a node that is not a header, gives false, whereas ParentAllUnfoldedOrRoot() gives true
// without a parent. Callers therefore test for null first.
bool cSceneSafeHeader::AllUnfoldedOrRootOf(const cSceneSafeNode* node)
{
    const auto* header = qobject_cast<const cSceneSafeHeader*>(node);
    return header != nullptr && header->mAllUnfoldedOrRoot;
}

bool cSceneSafeHeader::ParentAllUnfoldedOrRoot() const
{
    const cSceneSafeHeader* const parent = ParentHeader();
    return parent == nullptr || parent->mAllUnfoldedOrRoot;
}

// Only the parent's flag counts, not this header's own fold: a folded header stays visible as long
// as everything above it is open.
bool cSceneSafeHeader::visible() const
{
    return ParentAllUnfoldedOrRoot();
}

float cSceneSafeHeader::animatedOffset() const
{
    return mOffsetAnimation != nullptr ? mOffsetAnimation->currentValue().toFloat() : mSettledOffset;
}

float cSceneSafeHeader::opacity() const
{
    return mOpacityAnimation != nullptr ? mOpacityAnimation->currentValue().toFloat() : mSettledOpacity;
}

bool cSceneSafeHeader::cellsVisible() const
{
    if (GetColumnParent() == nullptr && GetRowParent() == nullptr)
    {
        return false;
    }
    // A leaf starts out folded as well, so its line of cells shows once its parent is open.
    // mShowCells adds the time of a running fade.
    return mShowCells || (mFolded && ParentAllUnfoldedOrRoot());
}

cSceneSafeHeader* cSceneSafeHeader::FirstChildHeader() const
{
    for (int i = 0; i < mChildHeaderCount; ++i)
    {
        if (mChildHeaders[i] != nullptr)
        {
            return mChildHeaders[i];
        }
    }
    return nullptr;
}

UWORD cSceneSafeHeader::setOffset(UWORD offset)
{
    ApplyOffset(offset);
    UWORD end = offset;
    cSceneSafeHeader* const first = mHasChildren ? FirstChildHeader() : nullptr;
    if (!mAllUnfoldedOrRoot)
    {
        end = UWORD(offset + 1);
    }
    else if (first != nullptr)
    {
        // The first child starts on this header's line; the sibling chain lays out the rest.
        end = first->setOffset(offset);
    }
    const UWORD span = UWORD(end - mOffset);
    UWORD result = end;
    if (mNextSibling)
    {
        result = mNextSibling->setOffset(end);
    }
    if (span != mRowCount)
    {
        mRowCount = span;
        emit rowCountChanged(span);
    }
    return result;
}

void cSceneSafeHeader::ApplyOffset(UWORD offset)
{
    if (mOffset != offset)
    {
        AnimateOffset(float(offset));
        mOffset = offset;
        emit offsetChanged(offset);
    }
    if (mHasChildren && !mAllUnfoldedOrRoot)
    {
        // Everything under a closed header sits on its line, to unfold from there.
        for (int i = 0; i < mChildHeaderCount; ++i)
        {
            if (mChildHeaders[i] != nullptr)
            {
                mChildHeaders[i]->ApplyOffset(mOffset);
            }
        }
    }
}

// A fold moves every line after it, also under other parents, so the layout starts again at the
// root, from the offset the root already has.
void cSceneSafeHeader::RecalculateOffsets()
{
    cSceneSafeHeader* root = this;
    while (cSceneSafeHeader* const parent = root->ParentHeader())
    {
        root = parent;
    }
    root->setOffset(root->mOffset);
}

// Moves the direct children here whether or not this header is closed; ApplyOffset() goes deeper
// only below closed ones.
void cSceneSafeHeader::UpdateHiddenChildOffsets()
{
    for (int i = 0; i < mChildHeaderCount; ++i)
    {
        if (mChildHeaders[i] != nullptr)
        {
            mChildHeaders[i]->ApplyOffset(mOffset);
        }
    }
}

void cSceneSafeHeader::UpdateAllUnfoldedOrRoot()
{
    cSceneSafeNode* const column = GetColumnParent();
    cSceneSafeNode* const row = GetRowParent();
    bool flag = true;
    if (column == nullptr && row == nullptr)
    {
        flag = true;
    }
    else if (mFolded)
    {
        flag = false;
    }
    else if (column != nullptr && !AllUnfoldedOrRootOf(column))
    {
        flag = false;
    }
    else if (row != nullptr)
    {
        flag = AllUnfoldedOrRootOf(row);
    }
    // An unchanged flag ends the descent, as the children take nothing else from this header.
    if (flag == mAllUnfoldedOrRoot)
    {
        return;
    }
    // Must be stored before the loop, because each child reads it through its parent.
    mAllUnfoldedOrRoot = flag;
    mShowCells = mFolded && ParentAllUnfoldedOrRoot();
    for (int i = 0; i < mChildHeaderCount; ++i)
    {
        cSceneSafeHeader* const child = mChildHeaders[i];
        if (child == nullptr)
        {
            continue;
        }
        if (child->GetExists())
        {
            child->UpdateAllUnfoldedOrRoot();
        }
        // A child may go with the updates above.
        if (mChildHeaders[i] != nullptr)
        {
            // Sent for this header's children, whose visibility and opacity follow the flag just
            // stored. Children that do not exist get the signal too, though their own flag is not
            // updated.
            emit child->allUnfoldedOrRootChanged();
        }
    }
}

void cSceneSafeHeader::setFolded(bool folded)
{
    if (mFolded == folded)
    {
        return;
    }
    mFolded = folded;
    emit foldedChanged(folded);
    UpdateAllUnfoldedOrRoot();
    RecalculateOffsets();
}

void cSceneSafeHeader::toggleFolded()
{
    // Leaves are ignored here, while setFolded() accepts them.
    if (!mHasChildren)
    {
        return;
    }
    mFolded = !mFolded;
    emit foldedChanged(mFolded);
    UpdateAllUnfoldedOrRoot();
    RecalculateOffsets();
}

void cSceneSafeHeader::AnimateOffset(float target)
{
    Animate(mOffsetAnimation, mSettledOffset, target, false);
}

void cSceneSafeHeader::AnimateOpacity(float target)
{
    // Set for fades in both directions, so the cells stay drawn while opacity runs down from 1 to
    // 0; OpacityAnimationFinished() then works out the lasting value.
    mShowCells = true;
    Animate(mOpacityAnimation, mSettledOpacity, target, true);
}

void cSceneSafeHeader::UpdateOpacity()
{
    AnimateOpacity(ParentAllUnfoldedOrRoot() ? 1.0f : 0.0f);
}

void cSceneSafeHeader::OpacityAnimationFinished()
{
    // Drawn while it fades out, dropped once the fade has ended.
    mShowCells = mFolded && ParentAllUnfoldedOrRoot();
}

void cSceneSafeHeader::UpdateVisible()
{
    // Emitted without any change of the flag, to run UpdateOpacity() again here and in the headers
    // below.
    emit allUnfoldedOrRootChanged();
}

void cSceneSafeHeader::setDisplayName(QString displayName)
{
    if (mDisplayName == displayName)
    {
        return;
    }
    mDisplayName = std::move(displayName);
    emit displayNameChanged(mDisplayName);
}

void cSceneSafeHeader::ChildHeaderDeleted()
{
    // Only the address is compared: when destroyed is emitted, the header part of the child has
    // already been torn down.
    QObject* const gone = sender();
    for (int i = 0; i < mChildHeaderCount; ++i)
    {
        if (mChildHeaders[i] == gone)
        {
            mChildHeaders[i] = nullptr;
        }
    }
}

// Walks backwards so that each child's successor is known, skipping null entries: A, null, C gives
// A to C and C to none. The links are weak, so a destroyed header cuts the chain before it until
// this runs again; it is also needed after SetChildHeaders(), which does not link siblings.
void cSceneSafeHeader::SetupSiblings()
{
    if (!mHasChildren)
    {
        return;
    }
    cSceneSafeHeader* next = nullptr;
    for (int i = mChildHeaderCount - 1; i >= 0; --i)
    {
        cSceneSafeHeader* const child = mChildHeaders[i];
        if (child == nullptr)
        {
            continue;
        }
        child->mNextSibling = next;
        child->SetupSiblings();
        next = child;
    }
}

void cSceneSafeHeader::SetNextSibling(cSceneSafeHeader* header)
{
    // SetupSiblings() links only the levels below, so this header's own successor has to be set
    // here.
    mNextSibling = header;
    SetupSiblings();
}
