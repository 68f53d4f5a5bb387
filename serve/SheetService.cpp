#include "serve/SheetService.h"

#include "data/Exercise.h"
#include "job/SheetOptions.h"
#include "print/PdfOutput.h"
#include "print/PngOutput.h"

#include <QJsonArray>

#include <random>

namespace quillet {
namespace {

// The keys of a request that are not quillet-print's options.
const QStringList& ownKeys() {
  static const QStringList keys = {QStringLiteral("lines"), QStringLiteral("format"), QStringLiteral("dpi"),
                                   QStringLiteral("page"), QStringLiteral("findings"), QStringLiteral("as-printed")};
  return keys;
}

struct SheetRequest {
  SheetOptions options;
  QStringList lines;
  bool png = false;
  int dpi = kDefaultPngDpi;
  int page = 1;
  bool findings = false;
  bool asPrinted = false;
};

// A JSON value as the command line would have written it after the option.
std::optional<QString> optionText(const QJsonValue& value) {
  if (value.isString()) return value.toString();
  long long number = 0;
  if (wholeNumberOf(value, 0, (1LL << 53), &number)) return QString::number(number);
  return std::nullopt;
}

bool readRequest(const QJsonObject& json, SheetRequest* request, QString* error) {
  if (!linesOf(json, 1, kMaxRequestLines, &request->lines, error)) return false;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const QString key = it.key();
    const QJsonValue value = it.value();
    if (ownKeys().contains(key)) continue;
    if (sheetFlagNames().contains(key)) {
      if (!value.isBool()) {
        *error = QStringLiteral("「%1」は true か false にして下さい。").arg(key);
        return false;
      }
      if (value.toBool() && !applySheetOption(key, {}, &request->options, error)) return false;
    } else if (sheetValueOptionNames().contains(key)) {
      const std::optional<QString> text = optionText(value);
      if (!text) {
        *error = optionValueMessage(QStringLiteral("--") + key, value.toVariant().toString(),
                                    QStringLiteral("文字列か 0 以上の整数"));
        return false;
      }
      if (!applySheetOption(key, *text, &request->options, error)) return false;
    } else {
      *error = QStringLiteral("「%1」という項目は使えません。").arg(key.left(40));
      return false;
    }
  }
  const QString format = json.value(QStringLiteral("format")).toString(QStringLiteral("pdf"));
  if (format != QLatin1String("pdf") && format != QLatin1String("png")) {
    *error = QStringLiteral("「format」に「%1」は指定できません。指定できる値: pdf, png").arg(format.left(40));
    return false;
  }
  request->png = format == QLatin1String("png");
  long long number = 0;
  if (json.contains(QStringLiteral("dpi"))) {
    if (!wholeNumberOf(json.value(QStringLiteral("dpi")), kMinPngDpi, kMaxServedDpi, &number)) {
      *error = QStringLiteral("「dpi」は %1 から %2 の数にして下さい。").arg(kMinPngDpi).arg(kMaxServedDpi);
      return false;
    }
    request->dpi = int(number);
  }
  if (json.contains(QStringLiteral("page"))) {
    if (!wholeNumberOf(json.value(QStringLiteral("page")), 1, 1000, &number)) {
      *error = QStringLiteral("「page」は 1 以上のページ番号にして下さい。");
      return false;
    }
    request->page = int(number);
  }
  for (const auto& [key, flag] : {std::pair{QStringLiteral("findings"), &request->findings},
                                  std::pair{QStringLiteral("as-printed"), &request->asPrinted}}) {
    if (!json.contains(key)) continue;
    if (!json.value(key).isBool()) {
      *error = QStringLiteral("「%1」は true か false にして下さい。").arg(key);
      return false;
    }
    *flag = json.value(key).toBool();
  }
  return true;
}

Exercise exerciseOf(const QStringList& lines) {
  return Exercise::fromBytes((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

// Where a page of a document falls in the job, counting from 1.
int jobPage(const std::vector<Document>& documents, int document, int page) {
  int before = 0;
  for (int d = 0; d < document && d < int(documents.size()); ++d) before += int(documents[size_t(d)].pages.size());
  return before + page + 1;
}

QJsonObject findingsJson(const ComposedSheets& sheets) {
  QJsonArray list;
  for (const Finding& finding : sheets.findings) {
    QJsonObject item{{QStringLiteral("message"), finding.message}, {QStringLiteral("item"), finding.item}};
    if (finding.line > 0) item.insert(QStringLiteral("line"), finding.line);
    if (finding.page >= 0) item.insert(QStringLiteral("page"), jobPage(sheets.documents, finding.document, finding.page));
    list.append(item);
  }
  return {{QStringLiteral("count"), int(sheets.findings.size())}, {QStringLiteral("findings"), list}};
}

}  // namespace

ApiReply SheetService::sheets(const QJsonObject& json) {
  SheetRequest request;
  QString error;
  if (!readRequest(json, &request, &error)) return errorReply(400, error);
  const Exercise exercise = exerciseOf(request.lines);
  std::mt19937_64 rng(request.options.seed.value_or(std::random_device{}()));

  const std::lock_guard lock(drawing_);
  const ComposedSheets sheets = composeWithOptions(exercise, request.options, rng, exercise.displayName());
  if (!sheets.ok) return errorReply(400, sheets.message);
  int pages = 0;
  for (const Document& document : sheets.documents) pages += int(document.pages.size());
  ApiReply reply;
  if (request.findings) {
    reply = jsonReply(200, findingsJson(sheets));
  } else if (request.png) {
    if (request.page > pages)
      return errorReply(400, QStringLiteral("%1 ページ目はありません（この用紙は %2 ページです）。").arg(request.page).arg(pages));
    int page = request.page - 1;
    for (const Document& document : sheets.documents) {
      if (page < int(document.pages.size())) {
        reply.body = renderPagePng(document.pages[size_t(page)], document.paper, request.dpi, request.asPrinted);
        break;
      }
      page -= int(document.pages.size());
    }
    reply.contentType = "image/png";
  } else {
    reply.body = renderPdf(sheets.documents);
    reply.contentType = "application/pdf";
  }
  if (reply.body.isEmpty()) return errorReply(500, QStringLiteral("用紙を作成できませんでした。"));
  reply.headers.emplace_back("X-Quillet-Findings", std::to_string(sheets.findings.size()));
  reply.headers.emplace_back("X-Quillet-Pages", std::to_string(pages));
  return reply;
}

}  // namespace quillet
