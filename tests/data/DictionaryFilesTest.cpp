// A named pipe or a device put where a dictionary should be is refused at
// once with a message naming it and its Debian package: no wait for a
// writer that never comes, no reading of /dev/zero until memory runs out.

#include "data/readings/Edict.h"
#include "data/readings/Kanjidic2.h"
#include "data/readings/MecabTagger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

using namespace quillet;

namespace {

struct NotAFile {
  const char* what;
  QString path;
  const char16_t* kind;
};

// A named pipe and /dev/zero, each under the name a dictionary goes by.
std::vector<NotAFile> notFiles(const QTemporaryDir& dir, const QString& name) {
  const QString fifo = dir.filePath(QStringLiteral("fifo-") + name);
  const QString zero = dir.filePath(QStringLiteral("zero-") + name);
  EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
  return {{"a named pipe", fifo, u"名前付きパイプ"},
          {"/dev/zero", zero, u"デバイス"},
          {"/dev/zero itself", QStringLiteral("/dev/zero"), u"デバイス"}};
}

TEST(DictionaryFiles, KanjiReadingsAndWordsRefuseWhatIsNoFile) {
  const struct {
    const char* name;
    const char16_t* package;
    std::function<bool(const QString&, QString*)> load;
  } dictionaries[] = {
      {"kanjidic2.xml.gz", u"kanjidic-xml", [](const QString& path, QString* error) { return Kanjidic2().load(path, error); }},
      {"edict", u"edict", [](const QString& path, QString* error) { return Edict().load(path, error); }},
  };
  QTemporaryDir dir;
  for (const auto& dictionary : dictionaries) {
    for (const NotAFile& c : notFiles(dir, QString::fromLatin1(dictionary.name))) {
      QString error;
      EXPECT_FALSE(dictionary.load(c.path, &error)) << dictionary.name << ", " << c.what;
      EXPECT_TRUE(error.contains(c.path)) << c.what << ": " << error.toStdString();
      EXPECT_TRUE(error.contains(QStringView(c.kind))) << c.what << ": " << error.toStdString();
      EXPECT_TRUE(error.contains(QStringView(dictionary.package))) << c.what << ": " << error.toStdString();
    }
  }
}

TEST(DictionaryFiles, TheMorphemeDictionaryRefusesWhatIsNoFile) {
  const QString installed = QStringLiteral("/var/lib/mecab/dic/ipadic-utf8");
  if (!QFile::exists(installed + QStringLiteral("/sys.dic"))) GTEST_SKIP() << "mecab-ipadic-utf8 is not installed";
  QTemporaryDir dir;
  for (const char* name : {"sys.dic", "matrix.bin", "char.bin"}) {
    for (const bool pipe : {true, false}) {
      // The installed dictionary, one of its files replaced.
      const QString folder = dir.filePath(QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(pipe));
      ASSERT_TRUE(QDir().mkpath(folder));
      for (const QString& file : QDir(installed).entryList(QDir::Files)) {
        if (file != QLatin1String(name)) {
          ASSERT_TRUE(QFile::link(installed + QLatin1Char('/') + file, folder + QLatin1Char('/') + file));
        }
      }
      const QString replaced = folder + QLatin1Char('/') + QLatin1String(name);
      if (pipe)
        ASSERT_EQ(::mkfifo(QFile::encodeName(replaced).constData(), 0644), 0);
      else
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), replaced));
      qputenv("QUILLET_MECAB_DIC", QFile::encodeName(folder));
      QString error;
      EXPECT_EQ(MecabTagger::open(&error), nullptr) << name;
      qunsetenv("QUILLET_MECAB_DIC");
      EXPECT_TRUE(error.contains(replaced)) << name << ": " << error.toStdString();
      EXPECT_TRUE(error.contains(pipe ? u"名前付きパイプ" : u"デバイス")) << name << ": " << error.toStdString();
      EXPECT_TRUE(error.contains(u"mecab-ipadic-utf8")) << name;
    }
  }
}

}  // namespace
