#pragma once
// The four paper sizes and the factor by which each scales the B5 layouts.

#include <QSizeF>
#include <QString>
#include <optional>

namespace quillet {

enum class Paper { A4, A5, B5, B6 };

// PaperScale: A4 1.17, A5 0.82, B5 1 (the base), B6 0.7.
double paperScale(Paper paper);

// Portrait size in millimetres. B5 and B6 are the JIS sizes (182 x 257 and
// 128 x 182), which are what Japanese printers call B5 and B6.
QSizeF paperSizeMm(Paper paper);

QString paperName(Paper paper);                         // "A4", ...
std::optional<Paper> paperFromName(const QString& name);  // case-insensitive

}  // namespace quillet
