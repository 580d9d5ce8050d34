#pragma once

#include <string>

// Where the field's layers and bonuses show explosions: the field keeps them and draws them
// above the chips.
class IExplosionContainer {
public:
    // An explosion of the alias at a screen point; scale 0 is the natural size.
    virtual void AddExplosion(const std::string& alias, float x, float y, float scale) = 0;
    // The same at the centre of a cell.
    virtual void AddExplosionAtCell(const std::string& alias, int cell, float scale) = 0;

protected:
    ~IExplosionContainer() = default;
};
