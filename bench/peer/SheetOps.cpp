// Writes the drawing operations of a print job as JSON, for the ReportLab
// peer (reportlab_sheets.py), which draws the same sheets in Python: the same
// texts at the same places and sizes, the same lines, boxes and dotted pens.
// Usage: quillet-sheet-ops EXERCISE.dat > sheets.json
// (the 3-page job: template 3, A4, practice squares, reading test).

#include "data/KanjiDataFile.h"
#include "job/ComposeSheets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using namespace quillet;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: quillet-sheet-ops EXERCISE.dat\n", stderr);
    return 2;
  }
  KanjiDataFile data;
  QString error;
  if (!readKanjiDataFile(QString::fromLocal8Bit(argv[1]), &data, &error)) {
    std::fputs(error.toUtf8().constData(), stderr);
    return 1;
  }
  PrintRequest request;
  request.templateIndex = 3;
  request.paper = Paper::A4;
  request.practiceSquares = true;
  request.answers = AnswerOption::ReadingTest;
  const ComposedSheets sheets = composeSheets(Exercise::fromDataFile(data), request);
  if (!sheets.ok) return 1;

  QJsonArray pages;
  for (const Document& document : sheets.documents) {
    const QSizeF paper = paperSizeMm(document.paper);
    for (const Page& page : document.pages) {
      QJsonArray ops;
      for (const DrawOp& op : page.ops) {
        if (const auto* text = std::get_if<TextOp>(&op)) {
          ops.append(QJsonObject{{"text", text->text}, {"x", text->x}, {"y", text->y},
                                 {"size", text->font.sizePt}, {"bold", text->font.bold},
                                 {"color", double(text->color & 0xffffff)}});
        } else {
          const LineOp& line = std::get<LineOp>(op);
          ops.append(QJsonObject{{"x1", line.x1}, {"y1", line.y1}, {"x2", line.x2}, {"y2", line.y2},
                                 {"width", line.width}, {"dotted", line.style == kDot}, {"box", line.box},
                                 {"color", double(line.color & 0xffffff)}});
        }
      }
      pages.append(QJsonObject{{"width", paper.width()}, {"height", paper.height()}, {"ops", ops}});
    }
  }
  const QByteArray json = QJsonDocument(QJsonObject{{"title", sheets.documents.front().title}, {"pages", pages}})
                              .toJson(QJsonDocument::Compact);
  std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
  return 0;
}
