#pragma once

// Font object interface (stands for the OLE font object).
class IFontDisp
{
public:
    virtual ~IFontDisp() = default;
};
