#include "print/PdfOutput.h"

#include "print/PageRenderer.h"

#include <QFile>
#include <QFileInfo>

#include <cairo-pdf.h>

#include <span>

namespace quillet {
namespace {

constexpr double kPointsPerMm = 72 / 25.4;

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data), qsizetype(length));
  return CAIRO_STATUS_SUCCESS;
}

QByteArray renderDocuments(std::span<const Document> documents) {
  QByteArray bytes;
  const Paper firstPaper = documents.empty() ? Paper::A4 : documents.front().paper;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(&appendTo, &bytes, paperSizeMm(firstPaper).width() * kPointsPerMm,
                                          paperSizeMm(firstPaper).height() * kPointsPerMm);
  const QByteArray title = documents.empty() ? QByteArray() : documents.front().title.toUtf8();
  if (!title.isEmpty()) cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.constData());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Quillet");
  cairo_t* cr = cairo_create(surface);
  for (const Document& document : documents) {
    const QSizeF paper = paperSizeMm(document.paper);
    for (const Page& page : document.pages) {
      // The size applies from the page about to be drawn on.
      cairo_pdf_surface_set_size(surface, paper.width() * kPointsPerMm, paper.height() * kPointsPerMm);
      cairo_save(cr);
      cairo_scale(cr, kPointsPerMm, kPointsPerMm);
      cairo_translate(cr, kPdfOriginMm, kPdfOriginMm);
      renderPage(cr, page);
      cairo_restore(cr);
      cairo_show_page(cr);
    }
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return QByteArray();
  return bytes;
}

}  // namespace

QByteArray renderPdf(const std::vector<Document>& documents) { return renderDocuments(documents); }

QByteArray renderPdf(const Document& document) { return renderDocuments(std::span<const Document>(&document, 1)); }

QString numberedPdfPath(const QString& path, int index) {
  if (index == 0) return path;
  const QFileInfo info(path);
  const QString suffix = info.suffix();
  const QString base = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
  const QString number = QStringLiteral("-%1").arg(index + 1);
  return suffix.isEmpty() ? base + number : base + number + QLatin1Char('.') + suffix;
}

bool PdfFileOutput::deliver(const std::vector<Document>& documents, QString* error) {
  written_.clear();
  std::vector<JobFile> files;
  files.reserve(documents.size());
  for (const Document& document : documents) {
    const QString path = numberedPdfPath(path_, int(files.size()));
    files.push_back({path, renderPdf(document)});
    if (files.back().bytes.isEmpty()) {
      if (error) *error = QStringLiteral("「%1」の PDF を作成できませんでした。").arg(path);
      return false;
    }
  }
  if (!writer_.write(files, error)) return false;
  for (const JobFile& file : files) written_ << file.path;
  return true;
}

}  // namespace quillet
