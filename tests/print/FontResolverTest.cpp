#include "print/FontResolver.h"
#include "print/ShapingFont.h"


#include "print/FontConfig.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

// A machine as the rules see it: which families exist, which cover Japanese.
struct Machine {
  QStringList installed;
  QStringList japanese;
};

QStringList resolve(const QString& fontName, const Machine& machine) {
  return fallbackFamilies(
      fontName, [&](const QString& family) { return machine.installed.contains(family, Qt::CaseInsensitive); },
      machine.japanese);
}

const Machine kIpaMachine{{"IPAGothic", "IPAMincho", "IPAPGothic", "IPAPMincho", "DejaVu Sans"},
                          {"IPAGothic", "IPAMincho", "IPAPGothic", "IPAPMincho"}};
const Machine kNotoMachine{{"Noto Sans CJK JP", "Noto Serif CJK JP", "DejaVu Sans"},
                           {"Noto Sans CJK JP", "Noto Serif CJK JP"}};
const Machine kOtherJapaneseMachine{{"Takao Gothic", "DejaVu Sans"}, {"Takao Gothic"}};

struct RuleCase {
  const char* fontName;
  const Machine* machine;
  const char* expectedFirst;
};

TEST(FontResolverTest, PicksTheFirstFamilyByTheFontName) {
  const RuleCase cases[] = {
      {"@ＭＳゴシック", &kIpaMachine, "IPAGothic"},
      {"ＭＳ ゴシック", &kIpaMachine, "IPAGothic"},
      {"@MS Gothic", &kIpaMachine, "IPAGothic"},
      {"@ヒラギノ角ゴシック", &kIpaMachine, "IPAGothic"},
      {"@ＭＳ 明朝", &kIpaMachine, "IPAMincho"},
      {"@MS Mincho", &kIpaMachine, "IPAMincho"},
      {"@ＭＳ Ｐゴシック", &kIpaMachine, "IPAPGothic"},
      {"@ＭＳ Ｐ明朝", &kIpaMachine, "IPAPMincho"},
      {"@IPAMincho", &kIpaMachine, "IPAMincho"},  // installed: used as is
      {"＠IPAMincho", &kIpaMachine, "IPAMincho"},
      {"@DejaVu Sans", &kIpaMachine, "DejaVu Sans"},
      {"@No Such Font", &kIpaMachine, "IPAGothic"},  // unknown design: the default
      {"", &kIpaMachine, "IPAGothic"},
      {"@", &kIpaMachine, "IPAGothic"},
      {"@ＭＳゴシック", &kNotoMachine, "Noto Sans CJK JP"},
      {"@ＭＳ 明朝", &kNotoMachine, "Noto Serif CJK JP"},
      {"@ＭＳゴシック", &kOtherJapaneseMachine, "Takao Gothic"},
      {"@ＭＳ 明朝", &kOtherJapaneseMachine, "Takao Gothic"},
  };
  for (const RuleCase& c : cases) {
    const QStringList families = resolve(QString::fromUtf8(c.fontName), *c.machine);
    ASSERT_FALSE(families.isEmpty()) << c.fontName;
    EXPECT_EQ(families.first(), QString::fromUtf8(c.expectedFirst)) << c.fontName;
  }
}

TEST(FontResolverTest, FallsBackToTheDefaultGothicThenEveryJapaneseFontOnce) {
  EXPECT_EQ(resolve("@DejaVu Sans", kIpaMachine),
            QStringList({"DejaVu Sans", "IPAGothic", "IPAMincho", "IPAPGothic", "IPAPMincho"}));
  EXPECT_EQ(resolve("@ＭＳ 明朝", kIpaMachine),
            QStringList({"IPAMincho", "IPAGothic", "IPAPGothic", "IPAPMincho"}));
  // Nothing that is not installed, nothing twice, even in another case.
  EXPECT_EQ(resolve("@ipagothic", kIpaMachine),
            QStringList({"ipagothic", "IPAMincho", "IPAPGothic", "IPAPMincho"}));
  EXPECT_TRUE(resolve("@ＭＳゴシック", Machine{}).isEmpty());
}

class InstalledFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!isFamilyInstalled(QStringLiteral("IPAGothic"))) GTEST_SKIP() << "IPAGothic is not installed";
  }
};

TEST_F(InstalledFontsTest, TheDefaultVerticalFontPrintsInIpaGothic) {
  const FontChain& chain = FontChain::forName(QStringLiteral("@ＭＳゴシック"), false);
  ASSERT_NE(chain.primary(), nullptr);
  EXPECT_EQ(chain.primary()->familyName(), QStringLiteral("IPAGothic"));
  EXPECT_EQ(&chain, &FontChain::forName(QStringLiteral("@ＭＳゴシック"), false)) << "loaded once";
}

TEST_F(InstalledFontsTest, CharactersMissingFromTheChosenFontComeFromAJapaneseFont) {
  if (!isFamilyInstalled(QStringLiteral("DejaVu Sans"))) GTEST_SKIP() << "DejaVu Sans is not installed";
  const FontChain& chain = FontChain::forName(QStringLiteral("@DejaVu Sans"), false);
  ASSERT_NE(chain.fontFor(U'A'), nullptr);
  EXPECT_EQ(chain.fontFor(U'A')->familyName(), QStringLiteral("DejaVu Sans"));
  ASSERT_NE(chain.fontFor(U'漢'), nullptr);
  EXPECT_EQ(chain.fontFor(U'漢')->familyName(), QStringLiteral("IPAGothic"));
  // In no font at all: the primary font, whose layout then leaves a gap.
  EXPECT_EQ(chain.fontFor(U'\U0010FFFD'), chain.primary());
}

// IPA Gothic has no bold face: bold shapes like regular and is thickened
// when painted.
TEST_F(InstalledFontsTest, BoldWithoutABoldFaceReusesTheRegularFont) {
  const ShapingFont* regular = ShapingFont::load(QStringLiteral("IPAGothic"), false);
  const ShapingFont* bold = ShapingFont::load(QStringLiteral("IPAGothic"), true);
  ASSERT_NE(regular, nullptr);
  ASSERT_NE(bold, nullptr);
  EXPECT_NE(regular, bold);
  EXPECT_FALSE(regular->needsEmboldening());
  EXPECT_TRUE(bold->needsEmboldening());
  EXPECT_EQ(hb_font_get_face(regular->hbFont()), hb_font_get_face(bold->hbFont()));
}

TEST_F(InstalledFontsTest, FamiliesThatCannotBeLoadedGiveNoFont) {
  EXPECT_EQ(ShapingFont::load(QStringLiteral("No Such Family 12345"), false), nullptr);
}

}  // namespace
