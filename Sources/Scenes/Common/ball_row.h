#pragma once

#include <initializer_list>
#include <string>

namespace ovra {
class AWidget;
class CGuiImage;
class CGuiLabel;
class CGuiPanel;
} // namespace ovra

// The row of a construction's card that shows the ball the construction brings and what the
// ball yields. A construction that brings no ball shows no row at all: neither the picture the
// card was described with nor its text with nothing filled in.
// Answers whether the row shows.
bool FillBallRow(ovra::CGuiImage* image, ovra::CGuiLabel* label, const std::string& sprite_alias,
                 const std::string& resource_text);

// The card's plate ends where the hidden row begins, so that no empty band is left; with the row
// shown it has its described height.
void FitPlateToBallRow(ovra::CGuiPanel* plate, float described_height, bool row_shown,
                       std::initializer_list<const ovra::AWidget*> row);
