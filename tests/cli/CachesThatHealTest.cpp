// The user's cache heals: a drawing copy of a font or the font lookups that
// are damaged (the right size, the glyph table zeroed), cut off, foreign or
// stale are built again, and the sheet prints with its text, seen on the
// rendered page. The font check asks whether a font sets Japanese text: Klee
// One alone prints, the stroke-order font alone does not, nor a font that
// draws nothing. quillet-print runs in a private font set-up
// (support/PrivateFonts.h).

#include "support/PrivateFonts.h"
#include "support/RasterCompare.h"
#include "support/TestSupport.h"

#include "print/FontLookupCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

using namespace quillet;
using namespace quillet::test;

namespace {

constexpr char kMincho[] = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf";
constexpr char kKleeOne[] = "/usr/share/fonts/truetype/klee/KleeOne-Regular.ttf";

QString strokeOrderFontFile() {
  const QDir folder(QStringLiteral("/usr/share/fonts/truetype/kanjistrokeorders"));
  const QStringList files = folder.entryList({QStringLiteral("*.ttf")}, QDir::Files);
  return files.isEmpty() ? QString() : folder.filePath(files.first());
}

// The bytes of a TrueType file with one table's bytes zeroed: the file keeps
// its size and its table directory, and draws nothing from that table.
QByteArray withTableZeroed(QByteArray font, const char* tag) {
  const auto number = [&](qsizetype at, int bytes) {
    quint32 n = 0;
    for (int i = 0; i < bytes; ++i) n = (n << 8) | quint8(font[at + i]);
    return n;
  };
  const int tables = int(number(4, 2));
  for (int t = 0; t < tables; ++t) {
    const qsizetype entry = 12 + 16 * t;
    if (font.mid(entry, 4) != QByteArray(tag)) continue;
    const quint32 offset = number(entry + 8, 4), length = number(entry + 12, 4);
    font.replace(qsizetype(offset), qsizetype(length), QByteArray(qsizetype(length), '\0'));
  }
  return font;
}

struct PrintRun {
  int exitCode = -1;
  QString err;
};

class FontsOfTheirOwn : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fonts_.isValid());
    writeAll(fonts_.path(QStringLiteral("k.dat")), sampleExerciseBytes());
  }

  void install(const QString& font, const QString& as) { ASSERT_TRUE(fonts_.addFont(font, as)); }

  PrintRun print(const QString& pdf, const QStringList& options = {}) const {
    QProcess process;
    process.setProcessEnvironment(fonts_.environment());
    process.start(QStringLiteral(QUILLET_BINARY_DIR "/cli/quillet-print"),
                  options + QStringList{QStringLiteral("-o"), fonts_.path(pdf), fonts_.path(QStringLiteral("k.dat"))});
    PrintRun run;
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit) run.exitCode = process.exitCode();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
  }

  GrayImage sheet(const QString& pdf) const { return rasterisePdfPage(fonts_.path(pdf), 1, 50); }

  // The same ink, as a reader sees it: the text is where it was.
  static void expectSameInk(const GrayImage& expected, const GrayImage& got, const std::string& what) {
    const InkDifference d = compareInk(expected, got, 1);
    ASSERT_TRUE(d.sameSize) << what;
    EXPECT_GT(d.inkA, 0) << what;
    EXPECT_LE(d.unmatchedA + d.unmatchedB, d.inkA / 100) << what << ": " << d.unmatchedA << " and " << d.unmatchedB
                                                         << " of " << d.inkA << " ink pixels unmatched";
  }

  QString cacheFile(const QString& relative) const { return fonts_.path(QStringLiteral("cache/quillet/") + relative); }

  QStringList drawingCopies() const {
    return QDir(cacheFile(QStringLiteral("drawing-fonts"))).entryList(QDir::Files | QDir::Hidden);
  }

  PrivateFonts fonts_;
};

class CachesThatHeal : public FontsOfTheirOwn {
 protected:
  void SetUp() override {
    if (!QFile::exists(QString::fromLatin1(kMincho))) GTEST_SKIP() << kMincho << " is not installed";
    FontsOfTheirOwn::SetUp();
    install(QString::fromLatin1(kMincho), QStringLiteral("fonts/a/mincho.ttf"));
    // The first run builds the cache, the second lets fontconfig's own cache
    // settle (its folder backdated) and keeps the answers.
    ASSERT_EQ(print(QStringLiteral("cold.pdf")).exitCode, 0);
    ASSERT_TRUE(fonts_.backdate(QStringLiteral("fc-cache")));
    ASSERT_EQ(print(QStringLiteral("reference.pdf")).exitCode, 0);
    reference_ = sheet(QStringLiteral("reference.pdf"));
    ASSERT_EQ(drawingCopies().size(), 1);
    copy_ = cacheFile(QStringLiteral("drawing-fonts/") + drawingCopies().first());
    goodCopy_ = readAll(copy_);
    goodLookups_ = readAll(cacheFile(QStringLiteral("font-lookups")));
    ASSERT_TRUE(parseFontLookups(goodLookups_));
  }

  struct Damage {
    const char* what;
    std::function<QByteArray(const QByteArray&)> damage;
  };

  // Each damage in turn: the next run prints the sheet with its text and
  // leaves the cache file whole again.
  void expectHealed(const QString& file, const QByteArray& good, const std::vector<Damage>& damages) {
    for (const Damage& d : damages) {
      writeAll(file, d.damage(good));
      const PrintRun run = print(QStringLiteral("healed.pdf"));
      ASSERT_EQ(run.exitCode, 0) << d.what << ": " << run.err.toStdString();
      expectSameInk(reference_, sheet(QStringLiteral("healed.pdf")), d.what);
      EXPECT_EQ(readAll(file), good) << d.what << ": built again";
      EXPECT_EQ(drawingCopies().size(), 1) << d.what;
    }
  }

  GrayImage reference_;
  QString copy_;
  QByteArray goodCopy_, goodLookups_;
};

TEST_F(CachesThatHeal, ADrawingCopyIsBuiltAgainWhenItIsNotTheOneMade) {
  const QByteArray otherFont = readAll(QString::fromLatin1(kMincho));
  expectHealed(copy_, goodCopy_,
               {{"damaged: the right size, its glyph table zeroed", [](const QByteArray& b) { return withTableZeroed(b, "glyf"); }},
                {"one byte changed", [](QByteArray b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 1); return b; }},
                {"cut off", [](const QByteArray& b) { return b.left(b.size() / 2); }},
                {"cut off in its seal", [](const QByteArray& b) { return b.chopped(5); }},
                {"empty", [](const QByteArray&) { return QByteArray(); }},
                {"foreign: a font file that is no drawing copy", [&](const QByteArray&) { return otherFont; }},
                {"foreign: not a font at all", [](const QByteArray&) { return QByteArray("not a font\n"); }},
                {"stale: made before copies carried their seal", [](const QByteArray& b) { return b.chopped(48); }}});
}

TEST_F(CachesThatHeal, TheFontLookupsAreBuiltAgainWhenTheyAreNotTheOnesKept) {
  const QString lookups = cacheFile(QStringLiteral("font-lookups"));
  expectHealed(lookups, goodLookups_,
               {{"damaged: the right size, a byte zeroed",
                 [](QByteArray b) { b[b.size() / 2] = '\0'; return b; }},
                {"cut off", [](const QByteArray& b) { return b.left(b.size() / 3); }},
                {"foreign: another format", [](const QByteArray& b) { return QByteArray(b).replace("quillet-font-lookups", "other-lookups"); }},
                {"foreign: not a cache at all", [](const QByteArray&) { return QByteArray("\x00\x01garbage\n", 11); }},
                {"stale: a file it depends on has changed since",
                 [](const QByteArray& b) {
                   FontLookups kept = *parseFontLookups(b);
                   for (auto& [path, stamp] : kept.stamps) stamp.modifiedNs += 1;
                   return serialiseFontLookups(kept);
                 }}});
}

TEST_F(FontsOfTheirOwn, KleeOneAlonePrintsTheSheetInKleeOne) {
  if (!QFile::exists(QString::fromLatin1(kKleeOne))) GTEST_SKIP() << kKleeOne << " is not installed";
  install(QString::fromLatin1(kKleeOne), QStringLiteral("fonts/a/klee.ttf"));
  const PrintRun alone = print(QStringLiteral("alone.pdf"));
  ASSERT_EQ(alone.exitCode, 0) << alone.err.toStdString();
  // The sheet as it prints when Klee One is chosen among other fonts.
  install(QString::fromLatin1(kMincho), QStringLiteral("fonts/b/mincho.ttf"));
  fonts_.writeConfig({QStringLiteral("fonts/a"), QStringLiteral("fonts/b")});
  const PrintRun picked = print(QStringLiteral("chosen.pdf"), {QStringLiteral("--font"), QStringLiteral("Klee One")});
  ASSERT_EQ(picked.exitCode, 0) << picked.err.toStdString();
  expectSameInk(sheet(QStringLiteral("chosen.pdf")), sheet(QStringLiteral("alone.pdf")), "Klee One alone");
}

TEST_F(FontsOfTheirOwn, TheStrokeOrderFontAloneStopsTheJobNamingThePackages) {
  const QString strokeOrder = strokeOrderFontFile();
  if (strokeOrder.isEmpty()) GTEST_SKIP() << "fonts-kanjistrokeorders is not installed";
  install(strokeOrder, QStringLiteral("fonts/a/strokes.ttf"));
  const PrintRun run = print(QStringLiteral("w.pdf"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("日本語を印刷できるフォントがありません"))) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("fonts-ipafont-gothic"))) << run.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(fonts_.path(QStringLiteral("w.pdf"))));
}

// A font file whose glyphs are all zeroed still says it has every character;
// drawn, it shows nothing. The job stops rather than print frames with no text.
TEST_F(FontsOfTheirOwn, AFontThatDrawsNothingIsNoFontToPrintWith) {
  if (!QFile::exists(QString::fromLatin1(kMincho))) GTEST_SKIP() << kMincho << " is not installed";
  writeAll(fonts_.path(QStringLiteral("fonts/a/blank.ttf")), withTableZeroed(readAll(QString::fromLatin1(kMincho)), "glyf"));
  ASSERT_TRUE(fonts_.backdate(QStringLiteral("fonts/a/blank.ttf")));
  ASSERT_TRUE(fonts_.backdate(QStringLiteral("fonts/a")));
  for (int run = 0; run < 2; ++run) {
    const PrintRun printed = print(QStringLiteral("w.pdf"));
    EXPECT_EQ(printed.exitCode, 1) << "run " << run;
    EXPECT_TRUE(printed.err.contains(QStringLiteral("日本語を印刷できるフォントがありません"))) << printed.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fonts_.path(QStringLiteral("w.pdf"))));
  }
  EXPECT_TRUE(drawingCopies().isEmpty()) << "no copy is kept of a font that draws nothing";
}

}  // namespace
