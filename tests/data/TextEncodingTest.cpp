// Exercise files from anywhere: code page 932 from Windows, UTF-8 from every
// Linux editor (with or without a byte order mark), UTF-16 with its mark. One
// rule picks the encoding; bytes that cannot be read and control characters
// show as "〓" with their places named; the editor writes a file back the way
// it was read.

#include "data/Cp932.h"
#include "data/DataLoad.h"
#include "data/DataSave.h"
#include "data/FilePaths.h"
#include "data/KanjiDataFile.h"
#include "data/Shuffle.h"
#include "data/TextEncoding.h"
#include "data/ExerciseReader.h"
#include "support/TestSupport.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

QByteArray utf16(const QString& text, bool littleEndian) {
  QStringEncoder encoder(littleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
  return QByteArray(littleEndian ? "\xFF\xFE" : "\xFE\xFF", 2) + QByteArray(encoder(text));
}

QString sampleText() { return cp932::decode(sampleExerciseBytes()); }

// "ﾃｽﾄ｡" ("test." in half-width katakana, as old Windows files often have it)
// is C3 BD C4 A1 in code page 932: two valid two-byte UTF-8 sequences
// ("ýġ"). Half-width katakana 0xC2-0xDF followed by one of 0xA1-0xBF is all it
// takes, so a file of nothing but such pairs goes to UTF-8 and reads wrong.
// The rule accepts that: a real exercise file has full-width kanji or kana,
// whose code page 932 lead bytes 0x81-0x9F can never start a UTF-8 sequence,
// so the whole file fails the UTF-8 test and is read as code page 932 — as the
// same title followed by one line of kanji shows.
const QByteArray kHalfWidthTitle("\xC3\xBD\xC4\xA1", 4);

}  // namespace

TEST(TextEncoding, OneRulePicksTheEncodingOfEveryFile) {
  struct Case {
    const char* what;
    QByteArray bytes;
    TextEncoding encoding;
    QString text;  // the lines as shown, each followed by CR LF
  };
  const QString sample = sampleText();
  const Case cases[] = {
      {"code page 932", sampleExerciseBytes(), TextEncoding::Cp932, sample},
      {"UTF-8", sample.toUtf8(), TextEncoding::Utf8, sample},
      {"UTF-8 with BOM: the mark is not part of the title", "\xEF\xBB\xBF" + sample.toUtf8(),
       TextEncoding::Utf8WithBom, sample},
      {"UTF-16 LE with BOM", utf16(sample, true), TextEncoding::Utf16Le, sample},
      {"UTF-16 BE with BOM", utf16(sample, false), TextEncoding::Utf16Be, sample},
      {"pure ASCII reads the same either way", "Test 1\r\nabc\r\n", TextEncoding::Cp932,
       QStringLiteral("Test 1\r\nabc\r\n")},
      {"half-width katakana alone is also valid UTF-8", kHalfWidthTitle + "\r\n", TextEncoding::Utf8,
       QStringLiteral("ýġ\r\n")},
      {"the same title with a line of kanji is code page 932",
       kHalfWidthTitle + "\r\n" + *cp932::encode(u"漢字") + "\r\n", TextEncoding::Cp932,
       QStringLiteral("ﾃｽﾄ｡\r\n漢字\r\n")},
  };
  for (const Case& c : cases) {
    const KanjiDataFile file = KanjiDataFile::fromBytes(c.bytes);
    EXPECT_EQ(file.encoding, c.encoding) << c.what;
    QList<UnreadablePlace> places;
    EXPECT_EQ(file.displayText(&places), c.text) << c.what;
    EXPECT_TRUE(places.isEmpty()) << c.what;
    // The working copy reads back by the same rule.
    const Exercise copy = Exercise::fromBytes(file.workingCopyBytes());
    EXPECT_EQ(copy.line(1), c.text.section(QStringLiteral("\r\n"), 0, 0)) << c.what;
    EXPECT_EQ(copy.lineCount(), file.lines.size() + 1) << c.what;
  }
}

// Without a byte order mark, a file that is UTF-8 apart from a few bytes is
// UTF-8 when code page 932 would read it far worse; a code page 932 file with
// a stray byte stays code page 932.
TEST(TextEncoding, AFewBadBytesDoNotOutvoteTheRestOfTheFile) {
  struct Case {
    const char* what;
    QByteArray bytes;
    TextEncoding encoding;
    QList<std::pair<int, int>> places;  // line, column
  };
  const QByteArray utf8 = sampleText().toUtf8();
  const QByteArray cp932 = sampleExerciseBytes();
  const qsizetype secondLine = utf8.indexOf("\r\n") + 2;
  const Case cases[] = {
      {"UTF-8 with a stray byte", utf8.left(secondLine + 3) + "\xFF" + utf8.mid(secondLine + 3), TextEncoding::Utf8,
       {{2, 2}}},
      {"UTF-8 cut in its last character", utf8.left(utf8.size() - 3), TextEncoding::Utf8, {{23, 2}, {23, 3}}},
      {"code page 932 with a stray byte", cp932.left(4) + "\xFF" + cp932.mid(4), TextEncoding::Cp932, {{1, 3}}},
      {"half-width katakana and a stray byte", kHalfWidthTitle + "\xFF\r\n", TextEncoding::Cp932, {{1, 5}}},
  };
  for (const Case& c : cases) {
    const KanjiDataFile file = KanjiDataFile::fromBytes(c.bytes);
    EXPECT_EQ(file.encoding, c.encoding) << c.what;
    QList<UnreadablePlace> places;
    file.displayText(&places);
    QList<std::pair<int, int>> got;
    for (const UnreadablePlace& p : places) got.append({p.line, p.column});
    EXPECT_EQ(got, c.places) << c.what;
  }
}

TEST(TextEncoding, UnreadableBytesAndControlCharactersShowAsGetaWithTheirPlaces) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QString text;
    QList<std::pair<int, int>> places;  // line, column
  };
  const QByteArray kan = *cp932::encode(u"漢");
  const Case cases[] = {
      {"0x80", "a\x80" "b", QStringLiteral("a〓b"), {{1, 2}}},
      {"0xA0", "\xA0" "b", QStringLiteral("〓b"), {{1, 1}}},
      {"0xFD 0xFE 0xFF", kan + "\xFD\xFE\xFF", QStringLiteral("漢〓〓〓"), {{1, 2}, {1, 3}, {1, 4}}},
      {"a lead byte at the line's end", "x\r\n" + kan + "\x82\r\nz", QStringLiteral("x\r\n漢〓\r\nz"),
       {{2, 2}}},
      {"a bad trail byte keeps the byte after it", kan + "\x82 z", QStringLiteral("漢〓 z"), {{1, 2}}},
      {"an unassigned pair", "\x85\x40" "a", QStringLiteral("〓a"), {{1, 1}}},
      {"ESC of a colour code, BEL, BS, DEL", "\x1B[31mred\x07\x08\x7F\tok",
       QStringLiteral("〓[31mred〓〓〓\tok"), {{1, 1}, {1, 9}, {1, 10}, {1, 11}}},
      {"a stray byte in UTF-8 text", "\xEF\xBB\xBF漢\xFF字", QStringLiteral("漢〓字"), {{1, 2}}},
      {"a lone surrogate in UTF-16", QByteArray("\xFF\xFE" "A\0\x00\xD8" "B\0", 8),
       QStringLiteral("A〓B"), {{1, 2}}},
  };
  for (const Case& c : cases) {
    QList<UnreadablePlace> places;
    const QString shown = KanjiDataFile::fromBytes(c.bytes).displayText(&places);
    EXPECT_EQ(shown, c.text + QStringLiteral("\r\n")) << c.what;
    QList<std::pair<int, int>> got;
    for (const UnreadablePlace& p : places) got.append({p.line, p.column});
    EXPECT_EQ(got, c.places) << c.what;
  }
}

TEST(TextEncoding, LoadWarnsAndStillSucceeds) {
  QTemporaryDir dir;
  writeAll(dir.filePath(QStringLiteral("bad.dat")), "T\x80itle\r\nok\r\n\x1B[31m\r\n");
  const LoadResult r = loadDataFile(dir.path(), QStringLiteral("bad.dat"));
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(r.displayText, QStringLiteral("T〓itle\r\nok\r\n〓[31m\r\n"));
  EXPECT_EQ(r.warning,
            QStringLiteral("「bad.dat」には、読めないバイトまたは制御文字が 2 か所あります"
                           "（1 行目 2 文字目、3 行目 1 文字目）。その文字は「〓」として表示・印刷されます。"));
  // The working copy keeps the file's own bytes; only the view marks them.
  EXPECT_EQ(readAll(dir.filePath(QString::fromLatin1(kWorkingCopyName))),
            "T\x80itle\r\nok\r\n\x1B[31m\r\n\r\n");
  writeAll(dir.filePath(QStringLiteral("good.dat")), sampleExerciseBytes());
  EXPECT_TRUE(loadDataFile(dir.path(), QStringLiteral("good.dat")).warning.isEmpty());
}

TEST(TextEncoding, EditorSavesAFileBackInItsOwnEncoding) {
  const QString sample = sampleText();
  const QByteArray files[] = {sampleExerciseBytes(), sample.toUtf8(), "\xEF\xBB\xBF" + sample.toUtf8(),
                              utf16(sample, true), utf16(sample, false)};
  QTemporaryDir dir;
  for (const QByteArray& bytes : files) {
    writeAll(dir.filePath(QStringLiteral("k.dat")), bytes);
    const LoadResult loaded = loadDataFile(dir.path(), QStringLiteral("k.dat"));
    ASSERT_TRUE(loaded.ok);
    const SaveResult saved =
        saveDataFile(dir.path(), QStringLiteral("k.dat"), loaded.displayText, loaded.encoding);
    ASSERT_EQ(saved.status, SaveStatus::Saved) << saved.error.toStdString();
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("k.dat"))), bytes) << int(loaded.encoding);
    // A shuffle hands the encoding on too.
    std::mt19937_64 rng(1);
    EXPECT_EQ(shuffleDataFile(dir.path(), QStringLiteral("k.dat"), rng).encoding, loaded.encoding);
  }
  // UTF-8 holds what code page 932 cannot; code page 932 still refuses it.
  const QString emoji = QStringLiteral("漢字😀\n");
  EXPECT_EQ(*editorTextBytes(emoji, nullptr, TextEncoding::Utf8), QStringLiteral("漢字😀\r\n").toUtf8());
  EXPECT_FALSE(editorTextBytes(emoji, nullptr, TextEncoding::Cp932));
}

TEST(TextEncoding, LineEnds) {
  struct Case {
    QByteArray bytes;
    QList<QByteArray> lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},            // lone CR ends a line
      {"a\nb\n", {"a", "b"}},            // lone LF ends a line too (files from Linux editors)
      {"a\r\nb", {"a", "b"}},            // last line without an end
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\r\n\r\n", {"a", ""}},          // the working copy's extra empty line
      {"\r\n", {""}},
      {"", {}},
      {"a\n\rb", {"a", "", "b"}},        // LF then CR: two ends
      {"\x82\xa0\r\n\x82\xa2", {"\x82\xa0", "\x82\xa2"}},  // bytes kept as they are
  };
  for (const Case& c : cases)
    EXPECT_EQ(splitEncodedLines(c.bytes, TextEncoding::Cp932), c.lines) << c.bytes.toHex().constData();
}

namespace {

// The DOS end-of-file mark after the last line is no character of the set:
// neither a 〓 at the end of the last line nor a line of its own.
TEST(TextEncoding, TheDosEndOfFileMarkAfterTheLastLineIsLeftOut) {
  const QString sample = sampleText();
  const QString withoutLastEnd = sample.chopped(2);
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"code page 932, after the last line end", sampleExerciseBytes() + "\x1A"},
      {"code page 932, right after the last line", *cp932::encode(withoutLastEnd) + "\x1A"},
      {"code page 932, twice", sampleExerciseBytes() + "\x1A\x1A"},
      {"UTF-8", sample.toUtf8() + "\x1A"},
      {"UTF-8 with its mark, right after the last line", "\xEF\xBB\xBF" + withoutLastEnd.toUtf8() + "\x1A"},
      {"UTF-16 LE", utf16(sample, true) + QByteArray("\x1A\0", 2)},
      {"UTF-16 BE, right after the last line", utf16(withoutLastEnd, false) + QByteArray("\0\x1A", 2)},
  };
  for (const Case& c : cases) {
    QList<UnreadablePlace> places;
    const KanjiDataFile file = KanjiDataFile::fromBytes(c.bytes);
    EXPECT_EQ(file.lines.size(), kLinesPerSheet) << c.what;
    EXPECT_EQ(file.displayText(&places), sample) << c.what;
    EXPECT_TRUE(places.isEmpty()) << c.what;
  }
  // Inside the text it is a control character like any other.
  QList<UnreadablePlace> places;
  EXPECT_EQ(KanjiDataFile::fromBytes("a\x1A" "b\r\n").displayText(&places), QStringLiteral("a〓b\r\n"));
  EXPECT_EQ(places.size(), 1);
}

}  // namespace
