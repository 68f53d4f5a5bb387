#pragma once
// Save as PDF: every document of a job in one PDF file, written all or
// nothing by the PDF output of the command line.

#include "print/PdfOutput.h"

namespace quillet {

// The name offered for the PDF of an exercise file: the file's own name
// with ".pdf", in its folder ("/data/grade3-kanji.dat" ->
// "/data/grade3-kanji.pdf"). Without a file, "quillet.pdf" in fallbackFolder.
QString suggestedPdfPath(const QString& dataFilePath, const QString& fallbackFolder);

// Writes the documents of a job as one PDF at path, the answer copy of
// template 0 after the worksheet. A save is one file the user named: the
// file dialog has asked about that name and no other, so no second file
// appears beside it.
// Whether a path chosen in the Save as PDF dialog asks for PNG pages.
bool savesPngPages(const QString& path);

class SinglePdfFileOutput : public PrintOutput {
 public:
  explicit SinglePdfFileOutput(QString path) : path_(std::move(path)) {}
  bool deliver(const std::vector<Document>& documents, QString* error) override;
  // Whether the job got as far as writing (a failure after it is the file's).
  bool reachedOutput() const { return reached_; }

 private:
  QString path_;
  bool reached_ = false;
};

}  // namespace quillet
