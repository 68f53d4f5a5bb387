// The school-style fonts the set-up installs: each loads, has the kanji, and
// either sets vertical text with its own vertical forms (its `vert` feature,
// as HarfBuzz applies it) or not; a font without them still prints, the
// brackets and the long vowel mark then stand as in horizontal text.

#include "print/FontResolver.h"
#include "print/FontConfig.h"
#include "print/ShapingFont.h"


#include <gtest/gtest.h>

using namespace quillet;

namespace {

struct SchoolFont {
  const char* family;
  const char* package;
  bool verticalForms;
};

const SchoolFont kSchoolFonts[] = {
    {"Klee One", "fonts-klee", true},
    {"BIZ UDGothic", "fonts-morisawa-bizud-gothic", true},
    {"BIZ UDMincho", "fonts-morisawa-bizud-mincho", true},
    {"IPAexGothic", "fonts-ipaexfont-gothic", true},
    {"IPAexMincho", "fonts-ipaexfont-mincho", true},
    {"KanjiStrokeOrders", "fonts-kanjistrokeorders", false},
};

void PrintTo(const SchoolFont& font, std::ostream* os) { *os << font.family; }

class SchoolFontsTest : public testing::TestWithParam<SchoolFont> {
};

TEST_P(SchoolFontsTest, LoadsHasTheKanjiAndItsVerticalFormsAreKnown) {
  const SchoolFont& font = GetParam();
  const QString family = QString::fromLatin1(font.family);
  if (!isFamilyInstalled(family))
    GTEST_SKIP() << font.family << " is not installed (Debian package " << font.package << ")";
  // The font dialog lists the scalable fonts; chosen there, it is the font that prints.
  EXPECT_EQ(fallbackFamilies(QLatin1Char('@') + family).value(0), family);
  const ShapingFont* loaded = ShapingFont::load(family, false);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->hasGlyph(U'山'));
  // A font with vertical forms has them for every character that needs one.
  for (char32_t c : {U'（', U'〔', U'「', U'ー', U'。'})
    EXPECT_EQ(loaded->hasVerticalForm(c), font.verticalForms) << "U+" << std::hex << uint32_t(c);
}

INSTANTIATE_TEST_SUITE_P(Installed, SchoolFontsTest, testing::ValuesIn(kSchoolFonts), [](const auto& testCase) {
  std::string name = testCase.param.family;
  std::erase(name, ' ');
  return name;
});

}  // namespace
