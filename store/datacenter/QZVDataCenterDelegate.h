#pragma once

// The data centre's general delegate; it declares no operations.
class QZVDataCenterDelegate
{
public:
    virtual ~QZVDataCenterDelegate() = default;
};
