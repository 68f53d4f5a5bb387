#include "print/PdfOutput.h"

#include "print/PageRenderer.h"
#include "print/PdfSubsetFontNames.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace quillet {

QByteArray renderPdf(const Document& document) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Quillet"));
    writer.setTitle(QStringLiteral("クイレット"));
    writer.setResolution(kPdfDotsPerInch);
    const QSizeF paper = paperSizeMm(document.paper);
    writer.setPageLayout(QPageLayout(QPageSize(paper, QPageSize::Millimeter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    const double pxPerMm = kPdfDotsPerInch / 25.4;
    for (size_t i = 0; i < document.pages.size(); ++i) {
      if (i > 0) writer.newPage();
      painter.save();
      painter.scale(pxPerMm, pxPerMm);
      painter.translate(kPdfOriginMm, kPdfOriginMm);
      renderPage(painter, document.pages[i], kPdfDotsPerInch);
      painter.restore();
    }
    painter.end();
  }
  return tagSubsetFontNames(bytes);
}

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
