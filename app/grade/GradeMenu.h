#pragma once
// ｵﾌﾟｼｮﾝ → 学年(&Y) ▸ なし / 1年 … 6年: the grade whose unlearned kanji are marked.

class QMenu;

namespace quillet {

class GradeChoice;

// Adds the submenu (gakunenme) to menu, its items gakunen0 … gakunen6
// checked as choice says and following it.
QMenu* addGradeMenu(QMenu* menu, GradeChoice* choice);

}  // namespace quillet
