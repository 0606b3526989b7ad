/*
 * Holds the inputs as QPointers, so a destroyed view drops out of every query: each lookup goes
 * through allTextInputViews, which skips nulled entries, and indices count only live views. Moving
 * the keyboard goes through textInputViewBecomeFirstResponder, which resigns the current holder
 * before the new one takes it.
 */
#include "BOTextInputViewCollection.h"

#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace {

bool isTextInput(const ui::View *view)
{
    return qobject_cast<const ui::TextField *>(view) || qobject_cast<const ui::TextView *>(view);
}

void setText(ui::View *view, const QString &text)
{
    if (auto *field = qobject_cast<ui::TextField *>(view))
        field->setText(text);
    else if (auto *textView = qobject_cast<ui::TextView *>(view))
        textView->setText(text);
}

} // namespace

void BOTextInputViewCollection::appendOneTextInputView(ui::View *view)
{
    if (!view || containObject(view) || !isTextInput(view))
        return;
    m_textInputViews.append(view);
}

void BOTextInputViewCollection::appendTextInputViewsWithArray(const QList<ui::View *> &views)
{
    for (ui::View *view : views)
        appendOneTextInputView(view);
}

QList<ui::View *> BOTextInputViewCollection::allTextInputViews() const
{
    QList<ui::View *> views;
    // Dead entries stay stored but are skipped, so indices refer to this filtered list: in [A, B,
    // C] with A destroyed, B has index 0.
    for (const QPointer<ui::View> &view : m_textInputViews)
        if (view)
            views << view.data();
    return views;
}

void BOTextInputViewCollection::setTextInputViews(const QList<ui::View *> &views)
{
    // No filtering here, unlike appendOneTextInputView: nullptr, duplicates and views of other
    // kinds are kept as given.
    m_textInputViews.clear();
    for (ui::View *view : views)
        m_textInputViews.append(view);
}

ui::View *BOTextInputViewCollection::firstResponderTextInputView() const
{
    for (ui::View *view : allTextInputViews())
        if (view->isFirstResponder())
            return view;
    return nullptr;
}

void BOTextInputViewCollection::allTextInputViewsResignFirstResponder()
{
    if (ui::View *view = firstResponderTextInputView())
        view->resignFirstResponder();
}

void BOTextInputViewCollection::textInputViewBecomeFirstResponder(ui::View *view)
{
    ui::View *current = firstResponderTextInputView();
    // Asking for the view that already has the keyboard does nothing, so it is not resigned and
    // taken again.
    if (current && current == view)
        return;
    if (current)
        current->resignFirstResponder();
    if (view)
        view->becomeFirstResponder();
}

void BOTextInputViewCollection::nextTextInputViewBecomeFirstResponder(ui::View *view)
{
    const qsizetype index = indexOfObject(view);
    if (index == notFound)
        return;
    // Past the last input the lookup gives nullptr, so the holder resigns and editing ends: with
    // [A, B], from B index 2 is out of range.
    textInputViewBecomeFirstResponder(objectInTextInputViewsAtIndex(index + 1));
}

void BOTextInputViewCollection::allTextInputViewsTextClear()
{
    for (ui::View *view : allTextInputViews())
        setText(view, QString());
}

qsizetype BOTextInputViewCollection::indexOfObject(const ui::View *view) const
{
    const QList<ui::View *> views = allTextInputViews();
    return view ? views.indexOf(const_cast<ui::View *>(view)) : notFound;
}

ui::View *BOTextInputViewCollection::objectInTextInputViewsAtIndex(qsizetype index) const
{
    const QList<ui::View *> views = allTextInputViews();
    // An out-of-range index, including notFound, gives nullptr, which callers treat as having no
    // next input.
    return index >= 0 && index < views.size() ? views.at(index) : nullptr;
}

bool BOTextInputViewCollection::containObject(const ui::View *view) const
{
    return indexOfObject(view) != notFound;
}

bool BOTextInputViewCollection::isEmpty() const
{
    return allTextInputViews().isEmpty();
}

double BOTextInputViewCollection::textInputViewBottomLine(ui::View *view)
{
    if (!view)
        return 0;
    if (auto *textView = qobject_cast<ui::TextView *>(view)) {
        // Layout first, so the caret rectangle reflects the current text and size.
        textView->layoutIfNeeded();
        const QRectF caret = textView->caretRectForEndOfSelection();
        return caret.y() + caret.height();
    }
    const QRectF bounds = view->bounds();
    return bounds.y() + bounds.height();
}
