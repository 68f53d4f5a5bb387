#pragma once
// Where a set of exercises may be written. A set is a teacher's work: one
// slip on a command line ("-o quil.da1", "-o last-weeks-test.dat") or in a
// window must not cost an existing set, nor leave a set where the window
// keeps its working copy. Every program that writes a set (the editor, the
// set-making dialogs, quillet-set) plans its output here and writes it with
// writeSetFile: a temporary file beside the target, synced, renamed into
// place; a link at the target is replaced as a link, never written through.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillet {

// Whether an existing file may be replaced: only when the user said so
// (quillet-set --force, a Yes in the window).
enum class ExistingSet { Refuse, Replace };

struct SetOutput {
  QString path;
  // The files the new set is made from: never written over, by any name.
  QStringList inputs;
  ExistingSet existing = ExistingSet::Refuse;
  // "-" means the standard output (the command line; in a window "-" is a
  // file name like any other).
  bool dashIsStandardOutput = false;
  // How the user may allow replacing a file, added to the refusal.
  QString replaceAdvice;
};

enum class SetOutputVerdict {
  Free,      // nothing there yet, or a file the user allowed to replace
  Taken,     // a file is there (or a link): replaced only when allowed
  Refused,   // never written: the working copy, an input, a folder, a device
};

struct SetOutputPlan {
  SetOutputVerdict verdict = SetOutputVerdict::Refused;
  bool standardOutput = false;
  QString message;  // why it is refused or taken, naming the file
};

// Looks at the output before anything is made or written.
SetOutputPlan planSetOutput(const SetOutput& output);

// Why the output may not be written as it stands; empty when it may.
QString setOutputRefusal(const SetOutput& output);

// Writes bytes to the output when its plan allows: all or nothing, the
// target unchanged on failure. *error names the file and says why.
bool writeSetFile(const SetOutput& output, const QByteArray& bytes, QString* error);

}  // namespace quillet
