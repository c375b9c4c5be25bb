// Label fonts between the track file's logical-font entry and Qt fonts.
#pragma once

#include "library/track/TrackLabelRec.h"

#include <QFont>
#include <cstdint>
#include <optional>

// The plain family name of a font. Qt names a family that more than one foundry provides
// "Family [Foundry]" ("Nimbus Sans [urw]"); track files and settings keep the family alone.
QString PlainFontFamily(const QString& family);

// The font the entry describes: face, pixel height (a negative height is the character height,
// a positive one the cell height, taken alike), weight, italic, underline and strike-out.
// None when the entry names no face, so the label keeps the font it has.
std::optional<QFont> FontFromLabelFont(const TTrackLabelFont& entry);

// The entry for `font` drawn in `colour` (0x00BBGGRR): its plain family name, its height as a
// negative pixel height (points at 96 pixels an inch when the font has no pixel size).
TTrackLabelFont LabelFontFromFont(const QFont& font, uint32_t colour);
