// POST /api/sheets and the set tools against a server in the test: the PDF
// is quillet-print's, byte for byte apart from its creation date; PNG pages
// turned as read; findings; option values refused as quillet-print refuses them.

#include "job/TemplateCatalogue.h"
#include "print/PageRaster.h"
#include "serve/ServerFixture.h"
#include "support/CommandLine.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QJsonArray>

namespace quillet::test {
namespace {

using ServeSheets = ServerFixture;

QByteArray withoutCreationDate(const QByteArray& pdf) {
  QList<QByteArray> kept;
  for (const QByteArray& line : pdf.split('\n'))
    if (!line.contains("/CreationDate")) kept << line;
  return kept.join('\n');
}

TEST_F(ServeSheets, ThePdfIsQuilletPrintsForTheSameJob) {
  struct Job {
    QJsonObject options;
    QStringList arguments;
  };
  const Job jobs[] = {
      {{}, {}},
      {{{"template", 3}, {"paper", "B5"}, {"practice-squares", true}, {"answers", "reading-test"}},
       {"--template", "3", "--paper", "B5", "--practice-squares", "--answers", "reading-test"}},
      {{{"template", 5}, {"answers", "print"}, {"filled-answers", true}, {"box-numbers", true}, {"shuffle", true}, {"seed", 7}},
       {"--template", "5", "--answers", "print", "--filled-answers", "--box-numbers", "--shuffle", "--seed", "7"}},
  };
  const QStringList lines = setLines("grade3-kanji.dat");
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.arguments.join(QLatin1Char(' ')).toStdString());
    const httplib::Result served = post("/api/sheets", withLines(job.options, lines));
    ASSERT_EQ(served->status, 200) << served->body;
    EXPECT_EQ(served->get_header_value("Content-Type"), "application/pdf");
    const QString out = dir.filePath(QStringLiteral("cli.pdf"));
    const ProgramRun printed =
        runQuilletPrint(job.arguments + QStringList{"-o", out, setPath(QStringLiteral("grade3-kanji.dat"))});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    ASSERT_FALSE(QFile::exists(dir.filePath(QStringLiteral("cli-2.pdf"))));  // one document: one file to compare
    EXPECT_EQ(withoutCreationDate(QByteArray::fromStdString(served->body)), withoutCreationDate(readAll(out)));
    EXPECT_EQ(served->get_header_value("X-Quillet-Pages"), std::to_string(pdfPageCount(out)));
  }
}

TEST_F(ServeSheets, EveryDocumentOfTheJobComesInOnePdf) {
  const httplib::Result served =
      post("/api/sheets", withLines({{"template", 0}, {"answers", "print"}}, setLines("grade3-kanji.dat")));
  ASSERT_EQ(served->status, 200);
  const QString pdf = dir.filePath(QStringLiteral("served.pdf"));
  writeAll(pdf, QByteArray::fromStdString(served->body));
  EXPECT_EQ(pdfPageCount(pdf), 2);  // the worksheet, then its answer copy
  EXPECT_EQ(served->get_header_value("X-Quillet-Pages"), "2");
  EXPECT_TRUE(pdfPageText(pdf, 1).contains(QStringLiteral("駅の前で待つ。")));
  EXPECT_TRUE(pdfPageText(pdf, 2).contains(QStringLiteral("えき")));
}

TEST_F(ServeSheets, APngPageIsTurnedAsReadUnlessAskedAsPrinted) {
  const QStringList lines = setLines("grade3-kanji.dat");
  const QJsonObject options{{"template", 3}, {"practice-squares", true}, {"format", "png"}, {"dpi", 50}, {"page", 2}};
  const httplib::Result turned = post("/api/sheets", withLines(options, lines));
  ASSERT_EQ(turned->status, 200) << turned->body;
  EXPECT_EQ(turned->get_header_value("Content-Type"), "image/png");
  EXPECT_EQ(turned->get_header_value("X-Quillet-Pages"), "2");
  const QImage image = QImage::fromData(QByteArray::fromStdString(turned->body), "PNG");
  const PixelSize upright = sheetPixelSize(Paper::A4, 50, true);
  EXPECT_EQ(image.size(), QSize(upright.width, upright.height));

  QJsonObject asPrinted = options;
  asPrinted.insert(QStringLiteral("as-printed"), true);
  const QImage printed = QImage::fromData(QByteArray::fromStdString(post("/api/sheets", withLines(asPrinted, lines))->body));
  EXPECT_EQ(printed.size(), image.size().transposed());

  QJsonObject beyond = options;
  beyond.insert(QStringLiteral("page"), 3);
  EXPECT_EQ(post("/api/sheets", withLines(beyond, lines))->status, 400);
}

TEST_F(ServeSheets, FindingsComeAsJsonOnRequestAndTheirCountInAHeader) {
  QStringList lines = setLines("grade3-kanji.dat");
  lines[5].clear();  // question 3 left blank
  const httplib::Result pdf = post("/api/sheets", withLines({}, lines));
  ASSERT_EQ(pdf->status, 200);
  const httplib::Result findings = post("/api/sheets", withLines({{"findings", true}}, lines));
  ASSERT_EQ(findings->status, 200);
  const QJsonObject list = jsonOf(findings);
  const int count = list.value(QStringLiteral("count")).toInt();
  EXPECT_GE(count, 1);
  EXPECT_EQ(pdf->get_header_value("X-Quillet-Findings"), std::to_string(count));
  const QJsonObject first = list.value(QStringLiteral("findings")).toArray().first().toObject();
  EXPECT_EQ(first.value(QStringLiteral("line")).toInt(), 6);
  EXPECT_FALSE(first.value(QStringLiteral("message")).toString().isEmpty());
}

TEST_F(ServeSheets, OptionValuesAreRefusedAsTheCommandLineRefusesThem) {
  const QStringList lines = setLines("grade3-kanji.dat");
  struct Case {
    QJsonObject options;
    QStringList arguments;
  };
  for (const Case& c : {Case{{{"template", 12}}, {"--template", "12"}}, Case{{{"paper", "A2"}}, {"--paper", "A2"}},
                        Case{{{"answers", "all"}}, {"--answers", "all"}}}) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    const httplib::Result refused = post("/api/sheets", withLines(c.options, lines));
    EXPECT_EQ(refused->status, 400);
    const ProgramRun printed = runQuilletPrint(c.arguments + QStringList{"-o", dir.filePath("x.pdf"), "x.dat"});
    EXPECT_TRUE(printed.err.contains(jsonOf(refused).value(QStringLiteral("error")).toString()))
        << printed.err.toStdString() << " / " << refused->body;
  }
  for (const QJsonObject& options : {QJsonObject{{"copies", 2}}, QJsonObject{{"practice-squares", "yes"}},
                                     QJsonObject{{"format", "gif"}}, QJsonObject{{"format", "png"}, {"dpi", 5000}}})
    EXPECT_EQ(post("/api/sheets", withLines(options, lines))->status, 400);
}

TEST_F(ServeSheets, TheCatalogueNamesTheTemplatesAsTheCatalogueDoes) {
  const QJsonObject catalogue = jsonOf(get("/api/catalogue"));
  QStringList names;
  for (const QJsonValue& entry : catalogue.value(QStringLiteral("templates")).toArray())
    names << entry.toObject().value(QStringLiteral("name")).toString();
  EXPECT_EQ(names, templateNames());
  // Every paper quillet-print takes, B4 and A3 included, by the same names.
  QStringList papers;
  for (const QJsonValue& paper : catalogue.value(QStringLiteral("papers")).toArray()) papers << paper.toString();
  EXPECT_EQ(papers, (QStringList{"A4", "A5", "B5", "B6", "B4", "A3"}));
  EXPECT_EQ(catalogue.value(QStringLiteral("answers")).toArray().first().toString(), QStringLiteral("none"));
}

TEST_F(ServeSheets, GradeMarksAndRetestsWorkOnTheSetsLines) {
  const httplib::Result marks =
      post("/api/grade-check", withLines({{"grade", 2}}, setLines("grade3-kanji.dat")));
  ASSERT_EQ(marks->status, 200);
  const QJsonObject check = jsonOf(marks);
  EXPECT_GT(check.value(QStringLiteral("unlearned")).toInt(), 0);
  // 駅 of question 1, a third-grade kanji, inside the side-line mark before it.
  const QJsonArray all = check.value(QStringLiteral("marks")).toArray();
  const auto station = std::find_if(all.begin(), all.end(), [](const QJsonValue& m) {
    return m.toObject().value(QStringLiteral("kanji")).toString() == QStringLiteral("駅");
  });
  ASSERT_NE(station, all.end());
  EXPECT_EQ(station->toObject().value(QStringLiteral("line")).toInt(), 4);
  EXPECT_EQ(station->toObject().value(QStringLiteral("grade")).toInt(), 3);
  const QString line4 = setLines("grade3-kanji.dat")[3];
  EXPECT_EQ(line4.toUcs4().at(station->toObject().value(QStringLiteral("start")).toInt()), U'駅');

  const QJsonArray items{QJsonObject{{"name", "grade3-kanji.dat"}, {"item", 3}},
                         QJsonObject{{"name", "grade3-kanji.dat"}, {"item", 7}}};
  const httplib::Result retest = post("/api/retest", {{"items", items}});
  ASSERT_EQ(retest->status, 200) << retest->body;
  EXPECT_EQ(jsonOf(retest).value(QStringLiteral("lines")).toArray().size(), 23);
  const QJsonArray outside{QJsonObject{{"name", "../grade3-kanji.dat"}, {"item", 1}}};
  EXPECT_EQ(post("/api/retest", {{"items", outside}})->status, 404);
}

}  // namespace
}  // namespace quillet::test
