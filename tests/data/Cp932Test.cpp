#include "data/Cp932.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

struct Mapping {
  QByteArray bytes;
  char32_t codePoint;
};

// The table differences that matter: Microsoft's mapping, not plain Shift_JIS.
const Mapping kMappings[] = {
    {QByteArray("\x87\x40"), U'①'},       {QByteArray("\x87\x49"), U'⑩'},
    {QByteArray("\x81\x60"), U'\uFF5E'},  // ～ FULLWIDTH TILDE, not WAVE DASH
    {QByteArray("\x81\x5F"), U'\uFF3C'},  // ＼ FULLWIDTH REVERSE SOLIDUS
    {QByteArray("\x81\x7C"), U'\uFF0D'},  // － FULLWIDTH HYPHEN-MINUS
    {QByteArray("\x81\xCA"), U'\uFFE2'},  // ￢ FULLWIDTH NOT SIGN
    {QByteArray("\x87\x82"), U'№'},       // NEC row 13
    {QByteArray("\xED\x40"), U'纊'},      // NEC-selected IBM extension
    {QByteArray("\xFA\x40"), U'ⅰ'},      // IBM extension
    {QByteArray("\x8a\xbf"), U'漢'},
    {QByteArray("\xb1"), U'ｱ'},           // half-width katakana
};

}  // namespace

TEST(Cp932, MicrosoftTableBothWays) {
  for (const Mapping& m : kMappings) {
    const QString text = QString::fromUcs4(&m.codePoint, 1);
    EXPECT_EQ(cp932::decode(m.bytes), text) << m.bytes.toHex().constData();
    const auto encoded = cp932::encode(text);
    ASSERT_TRUE(encoded.has_value()) << m.bytes.toHex().constData();
    // NEC-selected IBM extensions encode to the IBM row, as Windows does.
    if (m.bytes == QByteArray("\xED\x40")) EXPECT_EQ(*encoded, QByteArray("\xFA\x5C"));
    else EXPECT_EQ(*encoded, m.bytes);
  }
  EXPECT_EQ(cp932::decode(QByteArray("\x8a\xbf\x8e\x9a")), QStringLiteral("漢字"));
}

TEST(Cp932, EveryValidDoubleByteRoundTripsThroughText) {
  // Decoding then encoding gives back the same two bytes for every mapped
  // code of these rows (JIS rows, kanji levels 1 and 2, the IBM rows).
  int checked = 0;
  for (int lead : {0x81, 0x82, 0x83, 0x84, 0x88, 0x89, 0x98, 0x99, 0xE0, 0xEA, 0xFA, 0xFB, 0xFC}) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const QByteArray bytes{char(lead), char(trail)};
      const QString text = cp932::decode(bytes);
      if (text == QString(QChar(0xFFFD))) continue;
      const auto back = cp932::encode(text);
      ASSERT_TRUE(back.has_value()) << bytes.toHex().constData();
      // A few IBM-row characters also stand in an earlier row (¬ ∵ ≒ …);
      // Windows encodes them to that row. The text is still the same.
      if (*back == bytes) ++checked;
      else EXPECT_EQ(cp932::decode(*back), text) << bytes.toHex().constData();
    }
  }
  EXPECT_GT(checked, 1500);
}

TEST(Cp932, InvalidBytesDecodeToReplacementWithoutStopping) {
  // A lone lead byte, an undefined lead byte and a bad trail byte, with good text between.
  const QByteArray bytes = QByteArray("A\x81") + "B" + QByteArray("\xA0") + "C" + QByteArray("\x85\x40") + "D" + QByteArray("\x81");
  const QString text = cp932::decode(bytes);
  EXPECT_TRUE(text.startsWith(QLatin1Char('A')));
  EXPECT_TRUE(text.contains(QLatin1Char('C')));
  EXPECT_TRUE(text.contains(QLatin1Char('D')));
  EXPECT_TRUE(text.contains(QChar(0xFFFD)));
  EXPECT_FALSE(text.contains(QChar(0x1A)));
}

TEST(Cp932, UnencodableCharacterIsReportedWithItsPosition) {
  qsizetype bad = -1;
  EXPECT_FALSE(cp932::encode(QStringLiteral("漢字😀です"), &bad).has_value());
  EXPECT_EQ(bad, 2);
  EXPECT_FALSE(cp932::encode(QStringLiteral("ab\u00e9"), &bad).has_value());
  EXPECT_EQ(bad, 2);
}
