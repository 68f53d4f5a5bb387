#include "print/PngOutput.h"

#include "print/PageRaster.h"

#include <cairo.h>

#include <memory>

namespace quillet {
namespace {

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data), qsizetype(length));
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

QByteArray renderPagePng(const Page& page, Paper paper, int dotsPerInch, bool asPrinted) {
  const PixelSize size = sheetPixelSize(paper, dotsPerInch, !asPrinted);
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height), &cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {};
  renderPageToBuffer(cairo_image_surface_get_data(surface.get()), size.width, size.height,
                     cairo_image_surface_get_stride(surface.get()), page, paper, dotsPerInch, !asPrinted);
  cairo_surface_mark_dirty(surface.get());
  QByteArray png;
  if (cairo_surface_write_to_png_stream(surface.get(), &appendTo, &png) != CAIRO_STATUS_SUCCESS) return {};
  return png;
}

QString numberedPngPath(const QString& path, int pageNumber) {
  const QString base = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? path.chopped(4) : path;
  return QStringLiteral("%1-p%2.png").arg(base).arg(pageNumber);
}

PngFileOutput::PngFileOutput(QString path, int dotsPerInch, bool asPrinted)
    : path_(std::move(path)), dotsPerInch_(dotsPerInch), asPrinted_(asPrinted) {
  writer_.setOutputKind(OutputKind::Png);
}

bool PngFileOutput::deliver(const std::vector<Document>& documents, QString* error) {
  written_.clear();
  std::vector<JobFile> files;
  for (const Document& document : documents) {
    for (const Page& page : document.pages) {
      JobFile file;
      file.path = numberedPngPath(path_, int(files.size()) + 1);
      // Each page is drawn when its file is written, so a job holds one raster at a time.
      file.produce = [this, &page, paper = document.paper, path = file.path](JobFileSink& sink, QString* why) {
        const QByteArray png = renderPagePng(page, paper, dotsPerInch_, asPrinted_);
        if (png.isEmpty()) {
          *why = QStringLiteral("「%1」の画像を作成できませんでした。").arg(path);
          return false;
        }
        return sink.append(png.constData(), png.size());
      };
      files.push_back(std::move(file));
    }
  }
  if (!writer_.write(files, error)) return false;
  for (const JobFile& file : files) written_ << file.path;
  return true;
}

}  // namespace quillet
