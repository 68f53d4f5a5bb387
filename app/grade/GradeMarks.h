#pragma once
// What the grade choice adds to the windows' text boxes: the marks on kanji
// the class has not learned, the editor's "ふりがなを付ける(&F)", and the
// count the preview's status line shows.

#include "app/grade/FuriganaDialog.h"

#include <QString>

class QPlainTextEdit;

namespace quillet {

class GradeChoice;
class UserMessages;

// Marks box's kanji above the window's grade; a box that shows loaded sets
// (followHeader) also lets their header name the grade until one is chosen.
void addGradeMarks(QPlainTextEdit* box, bool followHeader);

// Adds "ふりがなを付ける(&F)" (furiganaCommand) to box's actions, and so to its
// context menu: ruby suggested for every marked kanji, confirmed through
// prompt, then written into the text as one edit (one undo).
void addFuriganaCommand(QPlainTextEdit* box, UserMessages& messages, FuriganaPrompt prompt = confirmFuriganaInDialog);

// 「未習の漢字 3 字」 for a text and a grade; empty when there is none or no grade.
QString unlearnedKanjiNote(const QString& text, int grade);

}  // namespace quillet
