#pragma once
// GET /api/catalogue: the templates, papers, answer options and sheet options
// the page offers, named as the command line and the template catalogue name
// them, with the window's labels.

#include <QJsonObject>

namespace quillet {

QJsonObject catalogueJson();

}  // namespace quillet
