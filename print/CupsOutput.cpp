#include "print/CupsOutput.h"

#include "print/CupsLibrary.h"
#include "print/PdfOutput.h"

#include <memory>

namespace quillet {
namespace {

// The title a job carries when its exercise has none.
const QString kDefaultJobTitle = QStringLiteral("クイレット");

struct DestDeleter {
  const CupsLibrary* cups;
  void operator()(cups_dest_t* dest) const { cups->freeDests(1, dest); }
};
struct InfoDeleter {
  const CupsLibrary* cups;
  void operator()(cups_dinfo_t* info) const { cups->freeDestInfo(info); }
};

QString queueLabel(const QString& queue) {
  return queue.isEmpty() ? QStringLiteral("既定のプリンター") : QStringLiteral("プリンター「%1」").arg(queue);
}

QString lastCupsError(const CupsLibrary& cups) { return QString::fromUtf8(cups.lastErrorString()); }

// Submits one PDF as one job. Returns the job id, or 0 with *error set.
int submit(const CupsLibrary& cups, cups_dest_t* dest, cups_dinfo_t* info, const Document& document, const QByteArray& pdf,
           const QString& label, QString* error) {
  cups_option_t* options = nullptr;
  int count = 0;
  const QByteArray copies = QByteArray::number(document.copies < 1 ? 1 : document.copies);
  // orientation-requested: 3 portrait, 4 landscape.
  const char* orientation = document.orientation == 2 ? "4" : "3";
  const QByteArray media = cupsMediaName(document.paper).toUtf8();
  count = cups.addOption(CUPS_COPIES, copies.constData(), count, &options);
  count = cups.addOption(CUPS_ORIENTATION, orientation, count, &options);
  count = cups.addOption(CUPS_MEDIA, media.constData(), count, &options);
  const QByteArray title = (document.title.isEmpty() ? kDefaultJobTitle : document.title).toUtf8();

  int jobId = 0;
  if (cups.createDestJob(CUPS_HTTP_DEFAULT, dest, info, &jobId, title.constData(), count, options) > IPP_STATUS_OK_CONFLICTING ||
      jobId <= 0) {
    cups.freeOptions(count, options);
    *error = QStringLiteral("%1が印刷を受け付けませんでした: %2").arg(label, lastCupsError(cups));
    return 0;
  }
  bool sent = cups.startDestDocument(CUPS_HTTP_DEFAULT, dest, info, jobId, title.constData(), CUPS_FORMAT_PDF, count,
                                    options, 1) == HTTP_STATUS_CONTINUE;
  cups.freeOptions(count, options);
  sent = sent && cups.writeRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) == HTTP_STATUS_CONTINUE;
  // The answer to the whole submission, read even after a failed write so
  // the connection is left clean.
  const ipp_status_t finished = cups.finishDestDocument(CUPS_HTTP_DEFAULT, dest, info);
  if (!sent || finished > IPP_STATUS_OK_CONFLICTING) {
    cups.cancelDestJob(CUPS_HTTP_DEFAULT, dest, jobId);
    *error = QStringLiteral("%1が印刷を受け付けませんでした: %2").arg(label, lastCupsError(cups));
    return 0;
  }
  return jobId;
}

}  // namespace

QString cupsMediaName(Paper paper) {
  switch (paper) {
    case Paper::A4: return QStringLiteral("iso_a4_210x297mm");
    case Paper::A5: return QStringLiteral("iso_a5_148x210mm");
    case Paper::B5: return QStringLiteral("jis_b5_182x257mm");
    case Paper::B6: return QStringLiteral("jis_b6_128x182mm");
    case Paper::B4: return QStringLiteral("jis_b4_257x364mm");
    case Paper::A3: return QStringLiteral("iso_a3_297x420mm");
  }
  return QStringLiteral("iso_a4_210x297mm");
}

bool CupsOutput::deliver(const std::vector<Document>& documents, QString* error) {
  QString message;
  if (!error) error = &message;
  jobIds_.clear();
  if (documents.empty()) return true;
  const CupsLibrary* cups = cupsLibrary(error);
  if (!cups) return false;
  const QString label = queueLabel(queue_);
  const QByteArray name = queue_.toUtf8();
  const std::unique_ptr<cups_dest_t, DestDeleter> dest(
      cups->getNamedDest(CUPS_HTTP_DEFAULT, queue_.isEmpty() ? nullptr : name.constData(), nullptr), DestDeleter{cups});
  if (!dest) {
    *error = queue_.isEmpty() ? QStringLiteral("印刷に使えるプリンターがありません。")
                              : QStringLiteral("%1が見つかりません: %2").arg(label, lastCupsError(*cups));
    return false;
  }
  const std::unique_ptr<cups_dinfo_t, InfoDeleter> info(cups->copyDestInfo(CUPS_HTTP_DEFAULT, dest.get()),
                                                         InfoDeleter{cups});
  if (!info) {
    *error = QStringLiteral("%1に接続できませんでした: %2").arg(label, lastCupsError(*cups));
    return false;
  }
  // Every document is rendered before the first job goes out, so a job
  // never stops half-way for a document that cannot be drawn.
  std::vector<QByteArray> pdfs;
  for (const Document& document : documents) {
    pdfs.push_back(renderPdf(document));
    if (pdfs.back().isEmpty()) {
      *error = QStringLiteral("PDF を作成できませんでした。");
      return false;
    }
  }
  const QString shownLabel = queue_.isEmpty() ? QStringLiteral("プリンター「%1」").arg(QString::fromUtf8(dest->name)) : label;
  for (size_t i = 0; i < documents.size(); ++i) {
    const int jobId = submit(*cups, dest.get(), info.get(), documents[i], pdfs[i], shownLabel, error);
    if (jobId == 0) return false;
    jobIds_.push_back(jobId);
  }
  return true;
}

}  // namespace quillet
