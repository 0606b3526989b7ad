#pragma once

class BOBottomPopupView;

// What a bottom popup tells its delegate; both optional.
class BOBottomPopupViewDelegate
{
public:
    virtual ~BOBottomPopupViewDelegate() = default;
    virtual void bottomPopupViewWillShow(BOBottomPopupView *popup) { (void)popup; }
    virtual void bottomPopupViewDidHidden(BOBottomPopupView *popup) { (void)popup; }
};
