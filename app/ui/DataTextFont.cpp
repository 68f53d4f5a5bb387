/*
 * Picks the data-box font by shrinking the pixel size until the line spacing is at most 12 pixels.
 */
#include "app/ui/DataTextFont.h"

#include <QFontMetrics>
#include <QStringList>

namespace quillet {

QFont dataTextFont() {
  constexpr int kPitch = 12;
  QFont font;
  font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")});
  font.setStyleHint(QFont::TypeWriter);
  // Tries 12 down to 7 pixels; if none fits, 7 stays set.
  for (int size = kPitch; size > kPitch / 2; --size) {
    font.setPixelSize(size);
    if (QFontMetrics(font).lineSpacing() <= kPitch) break;
  }
  return font;
}

}  // namespace quillet
