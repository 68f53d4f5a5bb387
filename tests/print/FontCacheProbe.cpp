// Loads the fonts of one font name as a print job would, and says what it
// got: the primary font's family, whether fontconfig had to be loaded for
// it, and the drawing fonts in the cache. The font cache tests run it in a
// private font set-up, one process per start.

#include "print/FontConfig.h"
#include "print/FontResolver.h"
#include "print/ShapingFont.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
  using namespace quillet;
  const QString name = argc > 1 ? QString::fromUtf8(argv[1]) : QStringLiteral("@ＭＳゴシック");
  const ShapingFont* font = FontChain::forName(name, false).primary();
  std::printf("%s\t%d\n", font ? font->familyName().toUtf8().constData() : "(none)", fontconfigLoaded() ? 1 : 0);
  return font ? 0 : 1;
}
