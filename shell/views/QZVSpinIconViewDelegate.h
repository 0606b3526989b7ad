#pragma once

class QZVSpinIconView;

// Hears the start and the end of a spin icon's flip.
class QZVSpinIconViewDelegate
{
public:
    virtual ~QZVSpinIconViewDelegate() = default;

    virtual void spinIconViewSpinAnimationWillStart(QZVSpinIconView *view) { (void)view; }
    virtual void spinIconViewSpinAnimationDidComplete(QZVSpinIconView *view) { (void)view; }
};
