#pragma once
// Our own short list of common words that have no place on a child's
// worksheet although no dictionary tag says so.

#include <QString>

namespace quillet {

bool isStopListed(const QString& word);

}  // namespace quillet
