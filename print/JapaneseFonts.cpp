#include "print/JapaneseFonts.h"

#include "data/GradeTable.h"
#include "print/FontResolver.h"
#include "print/ShapingFont.h"

namespace quillet {

std::u32string japaneseTextCharacters() {
  std::u32string characters;
  for (char32_t c = U'ぁ'; c <= U'ん'; ++c) characters += c;
  for (char32_t c = U'ァ'; c <= U'ヶ'; ++c) characters += c;
  characters += U'ー';
  for (int grade = kFirstGrade; grade <= kLastGrade; ++grade)
    for (const uint c : kanjiOfGrade(grade).toUcs4()) characters += char32_t(c);
  return characters;
}

bool isStrokeOrderFamily(const QString& family) {
  return familyOfFontName(family).compare(QLatin1String(kStrokeOrderFamily), Qt::CaseInsensitive) == 0;
}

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
