// Every text of a worksheet in its place: texts that fit are drawn as the
// font sets them, longer ones are condensed into their room, and those that
// cannot be are reported. On the sheets of every example, template and
// paper, no glyph overlaps another or is crossed by a printed line.

#include "layouts/QuestionText.h"

#include "layouts/AnswerRooms.h"

#include "data/Cp932.h"
#include "data/KanjiDataFile.h"
#include "job/ComposeSheets.h"
#include "job/TemplateCatalogue.h"
#include "print/ColumnFit.h"
#include "print/FontResolver.h"
#include "print/PageRenderer.h"
#include "print/ShapingFont.h"
#include "print/TextMarkLayout.h"
#include "print/VerticalLayout.h"
#include "support/GlyphCollisions.h"
#include "support/JobSupport.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineF>

#include <algorithm>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

QStringList exampleFiles() {
  const QDir folder(QStringLiteral(QUILLET_SOURCE_DIR "/examples"));
  QStringList files;
  for (const QString& name : folder.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name))
    files << folder.filePath(name);
  return files;
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

// The sample set with lines n (1-based) replaced.
QByteArray withLines(std::initializer_list<std::pair<int, QString>> replaced) {
  QList<QByteArray> lines = sampleExerciseBytes().split('\n');
  for (const auto& [n, text] : replaced) lines[n - 1] = *cp932::encode(text) + "\r";
  return lines.join('\n');
}

QByteArray withLine(int n, const QString& text) { return withLines({{n, text}}); }

const TextOp* textOfLine(const Page& page, int line) {
  for (const DrawOp& op : page.ops)
    if (const auto* text = std::get_if<TextOp>(&op); text && text->line == line) return text;
  return nullptr;
}

// Every sheet a job can print: the worksheet and its squares, and the
// answers on each kind of answer sheet (copy, strip, answer page, filled
// key, reading test, reading/writing sheet).
TEST(TextPlacesTest, TheExamplesCollideNowhere) {
  const QStringList files = exampleFiles();
  ASSERT_FALSE(files.isEmpty());
  struct Answers {
    AnswerOption option;
    bool filled;
    const char* name;
  };
  const Answers answerSheets[] = {{AnswerOption::Print, false, "print"},
                                  {AnswerOption::Print, true, "print, filled"},
                                  {AnswerOption::ReadingTest, false, "reading-test"},
                                  {AnswerOption::ReadWrite, false, "read-write"}};
  for (const QString& file : files) {
    const QByteArray bytes = fileBytes(file);
    for (int t = 0; t < templateCount(); ++t)
      for (Paper paper : {Paper::A4, Paper::A5, Paper::B5, Paper::B6})
        for (const Answers& answers : answerSheets) {
          PrintJobInput job = jobInput(t, paper, answers.option, true, bytes);
          job.request.filledAnswers = answers.filled;
          std::vector<Document> documents;
          const ComposedSheets sheets = recordJob(job, &documents);
          ASSERT_TRUE(sheets.ok);
          for (const Document& document : documents)
            for (const Page& page : document.pages)
              EXPECT_EQ(collisions(page).join(QStringLiteral("、")).toStdString(), "")
                  << QFileInfo(file).fileName().toStdString() << " template " << t << " "
                  << paperName(paper).toStdString() << " " << answers.name;
        }
  }
}

// A question of n kanji in question 3's place, on each template.
struct PlaceCase {
  int templateIndex;
  int length;
  enum { Fits, Condensed, Reported } expected;
};

TEST(TextPlacesTest, AQuestionFitsIsCondensedOrIsReported) {
  // Question 3 is line 6. Rooms: 64 mm (templates 2, 4, 6 at 15 pt: 12 kanji fit
  // as set, 17 condensed, 20 reported), 63 mm (template 8), 89 mm (0, 1 at 12 pt),
  // 68 mm in the first row of 3, 5, 7 (14 pt).
  const PlaceCase cases[] = {
      {2, 12, PlaceCase::Fits},     {2, 14, PlaceCase::Condensed}, {2, 17, PlaceCase::Condensed},
      {2, 20, PlaceCase::Reported}, {4, 17, PlaceCase::Condensed}, {6, 20, PlaceCase::Reported},
      {0, 20, PlaceCase::Fits},     {0, 24, PlaceCase::Condensed}, {1, 40, PlaceCase::Reported},
      {3, 13, PlaceCase::Fits},     {3, 17, PlaceCase::Condensed}, {5, 20, PlaceCase::Reported},
      {7, 18, PlaceCase::Condensed}, {8, 11, PlaceCase::Fits},     {8, 20, PlaceCase::Reported},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "template " << c.templateIndex << ", " << c.length << " kanji");
    std::vector<Document> documents;
    const ComposedSheets sheets =
        recordJob(jobInput(c.templateIndex, Paper::B5, AnswerOption::None, false,
                           withLine(6, QString(c.length, QChar(u'漢')))),
                  &documents);
    ASSERT_TRUE(sheets.ok);
    const Page& page = documents.at(0).pages.at(0);
    const TextOp* question = textOfLine(page, 6);
    ASSERT_TRUE(question);
    const QuestionTextLayout& layout = questionTextLayout(c.templateIndex);
    const double s = paperScale(Paper::B5);
    const double set = layout.questionSize * s;  // points
    const double roomEnd = questionTextRooms(c.templateIndex).question.endX * s;
    const double length = columnLengthMm(*question, 1000);
    const bool reported = !sheets.findings.empty() && sheets.findings.front().line == 6;
    switch (c.expected) {
      case PlaceCase::Fits:
        EXPECT_EQ(question->pitch, 1);
        EXPECT_EQ(question->font.sizePt, set);
        EXPECT_FALSE(reported);
        break;
      case PlaceCase::Condensed:
        EXPECT_LT(question->pitch, 1);
        EXPECT_LE(question->x + length, roomEnd + 0.01);
        EXPECT_GE(length, 0.7 * c.length * set * 25.4 / 72 - 0.01);
        EXPECT_FALSE(reported);
        break;
      case PlaceCase::Reported:
        EXPECT_NEAR(length, 0.7 * c.length * set * 25.4 / 72, 0.01);
        ASSERT_TRUE(reported);
        EXPECT_EQ(sheets.findings.front().kind, Finding::TextDoesNotFit);
        EXPECT_TRUE(sheets.findings.front().message.startsWith(QStringLiteral("問 3 が"))) 
            << sheets.findings.front().message.toStdString();
        EXPECT_FALSE(sheets.findings.front().area.isEmpty());
        break;
    }
    // A condensed text keeps the middle of its band.
    EXPECT_NEAR(question->y + question->font.sizePt * 25.4 / 72 / 2,
                (layout.firstY + 2 * layout.step) * s + set * 25.4 / 72 / 2, 1e-9);
  }
}

// Ruby has no room of its own beside its column: where a frame comes that
// close (template 5's answer boxes), the reading is reported as crossing a
// line, not as leaving the paper.
TEST(TextPlacesTest, RubyCrossedByARuleIsReportedAsSuch) {
  const QString question = QStringLiteral("大きな｜湖《みずうみ》の岸で昔話を聞く。");
  for (const int t : {4, 5}) {
    std::vector<Document> documents;
    const ComposedSheets sheets = recordJob(jobInput(t, Paper::B5, AnswerOption::None, false, withLine(5, question)), &documents);
    ASSERT_TRUE(sheets.ok);
    if (t == 4) {
      EXPECT_TRUE(sheets.findings.empty()) << sheets.findings.front().message.toStdString();
      continue;
    }
    ASSERT_EQ(sheets.findings.size(), 1u);
    EXPECT_EQ(sheets.findings.front().kind, Finding::RubyCrossesLine);
    EXPECT_EQ(sheets.findings.front().message, QStringLiteral("問 2 のふりがな「みずうみ」が線に重なっています"));
  }
}

// Each place that prints answers, on B5, with answer 3 (line 16) or, for a
// reading item, the word its question 3 (line 6) asks about.
struct AnswerPlace {
  const char* name;
  int templateIndex;
  AnswerOption answers;
  size_t document, page;
  double x, sizePt;
  const TextRoom& room;
  bool readingItem = false;
};

const AnswerPlace kCopy{"answer copy", 0, AnswerOption::Print, 1, 0, 120, 12, answerCopyRoom()};
const AnswerPlace kStrip{"answer strip", 1, AnswerOption::Print, 0, 0, 75, 9, answerStripRoom(2)};
// The answer page sets its answers in the size of its heading.
const AnswerPlace kAnswerPage{"answer page", 2, AnswerOption::Print, 0, 1, 21, 20, answerPageRoom()};
const AnswerPlace kReadingTest{"reading test", 4, AnswerOption::ReadingTest, 0, 1, 21, 27, readingTestAnswerRoom()};
const AnswerPlace kReadWrite{"read/write", 6, AnswerOption::ReadWrite, 0, 1, 21, 27, readingBracketRoom()};
const AnswerPlace kReadWriteWord{"read/write word", 6, AnswerOption::ReadWrite, 0, 1, 21, 27, readingBracketRoom(), true};

struct AnswerCase {
  const AnswerPlace& place;
  int length;
  enum { Fits, Condensed, Reported } expected;
};

TEST(TextPlacesTest, AnAnswerFitsIsCondensedOrIsReported) {
  // Rooms: copy 39 mm at 12 pt (9 kanji fit, 13 condense, 14 are reported),
  // strip 29 mm at 9 pt (9, 12, 14), answer page 138 mm at 20 pt (19, 27,
  // 28), reading test 63 mm at 27 pt (6, 7, 10), brackets 39 mm (4, 5, 6).
  const AnswerCase cases[] = {
      {kCopy, 9, AnswerCase::Fits},          {kCopy, 13, AnswerCase::Condensed},
      {kCopy, 14, AnswerCase::Reported},     {kStrip, 9, AnswerCase::Fits},
      {kStrip, 12, AnswerCase::Condensed},   {kStrip, 14, AnswerCase::Reported},
      {kAnswerPage, 19, AnswerCase::Fits},   {kAnswerPage, 27, AnswerCase::Condensed},
      {kAnswerPage, 28, AnswerCase::Reported}, {kReadingTest, 6, AnswerCase::Fits},
      {kReadingTest, 7, AnswerCase::Condensed}, {kReadingTest, 10, AnswerCase::Reported},
      {kReadWrite, 4, AnswerCase::Fits},     {kReadWrite, 5, AnswerCase::Condensed},
      {kReadWrite, 6, AnswerCase::Reported}, {kReadWriteWord, 4, AnswerCase::Fits},
      {kReadWriteWord, 6, AnswerCase::Reported},
  };
  for (const AnswerCase& c : cases) {
    const AnswerPlace& place = c.place;
    SCOPED_TRACE(testing::Message() << place.name << ", " << c.length << " kanji");
    const QString kanji(c.length, QChar(u'漢'));
    const QByteArray bytes =
        place.readingItem ? withLines({{6, kanji}, {16, QStringLiteral("かん")}}) : withLine(16, kanji);
    const int line = place.readingItem ? 6 : 16;
    std::vector<Document> documents;
    const ComposedSheets sheets = recordJob(jobInput(place.templateIndex, Paper::B5, place.answers, false, bytes), &documents);
    ASSERT_TRUE(sheets.ok);
    const TextOp* answer = textOfLine(documents.at(place.document).pages.at(place.page), line);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->x, place.x);
    const double natural = c.length * place.sizePt * 25.4 / 72;
    const double length = columnLengthMm(*answer, 1000);
    const auto finding = std::find_if(sheets.findings.begin(), sheets.findings.end(), [&](const Finding& f) {
      return f.line == line && f.kind == Finding::TextDoesNotFit;
    });
    const bool reported = finding != sheets.findings.end();
    switch (c.expected) {
      case AnswerCase::Fits:
        EXPECT_EQ(answer->pitch, 1);
        EXPECT_EQ(answer->font.sizePt, place.sizePt);
        break;
      case AnswerCase::Condensed:
        EXPECT_LT(answer->pitch, 1);
        EXPECT_LE(answer->x + length, place.room.endX + 0.01);
        EXPECT_GE(length, 0.7 * natural - 0.01);
        break;
      case AnswerCase::Reported:
        EXPECT_NEAR(length, 0.7 * natural, 0.01);
        break;
    }
    EXPECT_EQ(reported, c.expected == AnswerCase::Reported);
    if (reported) {
      EXPECT_TRUE(finding->message.startsWith(place.readingItem ? QStringLiteral("問 3 が") : QStringLiteral("答え 3 が")))
          << finding->message.toStdString();
    }
  }
}

// What the teacher reads: an answer too long for the copy's box, and on the
// reading/writing sheet a question (two kanji words, so the one asked about
// is not known) too long for the brackets even at its smallest size.
TEST(TextPlacesTest, AReportSaysWhatRunsIntoWhat) {
  struct Report {
    int templateIndex;
    AnswerOption answers;
    QByteArray bytes;
    int document;
    QString message;
  };
  // 18 characters: 57 mm at 9 points, more than the brackets' 39 mm take at 70 %.
  const QString longQuestion = QString(8, QChar(u'漢')) + QStringLiteral("と") + QString(9, QChar(u'字'));
  const Report reports[] = {
      {0, AnswerOption::Print, withLine(16, QString(14, QChar(u'漢'))), 1,
       QStringLiteral("答え 3 が解答欄からはみ出しています")},
      {0, AnswerOption::ReadWrite, withLines({{6, longQuestion}, {16, QStringLiteral("かん")}}), 0,
       QStringLiteral("問 3 が読みがなのかっこに重なっています")},
  };
  for (const Report& report : reports) {
    SCOPED_TRACE(report.message.toStdString());
    std::vector<Document> documents;
    const ComposedSheets sheets =
        recordJob(jobInput(report.templateIndex, Paper::B5, report.answers, false, report.bytes), &documents);
    ASSERT_TRUE(sheets.ok);
    const auto finding = std::find_if(sheets.findings.begin(), sheets.findings.end(),
                                      [](const Finding& f) { return f.kind == Finding::TextDoesNotFit; });
    ASSERT_NE(finding, sheets.findings.end());
    EXPECT_EQ(finding->message, report.message);
    EXPECT_EQ(finding->document, report.document);
    EXPECT_FALSE(finding->area.isEmpty());
    EXPECT_EQ(std::count_if(sheets.findings.begin(), sheets.findings.end(),
                            [](const Finding& f) { return f.kind == Finding::TextDoesNotFit; }),
              1);
  }
}

TEST(TextPlacesTest, TheLongTitleOfTheWritingExampleStaysInTheTitleBox) {
  const QByteArray bytes = fileBytes(QStringLiteral(QUILLET_SOURCE_DIR "/examples/grade2-writing.dat"));
  for (int t = 2; t <= 8; ++t) {
    std::vector<Document> documents;
    const ComposedSheets sheets = recordJob(jobInput(t, Paper::B5, AnswerOption::None, false, bytes), &documents);
    ASSERT_TRUE(sheets.ok);
    const TextOp* title = textOfLine(documents.at(0).pages.at(0), 1);
    ASSERT_TRUE(title);
    const double roomEnd = questionTextRooms(t).header.endX * paperScale(Paper::B5);
    EXPECT_LE(title->x + columnLengthMm(*title, 1000), roomEnd + 0.01) << "template " << t;
    EXPECT_TRUE(sheets.findings.empty()) << "template " << t << ": " << sheets.findings.front().message.toStdString();
  }
}

}  // namespace
