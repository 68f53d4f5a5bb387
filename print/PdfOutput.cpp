#include "print/PdfOutput.h"

#include "data/AtomicFile.h"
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

namespace {

QPageLayout pageLayoutFor(Paper paper) {
  return QPageLayout(QPageSize(paperSizeMm(paper), QPageSize::Millimeter), QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// One PDF writer for all the documents, so the fonts are embedded once.
QByteArray renderDocuments(const std::vector<const Document*>& documents) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Quillet"));
    writer.setTitle(QStringLiteral("クイレット"));
    writer.setResolution(kPdfDotsPerInch);
    if (!documents.empty()) writer.setPageLayout(pageLayoutFor(documents.front()->paper));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    const double pxPerMm = kPdfDotsPerInch / 25.4;
    bool firstPage = true;
    for (const Document* document : documents) {
      for (const Page& page : document->pages) {
        if (!firstPage) {
          // The layout set before newPage() is the next page's: each page
          // keeps its own document's paper.
          writer.setPageLayout(pageLayoutFor(document->paper));
          writer.newPage();
        }
        firstPage = false;
        painter.save();
        painter.scale(pxPerMm, pxPerMm);
        painter.translate(kPdfOriginMm, kPdfOriginMm);
        renderPage(painter, page, kPdfDotsPerInch);
        painter.restore();
      }
    }
    painter.end();
  }
  return tagSubsetFontNames(bytes);
}

}  // namespace

QByteArray renderPdf(const Document& document) {
  return renderDocuments({&document});
}

QByteArray renderPdf(const std::vector<Document>& documents) {
  std::vector<const Document*> pointers;
  pointers.reserve(documents.size());
  for (const Document& document : documents) pointers.push_back(&document);
  return renderDocuments(pointers);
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
  std::vector<QByteArray> rendered;
  rendered.reserve(documents.size());
  for (const Document& document : documents) {
    rendered.push_back(renderPdf(document));
    if (rendered.back().isEmpty()) {
      if (error) *error = QStringLiteral("PDF を作成できませんでした。");
      return false;
    }
  }
  for (size_t i = 0; i < rendered.size(); ++i) {
    const QString path = numberedPdfPath(path_, int(i));
    if (!writeFileAtomically(path, rendered[i], error)) {
      // All or nothing: take back the files of this job already written.
      for (const QString& done : std::as_const(written_)) QFile::remove(done);
      written_.clear();
      return false;
    }
    written_ << path;
  }
  return true;
}

}  // namespace quillet
