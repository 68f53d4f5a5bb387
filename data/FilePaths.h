#pragma once

#include <QString>

namespace quillet {

inline constexpr char kWorkingCopyName[] = "quil.da1";
inline constexpr char kShuffleScratchName[] = "quil.da0";

// Joins a folder and a file name with one separator. A folder that already
// ends in a separator (only a root folder does) gets no second one.
QString fullPath(const QString& folder, const QString& fileName);

}  // namespace quillet
