#include "print/Document.h"

namespace quillet {

Rgb QBColor(int n) {
  // The platform palette's light red is entry 12; everything else the
  // program draws is black.
  return n == 12 ? kRed : kBlack;
}

}  // namespace quillet
