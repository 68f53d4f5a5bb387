#include "job/FindingsToTell.h"

#include <algorithm>

namespace quillet {

Findings findingsToTell(const Findings& findings) {
  Findings told;
  for (const Finding& finding : findings) {
    const bool said = std::any_of(told.begin(), told.end(), [&](const Finding& earlier) {
      return earlier.kind == finding.kind && earlier.line == finding.line && earlier.item == finding.item &&
             earlier.message == finding.message;
    });
    if (!said) told.push_back(finding);
  }
  return told;
}

}  // namespace quillet
