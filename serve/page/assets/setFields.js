// The lines of one set as labelled fields, with the kanji a class has not
// learned marked in orange behind the text, as the window marks them. The
// marks are drawn on a copy of the text laid exactly under each field (a
// text field cannot colour part of its own text).

const maxLineLength = 1000;

// What a line of a set is called, as the window's editor names it.
export function lineLabel(index) {
  if (index === 0) return 'タイトル';
  if (index === 1) return '日付';
  if (index === 2) return '指示';
  if (index < 13) return `問${index - 2}`;
  if (index < 23) return `答${index - 12}`;
  return `${index + 1}行目`;
}

export class SetFields {
  constructor(form, onEdit) {
    this.form = form;
    this.onEdit = onEdit;
    this.inputs = [];
    this.backdrops = [];
  }

  show(lines) {
    this.form.replaceChildren();
    this.inputs = [];
    this.backdrops = [];
    lines.forEach((line, index) => {
      const row = document.createElement('div');
      row.className = index < 3 ? 'field header-line' : index < 13 ? 'field question' : 'field answer';
      const label = document.createElement('label');
      label.textContent = lineLabel(index);
      label.htmlFor = `line-${index}`;
      const box = document.createElement('div');
      box.className = 'marked-input';
      const backdrop = document.createElement('div');
      backdrop.className = 'backdrop';
      backdrop.setAttribute('aria-hidden', 'true');
      const input = document.createElement('input');
      input.type = 'text';
      input.id = `line-${index}`;
      input.name = `line-${index}`;
      input.lang = 'ja';
      input.value = line;
      input.spellcheck = false;
      // The server takes no line longer than this.
      input.maxLength = maxLineLength;
      input.addEventListener('input', () => {
        this.drawMarks(index, []);
        this.onEdit();
      });
      for (const event of ['scroll', 'keyup', 'select', 'focus', 'click'])
        input.addEventListener(event, () => { backdrop.scrollLeft = input.scrollLeft; });
      box.append(backdrop, input);
      row.append(label, box);
      this.form.append(row);
      this.inputs.push(input);
      this.backdrops.push(backdrop);
      this.drawMarks(index, []);
    });
  }

  lines() {
    return this.inputs.map((input) => input.value);
  }

  setLines(lines) {
    lines.forEach((line, index) => { if (this.inputs[index]) this.inputs[index].value = line; });
  }

  setDisabled(disabled) {
    for (const input of this.inputs) input.disabled = disabled;
  }

  // marks: [{line, start, end, kanji, grade}], line counted from 1 as the
  // server counts lines, start and end in code points of the line as written.
  showMarks(marks) {
    const byLine = this.inputs.map(() => []);
    for (const mark of marks) byLine[mark.line - 1]?.push(mark);
    byLine.forEach((lineMarks, index) => this.drawMarks(index, lineMarks));
  }

  drawMarks(index, marks) {
    const backdrop = this.backdrops[index];
    const input = this.inputs[index];
    const characters = [...input.value];
    backdrop.replaceChildren();
    let at = 0;
    for (const mark of [...marks].sort((a, b) => a.start - b.start)) {
      if (mark.start < at) continue;
      backdrop.append(characters.slice(at, mark.start).join(''));
      const marked = document.createElement('mark');
      marked.textContent = characters.slice(mark.start, mark.end).join('');
      backdrop.append(marked);
      at = mark.end;
    }
    backdrop.append(characters.slice(at).join('') + ' ');
    backdrop.scrollLeft = input.scrollLeft;
    const notes = marks.map((mark) => (mark.grade >= 1 && mark.grade <= 6
      ? `「${mark.kanji}」は ${mark.grade} 年` : `「${mark.kanji}」は小学校では習わない`));
    input.title = notes.join('、');
    input.parentElement.classList.toggle('has-marks', marks.length > 0);
  }
}
