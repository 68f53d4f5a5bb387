#include "print/PdfOutput.h"

#include "print/PageRenderer.h"
#include "print/RepeatedLines.h"

#include <QFile>
#include <QFileInfo>

#include <cairo-pdf.h>

#include <span>

namespace quillet {
namespace {

constexpr double kPointsPerMm = 72 / 25.4;

QByteArray renderDocuments(std::span<const Document> documents);

}  // namespace

struct PdfStream::State {
  std::function<bool(const char*, qsizetype)> write;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  bool titled = false;
  bool writeFailed = false;
  // One drawing of each repeated line serves the whole file.
  RepeatedLines repeated;

  static cairo_status_t writeTo(void* closure, const unsigned char* data, unsigned int length) {
    auto* state = static_cast<State*>(closure);
    if (!state->writeFailed && !state->write(reinterpret_cast<const char*>(data), qsizetype(length)))
      state->writeFailed = true;
    return state->writeFailed ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
  }
};

PdfStream::PdfStream(std::function<bool(const char*, qsizetype)> write) : state_(std::make_unique<State>()) {
  state_->write = std::move(write);
  // Each page sets its own size before it is drawn on.
  const QSizeF a4 = paperSizeMm(Paper::A4);
  state_->surface = cairo_pdf_surface_create_for_stream(&State::writeTo, state_.get(), a4.width() * kPointsPerMm,
                                                        a4.height() * kPointsPerMm);
  cairo_pdf_surface_set_metadata(state_->surface, CAIRO_PDF_METADATA_CREATOR, "Quillet");
  state_->cr = cairo_create(state_->surface);
}

PdfStream::~PdfStream() {
  if (state_->cr) cairo_destroy(state_->cr);
  if (state_->surface) cairo_surface_destroy(state_->surface);
}

void PdfStream::add(const Document& document) {
  if (!state_->cr) return;
  if (!state_->titled) {
    const QByteArray title = document.title.toUtf8();
    if (!title.isEmpty())
      cairo_pdf_surface_set_metadata(state_->surface, CAIRO_PDF_METADATA_TITLE, title.constData());
    state_->titled = true;
  }
  state_->repeated.count(document.pages);
  cairo_t* cr = state_->cr;
  const QSizeF paper = paperSizeMm(document.paper);
  for (const Page& page : document.pages) {
    // The size applies from the page about to be drawn on.
    cairo_pdf_surface_set_size(state_->surface, paper.width() * kPointsPerMm, paper.height() * kPointsPerMm);
    cairo_save(cr);
    cairo_scale(cr, kPointsPerMm, kPointsPerMm);
    cairo_translate(cr, kPdfOriginMm, kPdfOriginMm);
    renderPage(cr, page, &state_->repeated);
    cairo_restore(cr);
    cairo_show_page(cr);
  }
}

bool PdfStream::finish() {
  if (!state_->cr) return false;
  cairo_status_t status = cairo_status(state_->cr);
  cairo_destroy(state_->cr);
  state_->cr = nullptr;
  cairo_surface_finish(state_->surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(state_->surface);
  cairo_surface_destroy(state_->surface);
  state_->surface = nullptr;
  return status == CAIRO_STATUS_SUCCESS && !state_->writeFailed;
}

namespace {

QByteArray renderDocuments(std::span<const Document> documents) {
  QByteArray bytes;
  PdfStream pdf([&bytes](const char* data, qsizetype size) {
    bytes.append(data, size);
    return true;
  });
  for (const Document& document : documents) pdf.add(document);
  if (!pdf.finish()) return QByteArray();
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
    files.push_back({path, renderPdf(document), nullptr, path_});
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
