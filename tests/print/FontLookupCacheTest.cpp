// The font lookups kept between runs: read back as written, refused when
// damaged, and dropped when anything fontconfig reads has changed. The
// end-to-end cases run a small program (FontCacheProbe) again and again in a
// private font set-up: its own fonts.conf, font folder and cache folders.

#include "data/UserCache.h"
#include "print/FontLookupCache.h"
#include "support/PrivateFonts.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace quillet;
using namespace quillet::test;

namespace {

FontLookups sampleLookups() {
  FontLookups lookups;
  lookups.environment = "FONTCONFIG_FILE=/tmp/a b\tc\nHOME=/root\n";
  lookups.stamps = {{"/etc/fonts/fonts.conf", FileStamp{true, 1700000000123456789, 2048, 42}},
                    {QByteArray("/home/u/\x8e\x4f\x94\x4e/fonts\tx"), FileStamp{}}};
  lookups.fallbacks[QStringLiteral("@ＭＳゴシック")] = {QStringLiteral("IPAGothic"), QStringLiteral("BIZ UDGothic")};
  lookups.fallbacks[QStringLiteral("none installed")] = {};
  lookups.files[{QStringLiteral("IPAGothic"), false}] = FontFile{"/usr/share/fonts/ipag.ttf", 0, 80};
  lookups.files[{QStringLiteral("Noto Sans CJK JP"), true}] = FontFile{"/usr/share/fonts/noto.ttc", 3, 200};
  lookups.files[{QStringLiteral("IPAGothic"), true}] = std::nullopt;
  return lookups;
}

TEST(FontLookupCacheFile, ReadsBackWhatItWrote) {
  const FontLookups lookups = sampleLookups();
  const std::optional<FontLookups> read = parseFontLookups(serialiseFontLookups(lookups));
  ASSERT_TRUE(read);
  EXPECT_TRUE(*read == lookups);
}

TEST(FontLookupCacheFile, ADamagedFileIsNoCache) {
  const QByteArray whole = serialiseFontLookups(sampleLookups());
  QByteArray flipped = whole;
  flipped[whole.size() / 2] = char(flipped[whole.size() / 2] ^ 0x20);
  QByteArray otherVersion = whole;
  otherVersion.insert(whole.indexOf('\n'), "9");  // a later version of the format
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"cut in the middle", whole.left(whole.size() / 2)},
      {"cut before its last line end", whole.chopped(1)},
      {"one byte changed", flipped},
      {"another version", otherVersion},
      {"something after the end", whole + "file\tx\t0\t\t0\t0\n"},
      {"not a cache at all", QByteArray("\x00\x01garbage\n", 11)},
  };
  for (const auto& c : cases) EXPECT_FALSE(parseFontLookups(c.bytes)) << c.what;
}

TEST(FontLookupCacheFile, AChangedFileOrEnvironmentMakesItStale) {
  QTemporaryDir dir;
  const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("fonts.conf")));
  const QByteArray missing = QFile::encodeName(dir.filePath(QStringLiteral("conf.d")));
  writeAll(QString::fromUtf8(file), "<fontconfig/>");
  FontLookups lookups;
  lookups.environment = fontconfigEnvironment();
  lookups.stamps = {{file, stampOf(file)}, {missing, stampOf(missing)}};
  EXPECT_TRUE(stillCurrent(lookups));

  FontLookups otherEnvironment = lookups;
  otherEnvironment.environment += "FC_LANG=ko\n";
  EXPECT_FALSE(stillCurrent(otherEnvironment));

  timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.constData(), times, 0), 0);
  EXPECT_FALSE(stillCurrent(lookups)) << "changed";
  lookups.stamps[0].second = stampOf(file);
  ASSERT_TRUE(stillCurrent(lookups));

  ASSERT_EQ(::mkdir(missing.constData(), 0755), 0);
  EXPECT_FALSE(stillCurrent(lookups)) << "a folder that was not there";
}

// The program's font loading run again and again in a private font set-up
// (support/PrivateFonts.h).
class FontCacheRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* font : {kMincho, kGothic})
      if (!QFile::exists(QString::fromLatin1(font))) GTEST_SKIP() << font << " is not installed";
    ASSERT_TRUE(fonts_.isValid());
    addFont(kMincho, QStringLiteral("fonts/a/mincho.ttf"));
  }

  static constexpr const char* kMincho = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf";
  static constexpr const char* kGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

  QString path(const QString& relative) const { return fonts_.path(relative); }
  void writeConfig(const QStringList& folders) { fonts_.writeConfig(folders); }
  void addFont(const char* font, const QString& as) { ASSERT_TRUE(fonts_.addFont(QString::fromLatin1(font), as)); }
  void removeFont(const QString& relative) { ASSERT_TRUE(fonts_.removeFont(relative)); }
  void backdate(const QString& relative) { ASSERT_TRUE(fonts_.backdate(relative)) << relative.toStdString(); }

  struct Probe {
    QString family;
    bool fontconfigLoaded = false;
    bool ok = false;
    QStringList drawnIn;  // the family of each character of the text asked for
  };

  QProcess* startProbe(const QString& text = {}) const {
    auto* process = new QProcess;
    process->setProcessEnvironment(fonts_.environment());
    QStringList arguments{QStringLiteral("@ＭＳゴシック")};
    if (!text.isEmpty()) arguments << text;
    process->start(QStringLiteral(QUILLET_FONT_PROBE), arguments);
    return process;
  }

  static Probe finish(QProcess* process) {
    Probe probe;
    probe.ok = process->waitForFinished(60000) && process->exitStatus() == QProcess::NormalExit &&
               process->exitCode() == 0;
    const QStringList fields = QString::fromUtf8(process->readAllStandardOutput()).trimmed().split(QLatin1Char('\t'));
    probe.family = fields.value(0);
    probe.fontconfigLoaded = fields.value(1) == QStringLiteral("1");
    if (!fields.value(2).isEmpty()) probe.drawnIn = fields.value(2).split(QLatin1Char(','));
    delete process;
    return probe;
  }

  Probe run(const QString& text = {}) const { return finish(startProbe(text)); }

  // Runs until the answers are kept: the first run after a change lets
  // fontconfig rebuild its own cache, whose folder is then backdated too.
  Probe settle() {
    const Probe first = run();
    backdate(QStringLiteral("fc-cache"));
    run();
    return first;
  }

  QStringList drawingFonts() const {
    return QDir(path(QStringLiteral("cache/quillet/drawing-fonts"))).entryList(QDir::Files);
  }

  PrivateFonts fonts_;
};

TEST_F(FontCacheRuns, AWarmStartOpensTheFontWithoutFontconfig) {
  const Probe cold = settle();
  EXPECT_TRUE(cold.ok);
  EXPECT_EQ(cold.family, QStringLiteral("IPAMincho")) << "the only Japanese font stands in for the gothic";
  EXPECT_TRUE(cold.fontconfigLoaded);
  const Probe warm = run();
  EXPECT_TRUE(warm.ok);
  EXPECT_EQ(warm.family, QStringLiteral("IPAMincho"));
  EXPECT_FALSE(warm.fontconfigLoaded);
  EXPECT_EQ(drawingFonts().size(), 1);
}

TEST_F(FontCacheRuns, AFontAddedOrRemovedIsSeenAtTheNextStart) {
  settle();
  ASSERT_FALSE(run().fontconfigLoaded);

  addFont(kGothic, QStringLiteral("fonts/a/gothic.ttf"));
  const Probe added = settle();
  EXPECT_TRUE(added.fontconfigLoaded);
  EXPECT_EQ(added.family, QStringLiteral("IPAGothic"));
  const Probe warm = run();
  EXPECT_FALSE(warm.fontconfigLoaded);
  EXPECT_EQ(warm.family, QStringLiteral("IPAGothic"));

  removeFont(QStringLiteral("fonts/a/gothic.ttf"));
  const Probe removed = settle();
  EXPECT_TRUE(removed.fontconfigLoaded);
  EXPECT_EQ(removed.family, QStringLiteral("IPAMincho"));
  EXPECT_FALSE(run().fontconfigLoaded);
}

TEST_F(FontCacheRuns, AChangedFontIsLookedUpAndDrawnFromANewCopy) {
  settle();
  const QStringList before = drawingFonts();
  ASSERT_EQ(before.size(), 1);
  backdate(QStringLiteral("fonts/a/mincho.ttf"));  // rewritten, as an update would
  const Probe changed = run();
  EXPECT_TRUE(changed.fontconfigLoaded);
  EXPECT_EQ(changed.family, QStringLiteral("IPAMincho"));
  const QStringList after = drawingFonts();
  ASSERT_EQ(after.size(), 1) << "the copy of the font as it was is gone";
  EXPECT_NE(after, before);
}

TEST_F(FontCacheRuns, AChangedConfigurationIsSeenAtTheNextStart) {
  settle();
  ASSERT_FALSE(run().fontconfigLoaded);
  addFont(kGothic, QStringLiteral("fonts/b/gothic.ttf"));
  EXPECT_FALSE(run().fontconfigLoaded) << "a folder fontconfig does not read changes nothing";
  writeConfig({QStringLiteral("fonts/a"), QStringLiteral("fonts/b")});
  const Probe configured = settle();
  EXPECT_TRUE(configured.fontconfigLoaded);
  EXPECT_EQ(configured.family, QStringLiteral("IPAGothic"));
  EXPECT_FALSE(run().fontconfigLoaded);
}

TEST_F(FontCacheRuns, ADamagedCacheIsIgnoredAndBuiltAgain) {
  settle();
  const QString cacheFile = path(QStringLiteral("cache/quillet/font-lookups"));
  QByteArray bytes = readAll(cacheFile);
  ASSERT_FALSE(bytes.isEmpty());
  for (const QByteArray& damaged : {bytes.left(bytes.size() / 3), QByteArray("garbage\n"), QByteArray()}) {
    writeAll(cacheFile, damaged);
    const Probe probe = run();
    EXPECT_TRUE(probe.ok);
    EXPECT_EQ(probe.family, QStringLiteral("IPAMincho"));
    EXPECT_TRUE(probe.fontconfigLoaded);
    EXPECT_TRUE(parseFontLookups(readAll(cacheFile))) << "written whole again";
    EXPECT_FALSE(run().fontconfigLoaded);
  }
}

TEST_F(FontCacheRuns, ACacheFolderThatCannotBeMadeOnlyCostsTheCache) {
  writeAll(path(QStringLiteral("not-a-folder")), "a file where the cache folder would be");
  fonts_.cacheHome = QStringLiteral("not-a-folder");
  for (int i = 0; i < 2; ++i) {
    const Probe probe = run();
    EXPECT_TRUE(probe.ok);
    EXPECT_EQ(probe.family, QStringLiteral("IPAMincho"));
    EXPECT_TRUE(probe.fontconfigLoaded);
  }
}

TEST_F(FontCacheRuns, ProcessesBuildingTheCacheAtOnceLeaveOneWholeCache) {
  settle();
  const QString cacheFolder = path(QStringLiteral("cache"));
  for (int round = 0; round < 3; ++round) {
    QDir(cacheFolder).removeRecursively();
    std::vector<QProcess*> processes;
    for (int i = 0; i < 4; ++i) processes.push_back(startProbe());
    for (QProcess* process : processes) {
      const Probe probe = finish(process);
      EXPECT_TRUE(probe.ok);
      EXPECT_EQ(probe.family, QStringLiteral("IPAMincho"));
    }
    EXPECT_TRUE(parseFontLookups(readAll(path(QStringLiteral("cache/quillet/font-lookups")))));
    EXPECT_EQ(drawingFonts().size(), 1);
    EXPECT_EQ(QDir(path(QStringLiteral("cache/quillet"))).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file left";
    const Probe warm = run();
    EXPECT_FALSE(warm.fontconfigLoaded);
    EXPECT_EQ(warm.family, QStringLiteral("IPAMincho"));
  }
}

// A character no loaded font has is looked for only in the fonts that have
// it, by their character sets: an emoji no font has loads no other font,
// Hebrew, Arabic and an emoji DejaVu has load that one font, and the answers
// are kept for the next start.
TEST_F(FontCacheRuns, AMissingCharacterLoadsOnlyAFontThatHasIt) {
  // Hebrew and Arabic are in DejaVu Sans, not in the Japanese fonts.
  const char* dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!QFile::exists(QString::fromLatin1(dejaVu))) GTEST_SKIP() << dejaVu << " is not installed";
  addFont(kGothic, QStringLiteral("fonts/a/gothic.ttf"));
  addFont(dejaVu, QStringLiteral("fonts/a/dejavu.ttf"));
  settle();
  const QString emoji = QStringLiteral("🍣");  // in no font installed here
  for (int start = 0; start < 2; ++start) {
    const Probe cold = run(QStringLiteral("山") + emoji);
    EXPECT_TRUE(cold.ok);
    EXPECT_EQ(cold.drawnIn, QStringList({QStringLiteral("IPAGothic"), QStringLiteral("(none)")}));
    EXPECT_EQ(drawingFonts().size(), 1) << "start " << start << ": only the gothic is loaded";
  }
  EXPECT_FALSE(run(emoji).fontconfigLoaded) << "the answer is kept";
  const Probe hebrewAndArabic = run(QStringLiteral("山שب😀"));
  EXPECT_EQ(hebrewAndArabic.drawnIn, QStringList({QStringLiteral("IPAGothic"), QStringLiteral("DejaVu Sans"),
                                                  QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans")}));
  EXPECT_EQ(drawingFonts().size(), 2) << "the gothic and DejaVu Sans, not the mincho";
  EXPECT_FALSE(run(QStringLiteral("山שب😀")).fontconfigLoaded) << "the answers are kept";
}

}  // namespace
