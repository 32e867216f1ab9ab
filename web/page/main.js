// The page: inputs in, baud430-cli's own JSON out (compiled to WebAssembly below), drawn as
// texts, tables, a chart and C code. Every number shown is one the command line printed.

/// Runs a command of baud430-cli in the page (optionsOf says with what). Its JSON output parsed,
/// or null where it printed none; its texts are in the page's language. (The page's code is
/// kept out of the global scope, which the runtime fills with names of its own.)
function cli(command, state, code = '') {
  const answer = JSON.parse(Module.ccall(
    'baud430_run', 'string', ['string', 'string', 'string'],
    [command.startsWith('table-') ? 'table' : command,
     optionsText(optionsOf(command, state, code)), page.language]));
  let json = null;
  try { json = answer.out ? JSON.parse(answer.out) : null; } catch (e) { json = null; }
  return {status: answer.status, out: answer.out, err: answer.err, json};
}

function setFieldMessage(field, text) {
  setText($(field + '-message'), text);
  $(field).setAttribute('aria-invalid', text ? 'true' : 'false');
}

/// A message of the command line: beside its field where it names one, above the results else.
function showMessage(failed) {
  const name = failed.json?.message ?? '';
  // The program's name before its words says nothing on the page.
  const text = failed.json?.text ?? failed.err.trim().replace(/^baud430-cli: /, '');
  if (name === 'bad_frequency') setFieldMessage('clock', text);
  else if (name === 'bad_baud_rate') setFieldMessage('baud', text);
  else if (failed.status === 2 && /--(partner-)?tolerance/.test(text))
    $('tolerances-message').textContent = text;
  else if (failed.status === 2 && page.result?.inputs.check) $('check-message').textContent = text;
  else $('message').textContent = text;
}

/// The instances the C lines can name, the chosen one selected.
function renderInstances(module, instances, chosen) {
  const select = $('instance');
  const labels = instances.map((i) => INSTANCE_PREFIX[module] + i);
  if ([...select.options].map((o) => o.textContent).join() !== labels.join())
    select.replaceChildren(...instances.map((i, n) => el('option', {value: i}, labels[n])));
  select.value = chosen;
}

/// The names and values of `pairs`; the first `ranges` values are ranges, kept on one line.
function registerList(pairs, ranges = 0) {
  const list = el('dl', {class: 'registers'});
  pairs.forEach(([name, value], i) =>
    list.append(el('dt', {}, name), el('dd', i < ranges ? {class: 'range'} : {}, String(value))));
  return list;
}

/// One box per setting: its name (a choice of the one shown bit by bit), the verdict, the ranges
/// and the clock mismatch, then the registers.
function settingBox(setting, shown) {
  const heading = el('h3', {});
  if (setting.drawable) {
    const choice = el('input', {type: 'radio', name: 'shown', value: setting.name,
                                'aria-label': setting.title + t('colon') + t('showThis')});
    choice.checked = setting === shown;
    heading.append(el('label', {}, choice, ' ' + setting.title));
  } else heading.append(setting.title);
  const box = el('div', setting.name === 'window' ? {class: 'setting', id: 'usart-setting'}
                                                  : {class: 'setting', 'data-setting': setting.name},
                 heading, el('p', {class: 'verdict'}, setting.verdict),
                 ...(setting.toleranceVerdict
                   ? [el('p', {class: 'verdict tolerance' + (setting.toleranceNote ? ' fails' : '')},
                         setting.toleranceVerdict)] : []),
                 registerList([...setting.figures, ...setting.registers], setting.figures.length));
  if (setting === shown) box.classList.add('shown');
  for (const note of setting.notes) box.append(el('p', {class: 'note'}, note));
  return box;
}

/// Draws what compute found. A failure keeps the last good result, greyed, with its message.
function render(result) {
  const {inputs, part} = result;
  for (const id of ['message', 'check-message', 'tolerances-message']) setText($(id), '');
  $('check-message').classList.toggle('note', result.checkHint !== '');
  if (result.checkHint) setText($('check-message'), result.checkHint);
  for (const field of ['clock', 'baud']) setFieldMessage(field, '');
  setFieldMessage('device', part.message);
  $('device-message').classList.toggle('note', part.note !== '');
  if (part.note) $('device-message').textContent = part.note;
  const problems = [...page.linkProblems];
  if (result.instanceIgnored) problems.push(['instance', result.instanceIgnored]);
  $('link-message').textContent = problems.map(
    ([name, value]) => filled('linkIgnored', {name, value})).join(' ');
  $('module').value = inputs.module;
  $('oversampling-choice').hidden = inputs.module !== 'usci';
  const usci = inputs.module === 'usci' || inputs.module === 'eusci';
  $('code-form-choice').hidden = !usci;
  $('instance').closest('label').hidden = inputs.module === 'timer-a';
  $('check').hidden = inputs.module === 'timer-a';
  for (const field of ['ubr', 'umctl']) $(field).closest('label').hidden = inputs.module !== 'usart';
  for (const field of ['ucbr', 'ucbrf', 'ucbrs', 'os16']) $(field).closest('label').hidden = !usci;
  renderInstances(inputs.module, result.instances, inputs.instance);
  $('view-explain').hidden = inputs.module !== 'usart';
  // Before any result, a failure shows the message and the inputs only: nothing that needs one.
  const noResult = Boolean(result.failed) && !page.lastGood;
  document.body.classList.toggle('no-result', noResult);
  if (noResult) {
    $('instance').closest('label').hidden = true;
    $('code-form-choice').hidden = true;
  }
  if (result.failed) {
    page.result = result;
    showMessage(result.failed);
    if (page.lastGood) $('message').append(' ' + t('stale'));
    $('results').classList.add('stale');
    $('copy').disabled = true;
    // What was copied is no longer what is shown.
    setText($('copy-status'), '');
    return;
  }
  page.result = result;
  $('results').classList.toggle('stale', !part.known);
  $('copy').disabled = !part.known;
  updateChildren($('summary'), ...result.settings.map((s) => settingBox(s, result.shown)));
  setText($('shown-heading'), t('shownSetting') + t('colon') + result.shown.title);
  setText($('status-line'), summaryLine(result));
  setText($('printed-part'), part.name ? filled('printedPart', {part: part.name}) : '');
  drawChart(result.shown.bits, result.shown.limit);
  drawBitTable(result.shown.bits, inputs.module === 'timer-a' ? 'counts' : 'modulation');
  setText($('code'), result.code);
  setText($('copy-status'), '');
  page.lastGood = true;
}

/// The part's init function is the last good result's too while the inputs are wrong: it can be
/// neither copied nor downloaded then.
function staleInit() {
  $('copy-init').disabled = true;
  $('download-init').hidden = true;
  if ([t('copied'), t('copyFailed')].includes($('init-message').textContent))
    $('init-message').textContent = '';
}

/// The views below the code, each asked of the command line only while it is open: the part's
/// init function (of the setting shown), the clocks that make the rate, the window's search
/// period by period.
function renderViews(inputs, shown) {
  if ($('view-init').open) {
    let code = '', message = '';
    if (!inputs.device) message = t('initNeedsPart');
    else {
      const init = cli('init', inputs, shown);
      if (init.status > 1) message = init.err.trim();
      code = init.out;
      if (init.status === 1) message = init.err.trim();
    }
    $('init-message').textContent = message;
    $('init-code').textContent = code;
    $('copy-init').disabled = !code;
    $('download-init').hidden = !code;
    $('download-init').href = 'data:text/x-csrc;charset=utf-8,' + encodeURIComponent(code);
    $('download-init').download = (inputs.device || 'uart').toLowerCase().replace(/[^a-z0-9_]/g, '_') +
                                  '_uart_init.c';
  }
  if ($('view-clocks').open) drawClocksSoon(inputs);
  if ($('view-explain').open && inputs.module === 'usart') {
    const explain = cli('explain', inputs);
    $('explain-text').textContent = explain.out || explain.err.trim();
  }
}

/// Runs `work` once the browser is idle (within 100 ms), in place of the one that `job` (a key of
/// `page`) waits for still; its duration is measured as `measure`, for the benchmark.
function whenIdle(job, measure, work) {
  const idle = window.requestIdleCallback ?? ((callback) => setTimeout(callback, 0));
  const cancel = window.cancelIdleCallback ?? clearTimeout;
  if (page[job] !== null) cancel(page[job]);
  page[job] = idle(() => {
    page[job] = null;
    const start = performance.now();
    work();
    performance.measure(measure, {start});
  }, {timeout: 100});
}

/// The clocks that make the rate follow once the browser is idle, as the table of every rate
/// does: a keystroke in the baud rate waits for neither. Its duration is measured
/// ('baud430-clocks') for the benchmark.
function drawClocksSoon(inputs) {
  whenIdle('clocksJob', 'baud430-clocks', () => {
    // The clocks depend on neither the clock typed nor the part.
    const answer = remembered('clocks', inputs,
                              [number(inputs.baud), inputs.frame, inputs.address, inputs.module,
                               inputs.tolerance, inputs.partnerTolerance], cli);
    $('clocks-message').textContent = answer.json ? '' : answer.err.trim();
    const table = $('clocks-table');
    table.replaceChildren();
    if (answer.json) {
      const head = [t('clock'), t('origin'), t('module'), t('settingColumn'), t('worst'),
                    t('mismatch')];
      table.append(el('thead', {}, el('tr', {}, ...head.map((h) => el('th', {scope: 'col'}, h)))));
      const body = el('tbody');
      for (const row of answer.json.clocks) {
        const known = [el('th', {scope: 'row'}, String(row.clock)), el('td', {}, row.origin),
                       el('td', {}, MODULE_TITLES[row.module])];
        // A clock that cannot make the rate gives its reason across the row.
        if (!row.usable)
          body.append(el('tr', {'data-status': 'refused'}, ...known,
                         el('td', {class: 'reason', colspan: '3'}, row.notes[0]?.text ?? '')));
        else
          body.append(el('tr', {}, ...known,
                         ...[row.setting, String(row.worst_error),
                             row.clock_mismatch.low !== null
                               ? range(row.clock_mismatch.low, row.clock_mismatch.high) : '—']
                           .map((c) => el('td', {}, c))));
      }
      table.append(body);
    }
  });
}

/// The table of every standard rate depends on neither the baud rate nor the part: typing
/// those leaves it as it is.
function rateTable(command, state) {
  return remembered(command, state,
                    [number(state.clock), state.frame, state.address, state.oversampling], cli).json;
}

/// The table of every rate, below the results, follows once the browser is idle: typing stays
/// quick, and a pause of a few milliseconds brings it up to date. Its duration is measured
/// ('baud430-rates') for the benchmark.
function updateRatesSoon(state) {
  whenIdle('ratesJob', 'baud430-rates', () => {
    const table = rateTable('table-' + state.module, state);
    const current = number(state.baud);
    if (table !== page.drawnRates || current !== page.drawnBaud)
      drawRates(state.module, table, current);
    // The baud rates offered are the standard rates of the command line's table.
    if (table && !$('bauds').children.length)
      $('bauds').replaceChildren(...table.rates.map((r) => el('option', {value: String(r.baud)})));
    page.drawnRates = table;
    page.drawnBaud = current;
  });
}

function recalculate() {
  const result = compute(readInputs(), cli);
  page.askedInstance = '';
  render(result);
  if (!result.failed) renderViews(result.inputs, result.shown.name);
  else {
    staleInit();
    // The clocks that make the rate need no clock typed.
    if ($('view-clocks').open) drawClocksSoon(result.inputs);
  }
  writeQuerySoon(result.inputs);
  if (!result.failed) updateRatesSoon(result.inputs);
}

function applyLanguage(chosen) {
  page.language = chosen;
  page.drawnRates = null;
  document.documentElement.lang = chosen === 'zh' ? 'zh-CN' : 'en';
  for (const node of document.querySelectorAll('[data-t]')) node.textContent = t(node.dataset.t);
  $('language').textContent = chosen === 'zh' ? 'English' : '中文';
  $('language').lang = chosen === 'zh' ? 'en' : 'zh-CN';
}

/// Copies the text of `source`, saying so in `status`; selects it where the clipboard refuses.
async function copyText(source, status) {
  try {
    await navigator.clipboard.writeText(source.textContent);
    status.textContent = t('copied');
  } catch (e) {
    const range = document.createRange();
    range.selectNodeContents(source);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    status.textContent = document.execCommand('copy') ? t('copied') : t('copyFailed');
  }
}

function copyCode() {
  if ($('results').classList.contains('stale')) $('copy-status').textContent = t('staleCopy');
  else copyText($('code'), $('copy-status'));
}

/// What needs no calculation, done as the script loads: the lists, the link's inputs and the
/// texts in their language, so that the page reads whole before the calculation is ready.
function prepare() {
  $('clocks').replaceChildren(...CLOCKS.map((c) => el('option', {value: String(c)})));
  for (const field of ['clock', 'baud', 'device']) $(field).maxLength = LONGEST[field];
  for (const field of ['ubr', 'umctl', 'ucbr', 'ucbrf', 'ucbrs', 'tolerance', 'partner-tolerance'])
    $(field).maxLength = LONGEST.register;
  const asked = readQuery();
  page.languageChosen = asked === 'en' || asked === 'zh';
  const browser = (navigator.languages?.[0] ?? navigator.language ?? 'en').toLowerCase();
  applyLanguage(page.languageChosen ? asked : browser.startsWith('zh') ? 'zh' : 'en');
}

/// Once the calculation is ready: the inputs answer, and the first result is shown.
function start() {
  // A setting typed to check is shown bit by bit.
  $('check').addEventListener('input', () => { page.shown = ''; });
  // What the link asked is said until the user changes an input.
  const edited = () => { page.linkProblems = []; recalculate(); };
  $('inputs').addEventListener('input', edited);
  $('inputs').addEventListener('change', edited);
  $('inputs').addEventListener('submit', (event) => event.preventDefault());
  $('summary').addEventListener('change', (event) => {
    if (event.target.name !== 'shown') return;
    page.shown = event.target.value;
    recalculate();
  });
  $('language').addEventListener('click', () => {
    page.languageChosen = true;
    applyLanguage(page.language === 'zh' ? 'en' : 'zh');
    recalculate();
  });
  $('copy').addEventListener('click', copyCode);
  $('rates').addEventListener('click', (event) => {
    const row = event.target.closest('tr[data-baud]');
    if (!row || row.dataset.baud === number($('baud').value)) return;
    $('baud').value = row.dataset.baud;
    edited();
  });
  $('code-form').addEventListener('change', recalculate);
  $('clock-source').addEventListener('change', recalculate);
  for (const view of document.querySelectorAll('details.view'))
    view.addEventListener('toggle', () => { if (view.open) recalculate(); else writeQuerySoon(readInputs()); });
  $('copy-init').addEventListener('click', () => copyText($('init-code'), $('init-message')));
  // The chart is drawn in the screen's pixels: its width is read once here and then told by the
  // browser when it changes, never asked for while drawing, which would lay the page out twice.
  page.chartWidth = $('chart').clientWidth || page.chartWidth;
  new ResizeObserver((entries) => {
    const width = Math.round(entries[0].contentRect.width);
    if (width === page.chartWidth || !width) return;
    page.chartWidth = width;
    if (page.result?.shown) drawChart(page.result.shown.bits, page.result.shown.limit);
  }).observe($('chart'));
  // A printout shows the explanation too.
  window.addEventListener('beforeprint', () => { $('which-error').dataset.wasOpen = $('which-error').open; $('which-error').open = true; });
  window.addEventListener('afterprint', () => { $('which-error').open = $('which-error').dataset.wasOpen === 'true'; });
  recalculate();
  document.body.dataset.ready = 'true';
  // When the first result reaches the screen (the start-up benchmark reads it).
  requestAnimationFrame(() => performance.mark('baud430-first-result'));
}

/// The calculation's WebAssembly is in the page gzipped (a third of its size), in base64, before
/// this script: the browser unpacks and compiles it while the runtime below is read and the page
/// is prepared. A promise of the compiled module, or null in a browser that cannot unpack it.
function compileWasm() {
  if (typeof DecompressionStream !== 'function') return null;
  const base64 = $('wasm').textContent;
  let packed;
  if (typeof Uint8Array.fromBase64 === 'function') packed = Uint8Array.fromBase64(base64);
  else {
    const text = atob(base64);
    packed = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) packed[i] = text.charCodeAt(i);
  }
  // Written to the unpacker whole: a Blob's stream would take the bytes through the browser's
  // blob store, a few times slower on the first result.
  const unpacker = new DecompressionStream('gzip');
  const writer = unpacker.writable.getWriter();
  // Bytes that do not unpack fail the reading side, which instantiateWasm reports.
  writer.write(packed).catch(() => {});
  writer.close().catch(() => {});
  // Compiled as it is unpacked.
  return WebAssembly.compileStreaming(
    new Response(unpacker.readable, {headers: {'Content-Type': 'application/wasm'}}));
}

/// The runtime's hook: instantiates the module compileWasm compiled.
function instantiateWasm(imports, receive) {
  if (!page.wasm) {
    $('message').textContent = t('oldBrowser');
    return {};
  }
  // Only a module that does not unpack, compile or instantiate is the browser's fault; an error
  // of the first calculation, which receive starts, stays an error of the page's own.
  page.wasm.then((module) => WebAssembly.instantiate(module, imports)
                                .then((instance) => ({instance, module})))
    .then(({instance, module}) => receive(instance, module),
          (error) => { $('message').textContent = t('oldBrowser') + ' (' + error + ')'; });
  return {};
}

page.wasm = compileWasm();

prepare();

// The WebAssembly runtime below takes this object as its own, and calls start once it is ready.
window.Module = {onRuntimeInitialized: start, instantiateWasm};
