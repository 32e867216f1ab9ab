// The page's model: its inputs and state, the command line's options for them, and what the
// page shows, computed from the command line's JSON without a document or the WebAssembly (which
// `ask` runs). Node.js runs it in web/tests/model_test.js.

const CLOCKS = [32768, 1000000, 1048576, 2000000, 4000000, 7372800, 8000000, 12000000, 16000000,
                20000000, 24000000];

const DEFAULTS = {clock: '32768', baud: '9600', module: 'usart', frame: '8N1'};

const MODULES = ['usart', 'usci', 'eusci', 'timer-a'];

const MODULE_TITLES = {usart: 'USART', usci: 'USCI_A', eusci: 'eUSCI_A', 'timer-a': 'Timer_A'};

/// The longest text a field takes, from a link as from the keyboard: a clock or a part number has
/// a few dozen characters, and the calculation answers every keystroke.
const LONGEST = {clock: 40, baud: 40, device: 40, register: 8};

/// The fields of a setting to check, by module, named as the command line's options.
const CHECK_FIELDS = {usart: ['ubr', 'umctl'], usci: ['ucbr', 'ucbrf', 'ucbrs'],
                      eusci: ['ucbr', 'ucbrf', 'ucbrs'], 'timer-a': []};

/// The fields a setting to check cannot go without: the USART's both registers, UCBRx of the
/// others.
const CHECK_NEEDS = {usart: ['ubr', 'umctl'], usci: ['ucbr'], eusci: ['ucbr'], 'timer-a': []};

/// What a half-typed setting to check still lacks, as a hint; '' for a whole one or none.
function checkHintOf(module, check) {
  const missing = check ? CHECK_NEEDS[module].filter((field) => !check[field]) : [];
  return missing.length ? filled('checkNeeds', {fields: missing.map(t).join(', ')}) : '';
}

/// What the page keeps between two calculations: the one place of its state.
const page = {
  language: 'en',
  languageChosen: false,  ///< chosen by the link or the button, not the browser
  lastGood: false,        ///< a result has been shown: a failing input keeps it, greyed
  askedInstance: '',      ///< the link's instance, until the part's instances are known
  shown: '',              ///< the setting drawn bit by bit, as chosen; '' for the first usable
  linkProblems: [],       ///< what the link asked that the page did not understand
  queryTimer: 0,
  answers: {},            ///< the last answer of each command, by its inputs (remembered)
  drawnRates: null,       ///< the table of every rate as drawn
  drawnBaud: null,        ///< the baud rate marked in it
  ratesJob: null,
  clocksJob: null,
  result: null,           ///< the result drawn last
  chartWidth: 600,        ///< the chart's width in the screen's pixels, as last laid out
  chartFrame: '',         ///< what the chart's frame was drawn for: width, names, language
  chartScale: '',         ///< what the chart's ticks were drawn for: scale and step
  bitTableShape: '',      ///< the headings and bits the bit table was written for
  wasm: null,             ///< the calculation's WebAssembly, compiling (compileWasm)
};

function t(key) { return TEXTS[page.language][key] ?? TEXTS.en[key] ?? key; }

/// A text with its {names} filled in.
function filled(key, values) { return t(key).replace(/\{(\w+)\}/g, (_, name) => values[name]); }

/// The options of baud430-cli's `command` for the inputs of `state`, named as the command line
/// names them without their dashes: JSON, or the C lines of the setting `code` names. "table-usart"
/// and the like are the table of that module.
function optionsOf(command, state, code = '') {
  if (command === 'device') return {PART: state.device, json: true};
  if (command === 'clocks') {
    const options = {BAUD: number(state.baud), frame: state.frame, module: state.module, json: true,
                     ...tolerancesOf(state)};
    if (state.address) options.address = true;
    return options;
  }
  if (command === 'explain') return {BRCLK: number(state.clock), BAUD: number(state.baud)};
  if (command === 'init') {
    const options = {BRCLK: number(state.clock), BAUD: number(state.baud), frame: state.frame,
                     device: state.device, 'clock-source': state.clockSource,
                     ...tolerancesOf(state), ...settingOptions(code, state)};
    if (state.module === 'timer-a') options.module = 'timer-a';
    else options.instance = state.instance;
    if (state.address) options.address = true;
    if (state.oversampling && !options.ucbr) options.oversampling = true;
    return options;
  }
  const options = {BRCLK: number(state.clock), frame: state.frame};
  if (command.startsWith('table-')) options.module = command.slice('table-'.length);
  else options.BAUD = number(state.baud);
  if (state.address) options.address = true;
  if (state.oversampling && (command === 'usci' || command === 'table-usci'))
    options.oversampling = true;
  if (['bits', 'usci', 'eusci', 'timer-a'].includes(command) && state.check)
    Object.assign(options, state.check);
  if (['bits', 'usci', 'eusci'].includes(command) && state.rank === 'mismatch')
    options.rank = 'mismatch';
  if (['bits', 'usci', 'eusci', 'timer-a'].includes(command))
    Object.assign(options, tolerancesOf(state));
  if (!code) options.json = true;
  else if (command === 'bits') options.code = state.instance === '1' ? 'usart1' : 'usart0';
  else if (command === 'timer-a') Object.assign(options, {code: true, setting: code});
  else {
    options.code = state.codeForm === 'driverlib' ? 'driverlib' : true;
    // The least error's choice beside a search ranked by the mismatch is the search by error.
    options.setting = code === 'error_search' ? 'search' : code;
    if (code === 'error_search') delete options.rank;
    options.instance = state.instance || 'A0';
  }
  return options;
}

/// The options that ask init for the setting `name` (as the results name it): the window's, the
/// recipe's, a search by either rule, or the registers given.
function settingOptions(name, state) {
  if (name === 'given') return {...state.check};
  if (name === 'error_search') return {setting: 'search'};
  if (name === 'search') return {setting: 'search', ...(state.rank === 'mismatch' ? {rank: 'mismatch'} : {})};
  return name ? {setting: name} : {};
}

/// The clock tolerances typed, as the command line's options.
function tolerancesOf(state) {
  const options = {};
  if (state.tolerance) options.tolerance = number(state.tolerance);
  if (state.partnerTolerance) options['partner-tolerance'] = number(state.partnerTolerance);
  return options;
}

/// Options as the WebAssembly's entry reads them: "name=value" for a text, the bare name for a
/// flag that is set, joined by '&'.
function optionsText(options) {
  // encodeURIComponent refuses half of a surrogate pair, which a paste can bring: U+FFFD instead,
  // as the command line's JSON writes bytes that are not UTF-8.
  const encoded = (text) => encodeURIComponent(String(text).replace(
    /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '\uFFFD'));
  return Object.entries(options).filter(([, value]) => value !== undefined && value !== false)
    .map(([name, value]) => encoded(name) + (value === true ? '' : '=' + encoded(value)))
    .join('&');
}

/// The browser's decimal separator, accepted beside '.'.
const DECIMAL = (1.5).toLocaleString().replace(/[0-9]/g, '') || '.';

function number(text) {
  const trimmed = text.trim();
  return DECIMAL === '.' ? trimmed : trimmed.split(DECIMAL).join('.');
}

function percent(value) { return (value > 0 ? '+' : '') + value.toFixed(2); }

function range(min, max) { return percent(min) + ' … ' + percent(max); }

function hex(value, digits) { return '0x' + value.toString(16).toUpperCase().padStart(digits, '0'); }

/// What decides whether the UART works with a setting, in words: usable, and the clock mismatch
/// it survives.
function verdictOf(json) {
  if (!json.usable) return t('fails');
  const window = json.clock_mismatch;
  if (!window || window.low === null) return t('worksNoMismatch');
  return filled('worksWithin', {low: percent(window.low), high: percent(window.high)});
}

/// The ranges and the clock mismatch first, then the registers.
function leadingFigures(json) {
  const window = json.clock_mismatch;
  return [[t('transmitRange'), range(json.transmit_error_min, json.transmit_error_max)],
          [t('receiveRange'), range(json.receive_error_min, json.receive_error_max)],
          [t('mismatch'), window && window.low !== null ? range(window.low, window.high) : '—']];
}

/// A setting's notes but the tolerance verdict, which its box gives as a verdict.
function otherNotes(json) {
  return (json.notes ?? []).filter((note) => note.name !== 'tolerance_exceeded')
                           .map((note) => note.text);
}

/// The command line's tolerance verdict of a setting, where it fails (its note), or null.
function toleranceNoteOf(json) {
  return (json.notes ?? []).find((n) => n.name === 'tolerance_exceeded')?.text ?? null;
}

/// A Timer_A UART's counts in short: "104" for one bit time, "104/105" for a pattern.
function countsRange(counts) {
  const least = Math.min(...counts), most = Math.max(...counts);
  return least === most ? String(least) : least + '/' + most;
}

/// A Timer_A UART's setting: its counts (one, or each bit's) and half bit.
function timerSetting(json) {
  const counts = json.counts.every((c) => c === json.counts[0]) ? String(json.counts[0])
                                                                  : json.counts.join(' ');
  return {name: json.setting, title: t(json.setting), verdict: verdictOf(json),
          figures: leadingFigures(json),
          registers: [[t('bitCounts'), counts], [t('halfBit'), json.half]],
          check: {counts: json.counts.join(','), half: String(json.half)},
          short: `counts ${countsRange(json.counts)}, half ${json.half}`,
          notes: otherNotes(json), toleranceNote: toleranceNoteOf(json),
          bits: json.bits, limit: json.sample_limit, drawable: true};
}

function usciSetting(json) {
  const control = json.UCAxMCTLW !== undefined ? ['UCAxMCTLW', hex(json.UCAxMCTLW, 4)]
                                               : ['UCAxMCTL', hex(json.UCAxMCTL, 2)];
  const notes = json.ties?.length
    ? [t('ties') + t('colon') + json.ties.map(
         (tie) => `UCBRFx ${tie.UCBRFx} UCBRSx ${hex(tie.UCBRSx, 2)}`).join('; ')]
    : [];
  return {name: json.setting, title: t(json.setting), verdict: verdictOf(json),
          figures: leadingFigures(json),
          registers: [['UCAxBR0', hex(json.UCAxBR0, 2)], ['UCAxBR1', hex(json.UCAxBR1, 2)], control,
                      ['UCBRx', json.UCBRx], ['UCBRFx', json.UCBRFx],
                      ['UCBRSx', hex(json.UCBRSx, 2)], ['UCOS16', json.UCOS16]],
          short: `UCBRx ${json.UCBRx}, UCBRFx ${json.UCBRFx}, UCBRSx ${hex(json.UCBRSx, 2)}, ` +
                 `UCOS16 ${json.UCOS16}`,
          notes: [...notes, ...otherNotes(json)],
          toleranceNote: toleranceNoteOf(json),
          bits: json.bits, limit: json.sample_limit, drawable: json.setting !== 'ti_search',
          check: {ucbr: String(json.UCBRx), ucbrf: String(json.UCBRFx),
                  ucbrs: String(json.UCBRSx), os16: json.UCOS16 === 1}};
}

/// The clock mismatch a rate's setting survives, or why the rate has no working setting: the
/// command line's first note, in the page's language.
function rateStatus(row) {
  if (row.usable)
    return row.clock_mismatch && row.clock_mismatch.low !== null
      ? range(row.clock_mismatch.low, row.clock_mismatch.high) : t('worksNoMismatch');
  return row.notes?.[0]?.text ?? '';
}

/// The last answer of `command` for the inputs `key` (and the language): the part's modules and
/// the table of every rate depend on fewer inputs than the results, so typing the others asks
/// the calculation nothing again.
function remembered(command, state, key, ask) {
  const full = JSON.stringify([...key, page.language]);
  if (page.answers[command]?.key !== full)
    page.answers[command] = {key: full, answer: ask(command, state)};
  return page.answers[command].answer;
}

const INSTANCES = {usart: ['0', '1'], usci: ['A0', 'A1', 'A2', 'A3'], eusci: ['A0', 'A1', 'A2', 'A3'],
                   'timer-a': ['']};

const INSTANCE_PREFIX = {usart: 'USART', usci: 'USCI_', eusci: 'eUSCI_', 'timer-a': 'Timer0_A'};

/// A part's Timer0 as TI names it, where the device table knows it: "Timer_A2", "Timer0_A5".
function timerOf(json) {
  const first = json.timer_a?.[0];
  return first && first.number === 0 ? first : null;
}

/// The part number: the module it has where the chosen one is not among them, what to say of the
/// part, and the instances the C lines can name (the part's where they are known).
function partOf(inputs, ask) {
  const part = {module: inputs.module, name: '', message: '', note: '', known: true,
                instances: [], noUart: false};
  if (!inputs.device) return part;
  const found = remembered('device', inputs, [inputs.device], ask);
  if (found.status !== 0 || !found.json?.modules) {
    part.message = found.json?.text ?? found.err.trim();
    part.known = false;
    return part;
  }
  const modules = found.json.modules;
  const name = found.json.device.toUpperCase();
  part.name = name;
  const timer = timerOf(found.json);
  // A part without a UART module: its Timer_A's software UART, where it has one.
  if (modules.length === 0 || part.module === 'timer-a') {
    if (!timer && modules.length === 0) {
      part.message = filled(found.json.timer_a ? 'noTimerA' : 'noUart', {part: name});
      part.noUart = true;
      return part;
    }
    const notes = [];
    if (modules.length === 0) notes.push(filled('noUartTimer', {part: name, timer: timer.timer}));
    part.module = 'timer-a';
    if (timer) notes.push(filled('partTimer', {part: name, timer: timer.timer, last: timer.ccrs - 1}));
    part.note = notes.join(' ');
    return part;
  }
  const notes = [];
  if (!modules.some((m) => m.module === part.module)) {
    part.module = modules[0].module;
    notes.push(filled('moduleSwitched', {part: found.json.device.toUpperCase(),
                                         asked: MODULE_TITLES[inputs.module],
                                         shown: MODULE_TITLES[part.module]}));
  }
  // Each instance as TI names it (eUSCI_A0), or the module where its instances are not known.
  notes.push(t('deviceModules') + t('colon') + modules.map((m) => m.instances.length
    ? m.instances.map((i) => INSTANCE_PREFIX[m.module] + i).join(t('comma'))
    : MODULE_TITLES[m.module]).join(t('comma')));
  part.note = notes.join(' ');
  part.instances = modules.find((m) => m.module === part.module)?.instances ?? [];
  return part;
}

/// Everything the page shows for `asked`, computed and nothing drawn: the inputs as the part
/// settles them, the settings with their verdicts and registers, the one shown bit by bit and
/// its C lines, or the answer that failed.
function compute(asked, ask) {
  const part = partOf(asked, ask);
  const inputs = {...asked, module: part.module};
  if (part.module !== asked.module) inputs.check = asked.checks[part.module];
  // A half-typed setting waits quietly: the results are those without it, with a hint.
  const checkHint = checkHintOf(inputs.module, inputs.check);
  if (checkHint) inputs.check = null;
  const instances = part.instances.length ? part.instances : INSTANCES[inputs.module];
  const wanted = page.askedInstance || inputs.instance;
  inputs.instance = instances.includes(wanted) ? wanted : instances[0];
  if (inputs.module !== 'usci') inputs.oversampling = false;
  const result = {inputs, part, instances, settings: [], shown: null, code: '', failed: null,
                  checkHint,
                  // The link's instance where the part or module has no such instance.
                  instanceIgnored: page.askedInstance && !instances.includes(page.askedInstance)
                    ? page.askedInstance : ''};
  if (part.noUart) {
    result.failed = {status: 1, json: {text: part.message}, err: ''};
    return result;
  }
  if (inputs.module === 'usart') {
    // The chip's timing first: it words a clock or baud rate that is not positive as such, where
    // the window's calculation would call the clock too low.
    const window = ask('bits', {...inputs, check: null});
    if (!window.json?.bits) { result.failed = window; return result; }
    // The plain form reads plain numbers only: it is asked with the clock and rate as read.
    const plain = ask('plain', {...inputs, clock: String(window.json.clock),
                                baud: String(window.json.baud)});
    if (plain.status !== 0) { result.failed = plain; return result; }
    const usartSetting = (name, json, registers) => ({
      name, title: t(name), verdict: verdictOf(json), figures: leadingFigures(json), registers,
      short: `UBR1 ${json.UBR1}, UBR0 ${json.UBR0}, UMCTL ${json.UMCTL}`,
      notes: otherNotes(json), toleranceNote: toleranceNoteOf(json), bits: json.bits,
      limit: window.json.sample_limit, drawable: true});
    const windowSetting = usartSetting('window', window.json, ['UBR1', 'UBR0', 'UMCTL', 'P_Error',
                                                              'N_Error'].map((name) => [name, plain.json[name]]));
    windowSetting.check = {ubr: String(window.json.ubr), umctl: String(window.json.umctl)};
    result.settings.push(windowSetting);
    // The chip's own setting by the search's rule, where one works, and by the least error
    // beside it where the rule is the mismatch's and the two differ.
    for (const name of ['search', 'error_search']) {
      const search = window.json[name];
      if (!search) continue;
      const setting = usartSetting(name, search,
                                   ['UBR1', 'UBR0', 'UMCTL'].map((n) => [n, search[n]]));
      setting.check = {ubr: String(search.ubr), umctl: String(search.umctl)};
      if (search.ties.length)
        setting.notes.push(t('ties') + t('colon') + search.ties.map(
          (tie) => `UBR1 ${tie.UBR1} UBR0 ${tie.UBR0} UMCTL ${tie.UMCTL}`).join('; '));
      result.settings.push(setting);
    }
    if (inputs.check) {
      const given = ask('bits', inputs);
      if (!given.json?.bits) { result.failed = given; return result; }
      result.settings.push(usartSetting('given', given.json,
                                        ['UBR1', 'UBR0', 'UMCTL'].map((name) => [name, given.json[name]])));
    }
  } else {
    const answer = ask(inputs.module, inputs);
    if (!Array.isArray(answer.json)) { result.failed = answer; return result; }
    result.settings = answer.json.map(inputs.module === 'timer-a' ? timerSetting : usciSetting);
  }
  // Where tolerances are typed, every setting shown carries the command line's verdict: the one
  // it judges from its answer, each other one asked as a given setting.
  if (inputs.tolerance || inputs.partnerTolerance) {
    const judged = result.settings.find((s) => s.name === 'given') ??
                   result.settings.find((s) => s.name === (inputs.module === 'usart' ? 'window'
                                                                                    : 'search'));
    for (const setting of result.settings.filter((s) => s.drawable)) {
      if (setting !== judged) {
        if (!setting.check) continue;
        const answer = ask(inputs.module === 'usart' ? 'bits' : inputs.module,
                           {...inputs, check: setting.check});
        const given = Array.isArray(answer.json)
          ? answer.json.find((s) => s.setting === 'given') : answer.json;
        if (!given?.bits) continue;
        setting.toleranceNote = toleranceNoteOf(given);
      }
      setting.toleranceVerdict = setting.toleranceNote
        ? filled('toleranceFails', {text: setting.toleranceNote})
        : filled('toleranceHolds', {ours: number(inputs.tolerance) || '0',
                                    partner: number(inputs.partnerTolerance) || '0'});
    }
  }
  const drawable = result.settings.filter((s) => s.drawable);
  // A given setting first, then the USCI's search; the USART's window keeps its place.
  const first = drawable.find((s) => s.name === 'given') ??
                drawable.find((s) => s.name === 'search' && inputs.module !== 'usart') ??
                drawable[0];
  result.shown = drawable.find((s) => s.name === page.shown) ?? first;
  if (inputs.module === 'usart')
    // The window's C lines are its own (no registers given); the others' are their registers.
    result.code = ask('bits', {...inputs, check: result.shown.name === 'given' ? inputs.check
                                                : result.shown.name === 'window' ? null
                                                : result.shown.check}, 'usart').out;
  else result.code = ask(inputs.module, inputs, result.shown.name).out;
  return result;
}

/// The inputs and the verdict in one line: read out when it changes, and printed at the top.
function summaryLine(result) {
  const {inputs, shown} = result;
  return filled('summaryLine', {module: MODULE_TITLES[inputs.module], clock: number(inputs.clock),
                                baud: number(inputs.baud),
                                frame: inputs.frame + (inputs.address ? ' + address' : ''),
                                setting: shown.title + t('comma') + shown.short,
                                verdict: shown.verdict + (shown.toleranceVerdict
                                  ? ' ' + shown.toleranceVerdict : '')});
}
