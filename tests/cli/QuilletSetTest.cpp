// quillet-set from the outside: `check` on a table of sets (kanji with and
// without ruby, outside the table, kana only, marks, UTF-8 and code page 932
// input), `ruby` writing a new set in the input's encoding and nothing else.

#include "support/CommandLine.h"
#include "support/Dictionaries.h"
#include "support/TestSupport.h"

#include "data/Cp932.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

// Lines shown as text when a comparison fails.
void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace {

enum class Encoding { Utf8, Utf8WithBom, Cp932 };

// A set of 23 lines: a title, a class line, an instruction, then the given
// questions and answers (the rest kana).
QStringList setLines(const QStringList& questions, const QStringList& answers = {}) {
  QStringList lines = {QStringLiteral("かんじテスト"), QStringLiteral("　　がつ　　にち"),
                       QStringLiteral("よみを　かきましょう。")};
  for (int i = 0; i < 10; ++i) lines << questions.value(i, QStringLiteral("あさ。"));
  for (int i = 0; i < 10; ++i) lines << answers.value(i, QStringLiteral("あさ"));
  return lines;
}

QByteArray encoded(const QStringList& lines, Encoding encoding) {
  const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  switch (encoding) {
    case Encoding::Utf8: return text.toUtf8();
    case Encoding::Utf8WithBom: return "\xEF\xBB\xBF" + text.toUtf8();
    case Encoding::Cp932: return cp932::encode(text).value();
  }
  return {};
}

QStringList decodedLines(const QByteArray& bytes, Encoding encoding) {
  const QString text = encoding == Encoding::Cp932       ? cp932::decode(bytes)
                       : encoding == Encoding::Utf8WithBom ? QString::fromUtf8(bytes.mid(3))
                                                           : QString::fromUtf8(bytes);
  QStringList lines = text.split(QStringLiteral("\r\n"));
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

const char* nameOf(Encoding encoding) {
  return encoding == Encoding::Cp932 ? "CP932" : encoding == Encoding::Utf8 ? "UTF-8" : "UTF-8 with BOM";
}

class QuilletSet : public testing::Test {
 protected:
  QTemporaryDir folder;
  QString write(const char* name, const QStringList& lines, Encoding encoding) {
    const QString path = folder.filePath(QString::fromUtf8(name));
    writeAll(path, encoded(lines, encoding));
    return path;
  }
  QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
};

}  // namespace

TEST_F(QuilletSet, CheckListsEachKanjiAboveTheGradeWithoutRuby) {
  struct Case {
    const char* what;
    QStringList questions;
    QStringList answers;
    int grade;
    QStringList expected;  // after "k.dat:"
  };
  const Case cases[] = {
      {"a kanji without ruby", {QStringLiteral("駅の前で待つ。")}, {}, 2,
       {QStringLiteral("4: 問 1: 「駅」は 3 年"), QStringLiteral("4: 問 1: 「待」は 3 年")}},
      {"the same at its grade", {QStringLiteral("駅の前で待つ。")}, {}, 3, {}},
      {"ruby covers it", {QStringLiteral("駅《えき》の前で待《ま》つ。")}, {}, 2, {}},
      {"barred ruby over a run", {QStringLiteral("｜東京駅《とうきょうえき》に行く。")}, {}, 1,
       {QStringLiteral("4: 問 1: 「行」は 2 年")}},
      {"a side line is no ruby", {QStringLiteral("［＃傍線］駅［＃傍線終わり］の前。")}, {}, 2,
       {QStringLiteral("4: 問 1: 「駅」は 3 年")}},
      {"outside the table", {}, {QStringLiteral("憂鬱")}, 6,
       {QStringLiteral("14: 答え 1: 「憂」は小学校では習わない"), QStringLiteral("14: 答え 1: 「鬱」は小学校では習わない")}},
      {"kana only", {QStringLiteral("あさがおが　さいた。")}, {}, 1, {}},
      {"the last answer", {}, {QStringLiteral("あ"), {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("橋")}, 2,
       {QStringLiteral("23: 答え 10: 「橋」は 3 年")}},
  };
  for (const Encoding encoding : {Encoding::Utf8, Encoding::Cp932}) {
    for (const Case& c : cases) {
      const QString file = write("k.dat", setLines(c.questions, c.answers), encoding);
      const ProgramRun run = runQuilletSet({QStringLiteral("check"), QStringLiteral("--grade"), QString::number(c.grade), file});
      QStringList expected;
      for (const QString& line : c.expected) expected << file + u':' + line;
      EXPECT_EQ(run.exitCode, c.expected.isEmpty() ? 0 : 1) << c.what << ", " << nameOf(encoding);
      EXPECT_EQ(run.out.split(u'\n', Qt::SkipEmptyParts), expected) << c.what << ", " << nameOf(encoding);
      EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
  }
}

TEST_F(QuilletSet, CheckGoesOnPastAFileItCannotReadAndSaysSo) {
  const QString good = write("a.dat", setLines({QStringLiteral("駅。")}), Encoding::Utf8);
  const QString missing = folder.filePath(QStringLiteral("none.dat"));
  const ProgramRun run = runQuilletSet({QStringLiteral("check"), QStringLiteral("--grade=2"), missing, good});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.err.contains(u"none.dat")) << run.err.toStdString();
  EXPECT_EQ(run.out.trimmed(), good + QStringLiteral(":4: 問 1: 「駅」は 3 年"));

  for (const QStringList& wrong : {QStringList{QStringLiteral("check"), good},
                                   QStringList{QStringLiteral("check"), QStringLiteral("--grade"), QStringLiteral("7"), good},
                                   QStringList{QStringLiteral("ruby"), QStringLiteral("--grade"), QStringLiteral("2"), good},
                                   QStringList{QStringLiteral("print"), QStringLiteral("--grade"), QStringLiteral("2"), good}}) {
    const ProgramRun refused = runQuilletSet(wrong);
    EXPECT_EQ(refused.exitCode, 2) << wrong.join(u' ').toStdString();
    EXPECT_TRUE(refused.err.contains(u"--help")) << refused.err.toStdString();
  }
}

TEST_F(QuilletSet, RubyWritesANewSetInTheInputsEncodingWithReadingsOnExactlyThoseKanji) {
  if (const std::string missing = missingDictionaryPackages(NeedsEdict::No); !missing.empty())
    GTEST_SKIP() << missing;
  const QStringList questions = {QStringLiteral("駅の前で待つ。"), QStringLiteral("［＃傍線］電話［＃傍線終わり］をかける。"),
                                 QStringLiteral("今日は晴れ。"), QStringLiteral("｜東京駅《とうきょうえき》に行く。"),
                                 QStringLiteral("二億円の家。"),
                                 // Writing questions: the answer is read as the question asks.
                                 QStringLiteral("（あたら）しい　本。"), QStringLiteral("（はるかぜ）が　ふく。")};
  const QStringList answers = {{}, {}, {}, {}, {}, QStringLiteral("新"), QStringLiteral("春風")};
  QStringList expected = setLines({QStringLiteral("駅《えき》の前《まえ》で待《ま》つ。"),
                                   QStringLiteral("［＃傍線］｜電《でん》｜話《わ》［＃傍線終わり］をかける。"),
                                   QStringLiteral("今日《きょう》は晴《は》れ。"),
                                   QStringLiteral("｜東京駅《とうきょうえき》に行《い》く。"),
                                   QStringLiteral("二億円の家《いえ》。"), QStringLiteral("（あたら）しい　本。"),
                                   QStringLiteral("（はるかぜ）が　ふく。")},
                                  {{}, {}, {}, {}, {}, QStringLiteral("新《あたら》"),  // not しん
                                   QStringLiteral("｜春《はる》｜風《かぜ》")});          // not しゅんぷう
  for (const Encoding encoding : {Encoding::Utf8, Encoding::Utf8WithBom, Encoding::Cp932}) {
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    const QString input = write("k.dat", setLines(questions, answers), encoding);
    const QByteArray before = readAll(input);
    const QString output = folder.filePath(QStringLiteral("out.dat"));
    const ProgramRun run = runQuilletSet({QStringLiteral("ruby"), QStringLiteral("--grade"), QStringLiteral("1"),
                                          QStringLiteral("-o"), output, input});
    ASSERT_EQ(run.exitCode, 0) << nameOf(encoding) << run.err.toStdString();
    const QByteArray written = readAll(output);
    EXPECT_EQ(written.startsWith("\xEF\xBB\xBF"), encoding == Encoding::Utf8WithBom) << nameOf(encoding);
    EXPECT_EQ(decodedLines(written, encoding), expected) << nameOf(encoding);
    // 二億 gets no reading, and the teacher is told where.
    EXPECT_TRUE(run.err.contains(QStringLiteral("8: 問 5: 「億」の読みは"))) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("4: 問 1: 駅《えき》"))) << run.out.toStdString();
    EXPECT_EQ(readAll(input), before);
    EXPECT_EQ(files(), (QStringList{QStringLiteral("k.dat"), QStringLiteral("out.dat")}));
  }
}

TEST_F(QuilletSet, RubyNeverWritesOverItsInputAndNamesTheMissingPackage) {
  const QString input = write("k.dat", setLines({QStringLiteral("駅の前。")}), Encoding::Cp932);
  const QByteArray before = readAll(input);
  const QString link = folder.filePath(QStringLiteral("link.dat"));
  QFile::link(input, link);
  for (const QString& output : {input, link}) {
    const ProgramRun run = runQuilletSet({QStringLiteral("ruby"), QStringLiteral("--grade"), QStringLiteral("2"),
                                          QStringLiteral("-o"), output, input});
    EXPECT_EQ(run.exitCode, 1) << output.toStdString();
    EXPECT_TRUE(run.err.contains(u"k.dat") || run.err.contains(u"link.dat")) << run.err.toStdString();
  }
  EXPECT_EQ(readAll(input), before);

  // A line it cannot read would be written back wrong: no new set at all.
  const QString unreadable = folder.filePath(QStringLiteral("bad.dat"));
  writeAll(unreadable, QByteArray(encoded(setLines({QStringLiteral("駅の前。")}), Encoding::Cp932)).replace("\x81\x42", "\xFF\xFF"));
  const QString fromBad = folder.filePath(QStringLiteral("from-bad.dat"));
  const ProgramRun bad = runQuilletSet({QStringLiteral("ruby"), QStringLiteral("--grade"), QStringLiteral("2"),
                                        QStringLiteral("-o"), fromBad, unreadable});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_TRUE(bad.err.contains(u"bad.dat")) << bad.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(fromBad));

  // Without MeCab's dictionary or KANJIDIC2, ruby says which package to
  // install and writes nothing; check needs neither.
  const QString output = folder.filePath(QStringLiteral("out.dat"));
  const QStringList withoutMecab = {QStringLiteral("QUILLET_MECAB_DIC=/nonexistent")};
  const QStringList withoutKanjidic = {QStringLiteral("QUILLET_KANJIDIC2=/nonexistent.xml.gz")};
  const ProgramRun noMecab = runQuilletSet(
      {QStringLiteral("ruby"), QStringLiteral("--grade"), QStringLiteral("2"), QStringLiteral("-o"), output, input},
      withoutMecab);
  EXPECT_EQ(noMecab.exitCode, 1);
  EXPECT_TRUE(noMecab.err.contains(u"mecab-ipadic-utf8")) << noMecab.err.toStdString();
  const ProgramRun noKanjidic = runQuilletSet(
      {QStringLiteral("ruby"), QStringLiteral("--grade"), QStringLiteral("2"), QStringLiteral("-o"), output, input},
      withoutKanjidic);
  EXPECT_EQ(noKanjidic.exitCode, 1);
  EXPECT_TRUE(noKanjidic.err.contains(u"kanjidic-xml")) << noKanjidic.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(output));
  const ProgramRun check = runQuilletSet({QStringLiteral("check"), QStringLiteral("--grade"), QStringLiteral("2"), input},
                                         withoutMecab + withoutKanjidic);
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_TRUE(check.out.contains(QStringLiteral("「駅」は 3 年"))) << check.out.toStdString();
}
