#include "print/Paper.h"

namespace quillet {

double paperScale(Paper paper) {
  switch (paper) {
    case Paper::A4: return 1.17;
    case Paper::A5: return 0.82;
    case Paper::B5: return 1.0;
    case Paper::B6: return 0.7;
    case Paper::B4: return 1.41;
    case Paper::A3: return 1.65;
  }
  return 1.0;
}

QSizeF paperSizeMm(Paper paper) {
  switch (paper) {
    case Paper::A4: return {210, 297};
    case Paper::A5: return {148, 210};
    case Paper::B5: return {182, 257};
    case Paper::B6: return {128, 182};
    case Paper::B4: return {257, 364};
    case Paper::A3: return {297, 420};
  }
  return {182, 257};
}

QString paperName(Paper paper) {
  switch (paper) {
    case Paper::A4: return QStringLiteral("A4");
    case Paper::A5: return QStringLiteral("A5");
    case Paper::B5: return QStringLiteral("B5");
    case Paper::B6: return QStringLiteral("B6");
    case Paper::B4: return QStringLiteral("B4");
    case Paper::A3: return QStringLiteral("A3");
  }
  return {};
}

std::optional<Paper> paperFromName(const QString& name) {
  for (Paper p : kEveryPaper)
    if (name.compare(paperName(p), Qt::CaseInsensitive) == 0) return p;
  return std::nullopt;
}

}  // namespace quillet
