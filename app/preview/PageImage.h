#pragma once
// A page as a picture for the screen, drawn by the same renderer as the PDF.

#include "print/Document.h"

#include <QImage>

namespace quillet {

// The whole sheet at dotsPerInch on white paper, upright as printed or
// turned 90 degrees clockwise as it is read (renderPageToBuffer).
QImage renderPageImage(const Page& page, Paper paper, double dotsPerInch, bool turnedAsRead);

}  // namespace quillet
