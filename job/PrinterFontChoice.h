#pragma once
// The font command, for the window's font dialog and quillet-print's --font
// alike: which font name a chosen family gives the printer, and so the job.

#include <QString>

namespace quillet {

// Sheets are set in a vertical font, whose name is the family's with "@" in
// front (a name that has the mark keeps it); the job keeps that font while
// the printer reports this same name. The stroke-order font draws the
// models only: chosen for the sheets, it gives the default vertical font.
QString printerFontNameFor(const QString& chosenFamily);

// Whether the chosen family is set aside for the default (the stroke-order font).
bool isSetAsideForText(const QString& chosenFamily);

}  // namespace quillet
