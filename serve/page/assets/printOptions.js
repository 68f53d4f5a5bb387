// The settings of a print job, as the window offers them: the template (names
// from the server's catalogue), the paper, what to print with the answers and
// every option that shapes the sheets, each under the key quillet-print uses.

// The window's captions, for a server whose catalogue does not carry them.
const answerCaptions = {
  none: '印刷しない',
  print: '印刷する',
  'reading-test': '「漢字の読みテスト」として印刷',
  'read-write': '「読み書き練習用紙」として印刷',
};

// The window's captions carry access keys ("(&M)"); a page has no use for them.
const withoutAccessKey = (caption) => caption.replace(/\(&.\)/, '').replace(/…$/, '');

function fieldset(legend) {
  const set = document.createElement('fieldset');
  const title = document.createElement('legend');
  title.textContent = legend;
  set.append(title);
  return set;
}

function choice(type, name, value, caption, checked) {
  const label = document.createElement('label');
  label.className = 'choice';
  const input = document.createElement('input');
  input.type = type;
  input.name = name;
  input.value = value;
  input.checked = checked;
  label.append(input, caption);
  return label;
}

export class PrintOptions {
  constructor(form, onChange) {
    this.form = form;
    this.options = [];
    form.addEventListener('change', onChange);
    form.addEventListener('input', (event) => { if (event.target.type === 'number') onChange(); });
    form.addEventListener('submit', (event) => event.preventDefault());
  }

  show(catalogue) {
    this.options = catalogue.options ?? [];
    const templates = fieldset('用紙の種類');
    const select = document.createElement('select');
    select.name = 'template';
    select.id = 'template';
    select.setAttribute('aria-label', '用紙の種類');
    for (const template of catalogue.templates) {
      const option = document.createElement('option');
      option.value = String(template.number);
      option.textContent = template.name;
      select.append(option);
    }
    templates.append(select);

    const papers = fieldset('用紙のサイズ');
    papers.classList.add('inline');
    catalogue.papers.forEach((paper, i) => papers.append(choice('radio', 'paper', paper, paper, i === 0)));

    const answers = fieldset('解答の印刷');
    const captions = { ...answerCaptions, ...catalogue.answerLabels };
    catalogue.answers.forEach((answer, i) =>
      answers.append(choice('radio', 'answers', answer, captions[answer] ?? answer, i === 0)));

    const extras = fieldset('オプション');
    for (const option of this.options) {
      if (option.type === 'bool') {
        extras.append(choice('checkbox', option.key, 'on', withoutAccessKey(option.label), false));
        continue;
      }
      const label = document.createElement('label');
      label.className = 'choice';
      const input = document.createElement('input');
      input.name = option.key;
      input.type = option.type === 'int' || option.type === 'number' ? 'number' : 'text';
      if (input.type === 'number') input.inputMode = 'numeric';
      label.append(withoutAccessKey(option.label), input);
      extras.append(label);
    }
    this.form.replaceChildren(templates, papers, answers, extras);
  }

  // The request's settings, under the keys /api/sheets takes.
  settings() {
    const form = this.form.elements;
    const settings = {
      template: Number(form.template.value),
      paper: form.paper.value,
      answers: form.answers.value,
    };
    for (const option of this.options) {
      const input = form[option.key];
      if (option.type === 'bool') settings[option.key] = input.checked;
      else if (input.value !== '') settings[option.key] = input.type === 'number' ? Number(input.value) : input.value;
    }
    return settings;
  }
}
