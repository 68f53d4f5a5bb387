#include "job/PrinterFontChoice.h"

#include "job/ComposeSheets.h"
#include "print/JapaneseFonts.h"

namespace quillet {

bool isSetAsideForText(const QString& chosenFamily) { return isStrokeOrderFamily(chosenFamily); }

QString printerFontNameFor(const QString& chosenFamily) {
  if (isSetAsideForText(chosenFamily)) return QString::fromUtf8(kDefaultPrintFont);
  const bool vertical = chosenFamily.startsWith(QLatin1Char('@')) || chosenFamily.startsWith(QChar(u'＠'));
  return vertical ? chosenFamily : QLatin1Char('@') + chosenFamily;
}

}  // namespace quillet
