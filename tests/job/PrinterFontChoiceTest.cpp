// The font command's one rule, for the window's font dialog and
// quillet-print's --font alike: a family prints in its vertical font, and
// the stroke-order font, which draws the models only, gives the default.

#include "job/ComposeSheets.h"
#include "job/PrinterFontChoice.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

TEST(PrinterFontChoice, AFamilyPrintsInItsVerticalFontAndTheStrokeOrderFontGivesTheDefault) {
  const struct {
    const char* chosen;
    const char* printed;
  } cases[] = {
      {"Klee One", "@Klee One"},
      {"IPAMincho", "@IPAMincho"},
      {"@IPA明朝", "@IPA明朝"},
      {"＠IPA明朝", "＠IPA明朝"},
      {"KanjiStrokeOrders", kDefaultPrintFont},
      {"@kanjistrokeorders", kDefaultPrintFont},
  };
  for (const auto& c : cases)
    EXPECT_EQ(printerFontNameFor(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.printed)) << c.chosen;
}

}  // namespace
