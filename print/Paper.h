#pragma once
// The paper sizes and the factor by which each scales the B5 layouts.

#include <QSizeF>
#include <QString>
#include <optional>

namespace quillet {

// B4 and A3 came later; they follow the first four so that the first four
// keep their places wherever papers are listed.
enum class Paper { A4, A5, B5, B6, B4, A3 };

// Every paper, in the order the window and the help list them.
inline constexpr Paper kEveryPaper[] = {Paper::A4, Paper::A5, Paper::B5, Paper::B6, Paper::B4, Paper::A3};

// PaperScale: A4 1.17, A5 0.82, B5 1 (the base), B6 0.7, B4 1.41, A3 1.65.
// A paper twice the area of another scales by its factor times the square
// root of two, cut to two decimals as A5 and B6 are from A4 and B5: B4
// 1 x 1.414 = 1.41, A3 1.17 x 1.414 = 1.65.
double paperScale(Paper paper);

// Portrait size in millimetres. B4, B5 and B6 are the JIS sizes (257 x 364,
// 182 x 257 and 128 x 182), which are what Japanese printers call B4, B5 and B6.
QSizeF paperSizeMm(Paper paper);

QString paperName(Paper paper);                         // "A4", ...
std::optional<Paper> paperFromName(const QString& name);  // case-insensitive

}  // namespace quillet
