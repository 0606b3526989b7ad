#pragma once

// The main page's view of a normal cloud synchronisation. Calls arrive on the main queue.
class QZVFileResourceManagerDelegate
{
public:
    virtual ~QZVFileResourceManagerDelegate() = default;
    // The downloaded records are in the store; the end follows.
    virtual void cloudSynchronizeCompleteUpdatedMainPage() {}
    virtual void normalCloudSynchronizeEventComplete(bool success) { (void)success; }
};
