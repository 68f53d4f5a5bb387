// Loads the fonts of one font name as a print job would, and says what it
// got: the primary font's family, whether fontconfig had to be loaded for
// it, and the family each character of an optional text is drawn in. The
// font cache tests run it in a private font set-up, one process per start.

#include "print/FontConfig.h"
#include "print/FontResolver.h"
#include "print/ShapingFont.h"

#include <QString>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
  using namespace quillet;
  const QString name = argc > 1 ? QString::fromUtf8(argv[1]) : QStringLiteral("@ＭＳゴシック");
  const FontChain& chain = FontChain::forName(name, false);
  const ShapingFont* font = chain.primary();
  QStringList drawnIn;
  if (argc > 2)
    for (const uint c : QString::fromUtf8(argv[2]).toUcs4()) {
      const ShapingFont* holder = chain.fontFor(char32_t(c));
      drawnIn << (holder && holder->hasGlyph(char32_t(c)) ? holder->familyName() : QStringLiteral("(none)"));
    }
  std::printf("%s\t%d\t%s\n", font ? font->familyName().toUtf8().constData() : "(none)", fontconfigLoaded() ? 1 : 0,
              drawnIn.join(QLatin1Char(',')).toUtf8().constData());
  return font ? 0 : 1;
}
