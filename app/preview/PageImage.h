#pragma once
// One page of a document as a picture for the screen. Every page the preview
// shows is drawn here, by the same renderer that writes the PDF files, so
// what is seen is what prints.

#include "print/Document.h"

#include <QImage>

namespace quillet {

// The page on white paper at the given resolution, the whole paper (margins
// included) from its top-left corner. turnedAsRead turns it 90 degrees
// clockwise, as the sheet is read.
QImage renderPageImage(const Page& page, Paper paper, double dpi, bool turnedAsRead);

}  // namespace quillet
