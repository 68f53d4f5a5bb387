#include "app/preview/PdfSave.h"

#include <QDir>
#include <QFileInfo>

namespace quillet {

QString suggestedPdfPath(const QString& dataFilePath, const QString& fallbackFolder) {
  const QFileInfo data(dataFilePath);
  if (!dataFilePath.isEmpty() && data.isAbsolute() && !data.completeBaseName().isEmpty())
    return data.dir().filePath(data.completeBaseName() + QStringLiteral(".pdf"));
  return QDir(fallbackFolder).filePath(QStringLiteral("quillet.pdf"));
}

bool savesPngPages(const QString& path) { return path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive); }

bool SinglePdfFileOutput::deliver(const std::vector<Document>& documents, QString* error) {
  reached_ = true;
  if (documents.empty()) return PdfFileOutput(path_).deliver(documents, error);
  // The documents of one job share their paper, and a PDF has neither
  // copies nor orientation to keep apart: one document of all their pages
  // is the same PDF as the documents one after the other.
  Document all = documents.front();
  for (size_t i = 1; i < documents.size(); ++i)
    all.pages.insert(all.pages.end(), documents[i].pages.begin(), documents[i].pages.end());
  return PdfFileOutput(path_).deliver({all}, error);
}

}  // namespace quillet
