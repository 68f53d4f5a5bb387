#include "app/preview/PreviewPages.h"

namespace quillet {

std::vector<PreviewPage> previewPages(const std::vector<Document>& documents) {
  std::vector<PreviewPage> pages;
  for (size_t d = 0; d < documents.size(); ++d) {
    const Document& document = documents[d];
    for (size_t p = 0; p < document.pages.size(); ++p)
      pages.push_back({&document.pages[p], document.paper, int(d), int(p) + 1, int(document.pages.size())});
  }
  return pages;
}

QString pageLabel(const PreviewPage& page) {
  // Only template 0 makes a second document: the worksheet again with the
  // answers filled in, handed to the printer as a job of its own.
  const QString prefix = page.document > 0 ? QStringLiteral("解答\u3000") : QString();
  return prefix + QStringLiteral("%1 / %2 ページ").arg(page.number).arg(page.documentPages);
}

QString pagesSummary(const std::vector<Document>& documents) {
  if (documents.empty()) return {};
  const Document& first = documents.front();
  QString text = QStringLiteral("%1 %2・%3 ページ")
                     .arg(paperName(first.paper),
                          first.orientation == 2 ? QStringLiteral("横") : QStringLiteral("縦"))
                     .arg(first.pages.size());
  for (size_t d = 1; d < documents.size(); ++d)
    text += QStringLiteral("＋解答 %1 ページ").arg(documents[d].pages.size());
  return text;
}

}  // namespace quillet
