#pragma once
// The jobs whose pages are kept as reference rasters in fixtures/rasters:
// every template on every paper with its answers, and each grade band's
// practice squares, reading test and reading/writing sheet on every paper.
// tools/make-raster-references writes the references with
// quillet_raster_references; RasterGeometryTest compares with them.

#include "job/PrintRequest.h"
#include "print/Paper.h"
#include "support/RasterCompare.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace quillet::test {

struct RasterJob {
  int templateIndex;
  Paper paper;
  AnswerOption answers;
  bool practiceSquares;

  // "t3-b6-reading-test-squares"
  QString name() const;
  // The same job as quillet-print's options.
  QStringList arguments() const;
  // The reference of page `page` (from 1) of document `document` (from 0).
  QString referencePath(int document, int page) const;
};

std::vector<RasterJob> rasterJobs();

// The sample set with a title that fits its place on every template, so
// that every text is drawn as the font sets it.
QByteArray soundSample();

// Where the references are kept.
QString referenceFolder();

// A page as 1-bit ink: each pixel black where the grey is ink (below 128),
// otherwise white. Small as a PNG and what the comparison reads anyway.
QImage inkImage(const GrayImage& gray);

}  // namespace quillet::test
