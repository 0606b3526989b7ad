#pragma once

class BONoticeTextView;

// Told when a notice has finished fading out.
class BONoticeTextViewDelegate
{
public:
    virtual ~BONoticeTextViewDelegate() = default;
    virtual void noticeTextViewHideActionComplete(BONoticeTextView *view) = 0;
};
