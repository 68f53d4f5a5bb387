#include "cli/OverflowWarning.h"

#include "print/TextOverflow.h"

#include <cstdio>

namespace quillet {

bool OverflowWarningOutput::deliver(const std::vector<Document>& documents, QString* error) {
  if (!next_.deliver(documents, error)) return false;
  if (const int count = countOverflowingTexts(documents); count > 0)
    std::fprintf(stderr, "quillet-print: %s\n", overflowWarning(count).toLocal8Bit().constData());
  return true;
}

}  // namespace quillet
