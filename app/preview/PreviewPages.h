#pragma once
// The pages of a job as the preview lists them: every page of every
// document in order, each knowing its place in its own document.

#include "print/Document.h"

#include <QString>

#include <vector>

namespace quillet {

struct PreviewPage {
  const Page* page = nullptr;
  Paper paper = Paper::A4;
  int document = 0;       // 0 the worksheet, 1 the answer copy of template 0
  int number = 1;         // 1-based within its document
  int documentPages = 1;  // pages of its document
};

std::vector<PreviewPage> previewPages(const std::vector<Document>& documents);

// "1 / 3 ページ"; a page of the answer copy says so: "解答　1 / 1 ページ".
QString pageLabel(const PreviewPage& page);

// The paper and the page count: "A4 縦・3 ページ", "A4 縦・1 ページ＋解答 1 ページ".
QString pagesSummary(const std::vector<Document>& documents);

}  // namespace quillet
