#pragma once

class BOSwitchableIcon;

// Hears a switchable icon change its state by a tap.
class BOSwitchableIconDelegate
{
public:
    virtual ~BOSwitchableIconDelegate() = default;

    virtual void switchableIconStateChanged(BOSwitchableIcon *icon) { (void)icon; }
};
