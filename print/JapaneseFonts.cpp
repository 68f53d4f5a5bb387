#include "print/JapaneseFonts.h"

#include "print/FontResolver.h"
#include "print/ShapingFont.h"

namespace quillet {

bool canSetJapanese(const QString& fontName) {
  const FontChain& fonts = FontChain::forName(fontName, false);
  for (char32_t c : {U'あ', U'漢'}) {
    const ShapingFont* font = fonts.fontFor(c);
    if (!font || !font->hasGlyph(c)) return false;
  }
  return true;
}

QString noJapaneseFontMessage() {
  return QStringLiteral(
      "日本語を印刷できるフォントがありません。fonts-ipafont-gothic と fonts-ipafont-mincho を"
      "インストールして下さい（sudo apt install fonts-ipafont-gothic fonts-ipafont-mincho）。");
}

}  // namespace quillet
