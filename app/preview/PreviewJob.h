#pragma once
// The print job as the preview runs it: the very sheets the print button
// would compose, kept in memory instead of printed.

#include "job/ComposeSheets.h"

namespace quillet {

inline ComposedSheets runPreviewJob(const PrintJobInput& input) {
  return composeSheets(input.exercise, input.request);
}

}  // namespace quillet
