#pragma once

#include "platform/ui/TextViewDelegate.h"
#include "shell/base/BaseScrollController.h"

#include <QString>

class QZVPlaceHolderTextView;
class QZVSignatureEditControllerDelegate;

// The signature editor, pushed by the person centre: a text view of a few lines on a bar,
// the keyboard open at once. Leaving hands the text back exactly as typed when it is at
// most 50 UTF-16 units long (line breaks count), or else warns and stays.
class QZVSignatureEditController : public BaseScrollController, public ui::TextViewDelegate
{
    Q_OBJECT
public:
    static constexpr qsizetype maxSignatureLength = 50;

    QZVSignatureEditController() = default;

    // Not owned.
    QZVSignatureEditControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVSignatureEditControllerDelegate *delegate) { m_delegate = delegate; }
    const QString &originalSignature() const { return m_originalSignature; }
    void setOriginalSignature(const QString &signature) { m_originalSignature = signature; }
    QZVPlaceHolderTextView *signatureTextView() const { return m_signatureTextView; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void popBackEventWillHappen() override;

    void signaturePassBack(const QString &signature);
    void signatureEditComplete(const QString &signature);
    void textViewDidEndEditing(ui::TextView *textView) override { (void)textView; }

    static bool signatureIsValid(const QString &signature);

private:
    void localDataInitialize() {}
    void navigationBarItemsLoad();
    void editBarLoad();

    QZVSignatureEditControllerDelegate *m_delegate = nullptr;
    QString m_originalSignature;
    QZVPlaceHolderTextView *m_signatureTextView = nullptr;
};
