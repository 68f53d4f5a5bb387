#pragma once
// The font of the boxes that show an exercise file line by line, beside the
// coloured bands that mark header, questions and answers.

#include <QFont>

namespace quillet {

// IPA Gothic (or a CJK monospace font) at the largest size whose lines are
// at most 12 pixels apart, so that each line stays level with its band.
QFont dataTextFont();

}  // namespace quillet
