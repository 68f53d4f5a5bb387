#pragma once
// Writing the files of one print job (a PDF per document, "OUT.pdf",
// "OUT-2.pdf", ...) all or nothing: a failed job leaves every file that
// existed before it byte for byte as it was and no temporary file behind.
//
// The same writer decides how each output path is written, so every output
// (the command line's PDF files, the window's print to file) follows one rule:
//  - a regular file, or a name not yet taken: a temporary file beside it,
//    renamed over it once every file of the job is ready;
//  - a symbolic link: refused, since what it points to is not the output the
//    user named; with --force the link itself is replaced, its target left
//    as it was (a link to a device or a pipe, "/dev/stdout", is written to);
//  - a device or named pipe ("/dev/null", a FIFO read by another program):
//    written directly, since it cannot be replaced by a rename;
//  - "-": the standard output;
//  - a writable file in a folder that cannot take a temporary file: written in
//    place (see writeInPlace in the .cpp for why and when).
// A folder standing at an output path, an output path that is one of the
// protected files (the data file being printed, its working copy), and one
// that OutputGuard.h refuses (the working copy's name, an existing file that
// is not a PDF) fail the job before anything is written. The irreversible
// part, from the first write in place to the last rename, runs under a
// JobLock, so two jobs writing the same paths at once leave one job's files.
// A JobRecord beside the lock keeps which files the job wrote, so that a
// later job on the same output removes those it does not write again, and
// the temporaries of a killed job are removed by the next.

#include "data/OutputGuard.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace quillet {

// The output path that means the standard output.
inline constexpr char kStandardOutputPath[] = "-";

// Where a file's bytes go as they are made (see JobFile::produce).
class JobFileSink {
 public:
  virtual ~JobFileSink() = default;
  // False once a write has failed; what follows is not written.
  virtual bool append(const char* data, qsizetype size) = 0;
};

struct JobFile {
  QString path;
  QByteArray bytes;
  // When set, makes the file's bytes in place of `bytes`, writing them into
  // the sink as they come, so a large file (a term's worksheets) never sits
  // whole in memory: they go straight to the temporary file. Called once per
  // job, in the order of the job's files, before any file is renamed into
  // place or written directly. Returning false fails the whole job, with
  // *error saying why.
  std::function<bool(JobFileSink& sink, QString* error)> produce = nullptr;
  // The output this file is a document of, when it is not the first
  // ("sheet.pdf" for "sheet-2.pdf"); empty for a file that is its own output.
  QString output = {};
};

// True when both paths name the same existing file (same device and inode,
// symbolic links followed).
bool isSameFile(const QString& a, const QString& b);

class JobFileWriter {
 public:
  // The job must never write over this file, by any name that leads to it.
  void protect(const QString& path) { protected_ << path; }
  // Whether an existing file that is not a PDF may be replaced (refused
  // unless the user asked for it), and what the refusal advises.
  void setNonPdfFiles(NonPdfFiles policy, const QString& advice = {}) {
    nonPdf_ = policy;
    nonPdfAdvice_ = advice;
  }

  // What the job writes; an existing file of another kind is the non-PDF file above.
  void setOutputKind(OutputKind kind) { kind_ = kind; }

  // Writes every file or none. On failure *error says which file and why.
  bool write(const std::vector<JobFile>& files, QString* error);

  // For tests: called after each rename into place with the number renamed
  // so far, to stop the job there as a kill would.
  void setAfterRename(std::function<void(int renamed)> hook) { afterRename_ = std::move(hook); }

 private:
  std::function<void(int)> afterRename_;
  QStringList protected_;
  NonPdfFiles nonPdf_ = NonPdfFiles::Refuse;
  QString nonPdfAdvice_;
  OutputKind kind_ = OutputKind::Pdf;
};

}  // namespace quillet
