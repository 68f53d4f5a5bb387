// The text layer of the PDFs a job writes: copying or searching a worksheet
// gives exactly what it prints, in the order it was printed, the vertical
// forms of brackets, small kana and punctuation included.

#include "data/Cp932.h"
#include "print/FontConfig.h"
#include "print/PdfOutput.h"
#include "job/ComposeSheets.h"
#include "support/JobSupport.h"
#include "job/TemplateCatalogue.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet;

namespace {

// An exercise file whose every line is full of characters that take a
// vertical form in the font, or turn sideways.
QByteArray verticalFormsExercise() {
  const char16_t* lines[] = {
      u"〔たて〕書きの「かっこ」（テスト）", u"第１０回", u"──の〔よみ〕を書きましょう。",
      u"青い〔みずうみ〕を見る。", u"「しょう」ゃゅょっ、", u"（かっこ）の中ー～", u"ァィゥェォ。", u"1０ページ。",
      u"ちょっと待つ。", u"キャッチボール。", u"「はい」と言う。", u"ー～ー～。", u"〔ぎゅうにゅう〕",
      u"みずうみ", u"しょう", u"かっこ", u"ァ", u"ページ", u"ちょっと", u"きゃっち", u"はい", u"ー", u"ぎゅうにゅう"};
  QByteArray out;
  for (const char16_t* line : lines) {
    const std::optional<QByteArray> encoded = cp932::encode(QString::fromUtf16(line));
    if (!encoded) throw std::runtime_error("test line not in code page 932");
    out += *encoded + "\r\n";
  }
  return out;
}

// Spaces (the ideographic one too) print nothing, so a reader finds none.
QString withoutSpace(const QString& text) {
  QString out;
  for (QChar c : text)
    if (!c.isSpace()) out += c;
  return out;
}

// What a page prints, as a reader copies it: its texts in drawing order.
QString printedText(const Page& page) {
  QString text;
  for (const DrawOp& op : page.ops)
    if (const auto* t = std::get_if<TextOp>(&op)) text += t->text;
  return withoutSpace(text);
}

QString extractedText(const QString& pdf, int page) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), QString::number(page),
                                              QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
  EXPECT_TRUE(process.waitForFinished(30000));
  return withoutSpace(QString::fromUtf8(process.readAllStandardOutput()));
}

struct Job {
  int templateIndex;
  AnswerOption answers;
  bool practiceSquares;
  Paper paper;
};

TEST(PdfTextLayerTest, EveryPageReadsExactlyAsItPrintsForEveryTemplateAndExtraSheet) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
  if (!isFamilyInstalled(QStringLiteral("IPAGothic"))) GTEST_SKIP() << "IPAGothic is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());

  std::vector<Job> jobs;
  for (int t = 0; t < templateCount(); ++t) jobs.push_back({t, AnswerOption::Print, false, Paper::A4});
  // Each extra sheet on each grade band (templates 0, 3 and 6 start the bands).
  for (int t : {0, 3, 6}) {
    jobs.push_back({t, AnswerOption::ReadingTest, true, Paper::B5});
    jobs.push_back({t, AnswerOption::ReadWrite, false, Paper::B6});
  }
  const QByteArray exercises[] = {test::sampleExerciseBytes(), verticalFormsExercise()};
  int checked = 0;
  for (const QByteArray& exercise : exercises) {
    for (const Job& job : jobs) {
      std::vector<Document> documents;
      ASSERT_TRUE(test::recordJob(
          test::jobInput(job.templateIndex, job.paper, job.answers, job.practiceSquares, exercise), &documents).ok);
      for (size_t d = 0; d < documents.size(); ++d) {
        const Document& document = documents[d];
        const QString path = dir.filePath(QStringLiteral("job%1.pdf").arg(++checked));
        test::writeAll(path, renderPdf(document));
        for (size_t p = 0; p < document.pages.size(); ++p) {
          SCOPED_TRACE("template " + std::to_string(job.templateIndex) + " answers " +
                       std::to_string(int(job.answers)) + " document " + std::to_string(d) + " page " +
                       std::to_string(p + 1));
          const QString expected = printedText(document.pages[p]);
          EXPECT_EQ(extractedText(path, int(p) + 1), expected);
        }
      }
    }
  }
}

}  // namespace
