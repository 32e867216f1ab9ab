// The page: inputs in, baud430-cli's own JSON out (compiled to WebAssembly below), drawn as
// texts, tables, a chart and C code. Every number shown is one the command line printed.

(() => {
'use strict';

const TEXTS = {
  en: {
    tagline: 'MSP430 UART baud-rate registers and their bit-timing errors',
    clock: 'Clock (BRCLK, Hz)', baud: 'Baud rate', module: 'Module',
    oversampling: 'oversampling (UCOS16)', instance: 'C lines for', frame: 'Frame',
    dataBits: 'Data bits',
    parity: 'Parity', parityN: 'no parity', parityE: 'even', parityO: 'odd',
    stopBits: 'Stop bits', stop1: '1 stop bit', stop2: '2 stop bits', address: 'address bit',
    device: 'Part number (optional)', results: 'Results', chartCaption:
      'Each bit of the frame: the transmit error (bar) and the range of the receive error ' +
      '(line), in % of a bit. The receiver fails beyond ±50 %.',
    code: 'C code', copy: 'Copy', copied: 'Copied.', copyFailed: 'Select the code and copy it.',
    whichError: 'Which error?', whichErrorText:
      'The USART figures P_Error and N_Error are the window\'s: it chooses each of ' +
      '13 bit periods freely. The chip applies UMCTL bit j mod 8 to bit j of the frame, so its ' +
      'own errors, bit by bit in the table and the chart, can be larger. Transmit errors are ' +
      'where each bit edge leaves the pin; receive errors are where the receiver samples each ' +
      'bit, against the middle of the bit, with the uncertainty of the start edge. Positive ' +
      'errors are late, in % of one bit; beyond ±50 % a bit is read wrongly. The signs are ' +
      'actual minus ideal for every module. TI\'s eUSCI table prints ideal minus actual, so its ' +
      'transmit ranges are these mirrored; with UCOS16 its receive figures fit a sample one BRCLK ' +
      'earlier than its own formula. TI\'s USCI table uses the signs here.',
    rates: 'Every standard rate at this clock', footer: 'Runs offline: this page is one file.',
    bit: 'Bit', transmit: 'Transmit error %', receiveMin: 'Receive min %',
    receiveMax: 'Receive max %', modulation: 'Modulation', rate: 'Baud', status: 'Status',
    window: 'Window\'s setting (USART)', recipe: 'Recipe (TI user\'s guide)',
    search: 'Search (least worst error)', ties: 'Equally good',
    ti_search: 'TI\'s search (samples a bit outside it: not usable)', given: 'Given setting',
    error_search: 'Least error (TI\'s rule)', rank: 'Search by',
    rankError: 'least error (TI)', rankMismatch: 'widest clock mismatch',
    transmitRange: 'Transmit %', receiveRange: 'Receive %', stale: 'Showing the last good result.',
    deviceModules: 'Modules of this part',
    ok: 'ok', too_fast: 'clock too slow for this rate',
    divisor_too_long: 'divisor beyond 16 bits: clock too fast', refused: 'refused',
    clock_too_low: 'input frequency too low', sampled_outside_bit: 'samples a bit outside it',
    failed: 'no result', mismatch: 'Clock mismatch %',
    check: 'Check a setting', ubr: 'UBR1:UBR0', umctl: 'UMCTL', ucbr: 'UCBRx',
    ucbrf: 'UCBRFx', ucbrs: 'UCBRSx', os16: 'UCOS16 = 1',
    shownSetting: 'Bit by bit', showThis: 'show bit by bit',
    works: 'Works: every bit is sampled inside it, with equal clocks.',
    worksWithin: 'Works while the two clocks differ by {low} … {high} % (ours against the partner\'s).',
    worksNoMismatch: 'Works only with exactly equal clocks: no clock mismatch is survived.',
    fails: 'Does not work: a bit is sampled outside it.',
    noUart: '{part} has no UART module (USART, USCI_A or eUSCI_A).',
    moduleSwitched: '{part} has no {asked}: {shown} shown.',
    linkIgnored: 'The link\'s {name}={value} is not understood: ignored.',
    legendTransmit: 'transmit error', legendReceive: 'receive range',
    legendLimit: '±50 %: the bit is read wrongly', legendLimitOff: '±50 % (the limit) is beyond this scale',
    summaryLine: '{module}, {clock} Hz, {baud} baud, {frame}: {setting}. {verdict}',
    staleCopy: 'The code is for the last good input: correct the input first.',
    currentRate: 'current', codeForm: 'C code for', codeRegisters: 'the registers',
    optional: 'Check a setting, clock tolerances (optional)',
    tolerances: 'Clock tolerance', tolerance: 'ours ±%', partnerTolerance: 'partner\'s ±%',
    toleranceHolds: 'Works within both tolerances (ours ±{ours} %, the partner\'s ±{partner} %).',
    toleranceFails: 'Does not work within the tolerances: {text}.',
    initView: 'Init function for the part', clocksView: 'Clocks that make this baud rate',
    explainView: 'The window\'s search, period by period (USART)',
    initHelp: 'The whole function for the part and instance above: reset, clock source, frame ' +
              'bits, baud-rate registers, release.',
    clockSource: 'BRCLK from', download: 'Download .c', initNeedsPart: 'Enter a part number above.',
    clock: 'Clock (BRCLK, Hz)', origin: 'Source', settingColumn: 'Setting', worst: 'Worst error %',
    oldBrowser: 'This browser cannot unpack the calculation: it needs Chrome 80, Firefox 113, ' +
                'Safari 16.4 or later.',
  },
  zh: {
    tagline: 'MSP430 串口波特率寄存器与位时序误差',
    clock: '输入频率 (BRCLK, Hz)', baud: '波特率', module: '模块',
    oversampling: '过采样 (UCOS16)', instance: 'C 代码用于', frame: '帧格式', dataBits: '数据位', parity: '校验',
    parityN: '无校验', parityE: '偶校验', parityO: '奇校验', stopBits: '停止位',
    stop1: '1 个停止位', stop2: '2 个停止位', address: '地址位',
    device: '器件型号 (可选)', results: '结果', chartCaption:
      '帧中的每一位：发送误差 (柱) 与接收误差范围 (线)，单位为一位的 %。超过 ±50 % 接收出错。',
    code: 'C 代码', copy: '复制', copied: '已复制。', copyFailed: '请选中代码后复制。',
    whichError: '哪个误差？', whichErrorText:
      'USART 的 P_Error 与 N_Error 来自窗口的计算：它对 13 个位周期逐一自由选择。芯片把 UMCTL 的第 ' +
      'j mod 8 位用于帧的第 j 位，因此芯片自身的误差 (表格与图中逐位列出) 可能更大。发送误差是每个位' +
      '边沿离开引脚的时刻；接收误差是接收器采样每一位的时刻相对该位中点的偏差，含起始沿的不确定性。' +
      '正值表示偏晚，单位为一位的 %；超过 ±50 % 该位被读错。所有模块的误差均为实际减理想。TI 的 eUSCI ' +
      '表格列出的是理想减实际，因此其发送范围与此处互为镜像；使用 UCOS16 时，其接收数据对应的采样点比其' +
      '自身公式早一个 BRCLK。TI 的 USCI 表格与此处符号一致。',
    rates: '该时钟下的所有标准波特率', footer: '离线可用：本页面只有一个文件。',
    bit: '位', transmit: '发送误差 %', receiveMin: '接收最小 %', receiveMax: '接收最大 %',
    modulation: '调制', rate: '波特率', status: '状态',
    window: '窗口的设置 (USART)', recipe: '推荐设置 (TI 用户指南)', search: '搜索 (最坏误差最小)',
    ti_search: 'TI 的搜索 (有位在其周期之外采样：不可用)', given: '给定的设置',
    error_search: '误差最小 (TI 的规则)', rank: '搜索依据',
    rankError: '误差最小 (TI)', rankMismatch: '时钟偏差余量最大',
    ties: '同样好的设置', transmitRange: '发送 %', receiveRange: '接收 %',
    stale: '显示的是上一次有效的结果。', deviceModules: '该器件的模块',
    ok: '正常', too_fast: '时钟太慢，无法产生该波特率', divisor_too_long: '分频值超出 16 位：时钟太快',
    refused: '不可用', clock_too_low: '输入频率过低', sampled_outside_bit: '有位在其周期之外采样',
    failed: '无结果', mismatch: '时钟偏差 %',
    check: '检查一个设置', ubr: 'UBR1:UBR0', umctl: 'UMCTL', ucbr: 'UCBRx',
    ucbrf: 'UCBRFx', ucbrs: 'UCBRSx', os16: 'UCOS16 = 1',
    shownSetting: '逐位显示', showThis: '逐位显示此设置',
    works: '可用：时钟相同时每一位都在其周期之内采样。',
    worksWithin: '两个时钟相差 {low} … {high} % (本方相对对方) 时可用。',
    worksNoMismatch: '只在时钟完全相同时可用：不容许任何时钟偏差。',
    fails: '不可用：有位在其周期之外采样。',
    noUart: '{part} 没有串口模块 (USART、USCI_A 或 eUSCI_A)。',
    moduleSwitched: '{part} 没有 {asked}：显示的是 {shown}。',
    linkIgnored: '链接中的 {name}={value} 无法识别，已忽略。',
    legendTransmit: '发送误差', legendReceive: '接收误差范围',
    legendLimit: '±50 %：该位被读错', legendLimitOff: '±50 % (极限) 超出此刻度',
    summaryLine: '{module}，{clock} Hz，{baud} 波特，{frame}：{setting}。{verdict}',
    staleCopy: '代码属于上一次有效的输入：请先更正输入。',
    currentRate: '当前', codeForm: 'C 代码写法', codeRegisters: '寄存器',
    optional: '检查一个设置、时钟容差 (可选)',
    tolerances: '时钟容差', tolerance: '本方 ±%', partnerTolerance: '对方 ±%',
    toleranceHolds: '在两个容差之内可用 (本方 ±{ours} %，对方 ±{partner} %)。',
    toleranceFails: '在容差之内不可用：{text}。',
    initView: '该器件的初始化函数', clocksView: '能产生该波特率的时钟',
    explainView: '窗口的逐周期搜索 (USART)',
    initHelp: '为上面的器件与实例写出完整函数：复位、时钟源、帧格式位、波特率寄存器、释放复位。',
    clockSource: 'BRCLK 来自', download: '下载 .c', initNeedsPart: '请在上面输入器件型号。',
    origin: '来源', settingColumn: '设置', worst: '最大误差 %',
    oldBrowser: '此浏览器无法解开计算程序：需要 Chrome 80、Firefox 113、Safari 16.4 或更新版本。',
  },
};
const CLOCKS = [32768, 1000000, 1048576, 2000000, 4000000, 7372800, 8000000, 12000000, 16000000,
                20000000, 24000000];
const DEFAULTS = {clock: '32768', baud: '9600', module: 'usart', frame: '8N1'};
const MODULES = ['usart', 'usci', 'eusci'];
const MODULE_TITLES = {usart: 'USART', usci: 'USCI_A', eusci: 'eUSCI_A'};
/// The longest text a field takes, from a link as from the keyboard: a clock or a part number has
/// a few dozen characters, and the calculation answers every keystroke.
const LONGEST = {clock: 40, baud: 40, device: 40, register: 8};
/// The fields of a setting to check, by module, named as the command line's options.
const CHECK_FIELDS = {usart: ['ubr', 'umctl'], usci: ['ucbr', 'ucbrf', 'ucbrs'],
                      eusci: ['ucbr', 'ucbrf', 'ucbrs']};

const $ = (id) => document.getElementById(id);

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
                     device: state.device, instance: state.instance,
                     'clock-source': state.clockSource, ...tolerancesOf(state),
                     ...settingOptions(code, state)};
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
  if (['bits', 'usci', 'eusci'].includes(command) && state.check) Object.assign(options, state.check);
  if (['bits', 'usci', 'eusci'].includes(command)) {
    Object.assign(options, tolerancesOf(state));
    if (state.rank === 'mismatch') options.rank = 'mismatch';
  }
  if (!code) options.json = true;
  else if (command === 'bits') options.code = state.instance === '1' ? 'usart1' : 'usart0';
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

/// The browser's decimal separator, accepted beside '.'.
const DECIMAL = (1.5).toLocaleString().replace(/[0-9]/g, '') || '.';
function number(text) {
  const trimmed = text.trim();
  return DECIMAL === '.' ? trimmed : trimmed.split(DECIMAL).join('.');
}

function el(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
  for (const child of children) node.append(child);
  return node;
}
/// Sets attribute `name` of `node` where it differs: an SVG element set again is drawn again.
function setAttribute(node, name, value) {
  if (node.getAttribute(name) !== value) node.setAttribute(name, value);
}

/// Makes the children of `live` those of `fresh`, changing only what differs: the browser then
/// lays out and shapes the text that changed, not the whole part, which is most of a keystroke's
/// time. Nodes of another kind are replaced; a radio button takes its state too.
function update(live, fresh) {
  const liveNodes = [...live.childNodes], freshNodes = [...fresh.childNodes];
  freshNodes.forEach((node, i) => {
    const old = liveNodes[i];
    if (!old) live.append(node);
    else if (old.nodeName !== node.nodeName) old.replaceWith(node);
    else if (node.nodeType === Node.TEXT_NODE) { if (old.data !== node.data) old.data = node.data; }
    else if (node.nodeType === Node.ELEMENT_NODE) {
      for (const {name, value} of node.attributes) setAttribute(old, name, value);
      for (const name of old.getAttributeNames())
        if (!node.hasAttribute(name)) old.removeAttribute(name);
      if (node.nodeName === 'INPUT') old.checked = node.checked;
      update(old, node);
    } else old.replaceWith(node);
  });
  for (const node of liveNodes.slice(freshNodes.length)) node.remove();
}

/// Sets the text of `node` where it differs: the same text set again is laid out again.
function setText(node, text) { if (node.textContent !== text) node.textContent = text; }

/// `update` from a list of nodes.
function updateChildren(live, ...nodes) {
  const fresh = document.createDocumentFragment();
  fresh.append(...nodes);
  update(live, fresh);
}

function percent(value) { return (value > 0 ? '+' : '') + value.toFixed(2); }
function range(min, max) { return percent(min) + ' … ' + percent(max); }

function frameText() { return $('data-bits').value + $('parity').value + $('stop-bits').value; }

/// The setting to check, as the command line's options; null where none is typed.
function checkOf(module) {
  const fields = CHECK_FIELDS[module];
  if (!$(fields[0]).value.trim()) return null;
  const check = {};
  for (const field of fields) {
    const value = $(field).value.trim();
    if (value) check[field] = value;
  }
  if (module !== 'usart' && $('os16').checked) check.os16 = true;
  return check;
}

function readInputs() {
  const module = $('module').value;
  return {clock: $('clock').value, baud: $('baud').value, module,
          frame: frameText(), address: $('address').checked,
          oversampling: $('oversampling').checked, device: $('device').value.trim(),
          instance: $('instance').value, check: checkOf(module), codeForm: $('code-form').value,
          clockSource: $('clock-source').value, tolerance: $('tolerance').value.trim(),
          partnerTolerance: $('partner-tolerance').value.trim(), rank: $('rank').value};
}

function writeQuery(state) {
  const query = new URLSearchParams({clock: number(state.clock), baud: number(state.baud),
                                     module: state.module, frame: state.frame});
  if (state.address) query.set('address', '1');
  if (state.module === 'usci' && state.oversampling) query.set('oversampling', '1');
  if (state.device) query.set('device', state.device);
  if (state.instance && state.instance !== INSTANCES[state.module][0])
    query.set('instance', state.instance);
  for (const [name, value] of Object.entries(state.check ?? {}))
    query.set(name, value === true ? '1' : value);
  if (page.shown) query.set('setting', page.shown);
  if (state.module !== 'usart' && state.codeForm === 'driverlib') query.set('code', 'driverlib');
  const open = [...document.querySelectorAll('details.view[open]')].map((d) => d.id.slice(5));
  if (open.length) query.set('view', open.join(','));
  if (state.clockSource !== 'smclk') query.set('source', state.clockSource);
  if (state.tolerance) query.set('tolerance', number(state.tolerance));
  if (state.partnerTolerance) query.set('partner', number(state.partnerTolerance));
  if (state.rank === 'mismatch') query.set('rank', 'mismatch');
  if (page.languageChosen) query.set('lang', page.language);
  history.replaceState(null, '', '?' + query.toString() + location.hash);
}

/// The address follows the inputs once typing pauses: rewriting it at every keystroke would
/// cost more than the calculation.
function writeQuerySoon(state) {
  clearTimeout(page.queryTimer);
  page.queryTimer = setTimeout(() => writeQuery(state), 150);
}

/// The link's inputs into the fields. What it asks that the page does not take is noted for the
/// results (page.linkProblems), not silently replaced.
function readQuery() {
  const query = new URLSearchParams(location.search);
  const problems = [];
  const text = (name, fallback, longest) => {
    const value = query.get(name);
    if (value === null) return fallback;
    // A control character (a NUL, say) is no part of a number or a part number.
    if (value.length > longest || /[\u0000-\u001f\u007f]/.test(value)) {
      problems.push([name, value.slice(0, 20) + (value.length > 20 ? '…' : '')]);
      return fallback;
    }
    return value;
  };
  $('clock').value = text('clock', DEFAULTS.clock, LONGEST.clock);
  $('baud').value = text('baud', DEFAULTS.baud, LONGEST.baud);
  const module = query.get('module');
  if (module !== null && !MODULES.includes(module)) problems.push(['module', module]);
  $('module').value = MODULES.includes(module) ? module : DEFAULTS.module;
  const asked = query.get('frame');
  const frame = /^([78])([NEO])([12])$/.exec(asked ?? '');
  if (asked !== null && !frame) problems.push(['frame', asked]);
  const [, dataBits, parity, stopBits] = frame ?? /^([78])([NEO])([12])$/.exec(DEFAULTS.frame);
  $('data-bits').value = dataBits;
  $('parity').value = parity;
  $('stop-bits').value = stopBits;
  $('address').checked = query.get('address') === '1';
  $('oversampling').checked = query.get('oversampling') === '1';
  $('device').value = text('device', '', LONGEST.device);
  for (const field of ['ubr', 'umctl', 'ucbr', 'ucbrf', 'ucbrs'])
    $(field).value = text(field, '', LONGEST.register);
  $('os16').checked = query.get('os16') === '1';
  $('tolerance').value = text('tolerance', '', LONGEST.register);
  $('partner-tolerance').value = text('partner', '', LONGEST.register);
  const rank = query.get('rank');
  if (rank !== null && !['error', 'mismatch'].includes(rank)) problems.push(['rank', rank]);
  $('rank').value = rank === 'mismatch' ? 'mismatch' : 'error';
  $('optional').open = ['ubr', 'umctl', 'ucbr', 'ucbrf', 'ucbrs', 'os16', 'tolerance', 'partner',
                        'rank'].some((name) => query.has(name));
  $('code-form').value = query.get('code') === 'driverlib' ? 'driverlib' : 'registers';
  $('clock-source').value = ['aclk', 'uclk'].includes(query.get('source')) ? query.get('source')
                                                                           : 'smclk';
  for (const view of (query.get('view') ?? '').split(','))
    if (['init', 'clocks', 'explain'].includes(view)) $('view-' + view).open = true;
  page.askedInstance = query.get('instance') ?? '';
  page.shown = query.get('setting') ?? '';
  page.linkProblems = problems;
  return query.get('lang');
}

function setFieldMessage(field, text) {
  setText($(field + '-message'), text);
  $(field).setAttribute('aria-invalid', text ? 'true' : 'false');
}

/// A message of the command line: beside its field where it names one, above the results else.
function showMessage(failed) {
  const name = failed.json?.message ?? '';
  const text = failed.json?.text ?? failed.err.trim();
  if (name === 'bad_frequency') setFieldMessage('clock', text);
  else if (name === 'bad_baud_rate') setFieldMessage('baud', text);
  else if (failed.status === 2 && /--(partner-)?tolerance/.test(text))
    $('tolerances-message').textContent = text;
  else if (failed.status === 2 && page.result?.inputs.check) $('check-message').textContent = text;
  else $('message').textContent = text;
}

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

/// The command line's tolerance verdict of a setting, where it fails: the note's text without
/// the setting's name (`prefix`), or null.
function toleranceNoteOf(json, prefix = '') {
  const note = (json.notes ?? []).find((n) => n.name === 'tolerance_exceeded');
  if (!note || !note.text.startsWith(prefix)) return null;
  return note.text.slice(prefix.length);
}

function usciSetting(json) {
  const control = json.UCAxMCTLW !== undefined ? ['UCAxMCTLW', hex(json.UCAxMCTLW, 4)]
                                               : ['UCAxMCTL', hex(json.UCAxMCTL, 2)];
  const notes = json.ties?.length
    ? [t('ties') + ': ' + json.ties.map(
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
          // The tolerance verdict names the setting it judges: "search: fails at ...".
          toleranceNote: toleranceNoteOf(json, json.setting + ': '),
          bits: json.bits, limit: json.sample_limit, drawable: json.setting !== 'ti_search'};
}

/// Text for HTML and SVG markup.
function escaped(text) {
  return String(text).replace(/[&<>"]/g, (c) => ({'&': '&amp;', '<': '&lt;', '>': '&gt;',
                                                   '"': '&quot;'})[c]);
}

/// A step for about `count` ticks across `span`: 1, 2 or 5 times a power of ten.
function tickStep(span, count) {
  const raw = span / count;
  const power = 10 ** Math.floor(Math.log10(raw));
  return [1, 2, 5, 10].map((m) => m * power).find((step) => step >= raw * 0.999);
}

/// One row per bit, errors across: the transmit error as a bar from zero, the range of the
/// receive error as a line with end marks below it, and the ±50 % limits beyond which the
/// receiver reads the bit wrongly. The scale fits the data; it reaches the limits when the data
/// come near them. Drawn in the screen's pixels, so that the text keeps its size on a phone.
/// The frame (rows and their names) and the scale (ticks, limits) are each written as markup
/// when they change, one parse being quicker than an element at a time; a keystroke mostly moves
/// the bars alone.
function drawChart(bits, limit) {
  const width = Math.max(260, page.chartWidth);
  const rowHeight = 24, top = 8, left = 52, right = 14;
  const height = top + bits.length * rowHeight + 30;
  const worst = Math.max(...bits.flatMap((b) => [Math.abs(b.transmit_error),
                                                 Math.abs(b.receive_error_min),
                                                 Math.abs(b.receive_error_max)]));
  const reach = worst > limit / 2 ? Math.max(worst, limit) * 1.08 : Math.max(worst, 0.5) * 1.15;
  const step = tickStep(reach, width < 480 ? 3 : 4);
  const scale = Math.ceil(reach / step) * step;
  const x = (value) => left + (width - left - right) * (value + scale) / (2 * scale);
  const bottom = top + bits.length * rowHeight;
  const frame = JSON.stringify([width, page.language, bits.map((b) => b.name)]);
  if (frame !== page.chartFrame) {
    const parts = [`<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
                   `viewBox="0 0 ${width} ${height}" role="img" ` +
                   `aria-label="${escaped(t('chartCaption'))}"><g class="scale"></g>` +
                   `<text class="unit" x="${width - right}" y="${bottom + 28}">%</text>`];
    bits.forEach((bit, i) => {
      const y = top + i * rowHeight;
      parts.push(`<g class="bit" data-name="${escaped(bit.name)}">` +
                 `<text class="name" x="4" y="${y + 15}">${escaped(bit.name)}</text>` +
                 `<rect class="tx" y="${y + 4}" height="8"/><path class="rx"/><title></title></g>`);
    });
    parts.push('</svg>');
    $('chart').innerHTML = parts.join('');
    page.chartFrame = frame;
    page.chartScale = '';
  }
  const scaleKey = JSON.stringify([scale, step, limit]);
  if (scaleKey !== page.chartScale) {
    const parts = [];
    for (let tick = -scale; tick <= scale + step / 2; tick += step) {
      const at = x(tick).toFixed(1), value = Math.round(tick / step) * step;
      const label = (value > 0 ? '+' : '') + Number(value.toPrecision(6));
      parts.push(`<line class="${value === 0 ? 'axis' : 'grid'}" x1="${at}" x2="${at}" ` +
                 `y1="${top}" y2="${bottom}"/>` +
                 `<text class="tick" x="${at}" y="${bottom + 16}">${label}</text>`);
    }
    if (scale >= limit)
      for (const at of [limit, -limit])
        parts.push(`<line class="limit" x1="${x(at)}" x2="${x(at)}" y1="${top}" ` +
                   `y2="${bottom}"/>`);
    $('chart').querySelector('g.scale').innerHTML = parts.join('');
    page.chartScale = scaleKey;
    setText($('legend-limit'), scale >= limit ? t('legendLimit') : t('legendLimitOff'));
  }
  const groups = $('chart').querySelectorAll('g.bit');
  bits.forEach((bit, i) => {
    const group = groups[i];
    const [, bar, line, title] = group.children;
    // The command line's verdict on the bit: sent and received inside it, or not.
    setAttribute(group, 'class', bit.inside === false ? 'bit trouble' : 'bit');
    setAttribute(group, 'data-transmit', String(bit.transmit_error));
    setAttribute(group, 'data-receive-min', String(bit.receive_error_min));
    setAttribute(group, 'data-receive-max', String(bit.receive_error_max));
    const from = Math.min(x(0), x(bit.transmit_error));
    const length = Math.max(1, Math.abs(x(bit.transmit_error) - x(0)));
    setAttribute(bar, 'x', from.toFixed(1));
    setAttribute(bar, 'width', length.toFixed(1));
    const low = x(bit.receive_error_min).toFixed(1), high = x(bit.receive_error_max).toFixed(1);
    const y = top + i * rowHeight + 17;
    setAttribute(line, 'd', `M${low} ${y - 3}v6M${low} ${y}H${high}M${high} ${y - 3}v6`);
    setText(title, `${bit.name}: ${t('transmit')} ${percent(bit.transmit_error)}, ` +
                   `${t('receiveRange')} ${range(bit.receive_error_min, bit.receive_error_max)}`);
  });
}

/// The bits' errors as a table: written anew when its headings or bits change, else only the
/// numbers that changed.
function drawBitTable(bits, withModulation) {
  const head = [t('bit'), t('transmit'), t('receiveMin'), t('receiveMax')];
  if (withModulation) head.push(t('modulation'));
  const rows = bits.map((bit) => [percent(bit.transmit_error), percent(bit.receive_error_min),
                                  percent(bit.receive_error_max),
                                  ...(withModulation ? [String(bit.modulation)] : [])]);
  const shape = JSON.stringify([head, bits.map((bit) => bit.name)]);
  if (shape === page.bitTableShape) {
    const lines = $('bits').tBodies[0].rows;
    rows.forEach((row, i) => row.forEach((text, j) => setText(lines[i].cells[j + 1], text)));
    return;
  }
  const body = el('tbody');
  bits.forEach((bit, i) => body.append(el('tr', {}, el('th', {scope: 'row'}, bit.name),
                                          ...rows[i].map((text) => el('td', {}, text)))));
  $('bits').replaceChildren(
    el('thead', {}, el('tr', {}, ...head.map((h) => el('th', {scope: 'col'}, h)))), body);
  page.bitTableShape = shape;
}

/// Why a rate of the table has no setting, in words.
function rateStatus(row) {
  if (row.status === 'ok')
    return row.clock_mismatch && row.clock_mismatch.low !== null
      ? range(row.clock_mismatch.low, row.clock_mismatch.high) : t('worksNoMismatch');
  if (row.status === 'refused' && row.reason) return row.reason;
  return t(row.status);
}

function drawRates(module, table, currentBaud) {
  const rates = $('rates');
  rates.replaceChildren();
  if (!table) return;
  const usart = module === 'usart';
  const head = usart ? [t('rate'), 'UBR1', 'UBR0', 'UMCTL', 'P_Error', 'N_Error', t('transmitRange'),
                        t('receiveRange'), t('mismatch')]
                     : [t('rate'), 'UCBRx', 'UCBRFx', 'UCBRSx', 'UCOS16', t('transmitRange'),
                        t('receiveRange'), t('mismatch')];
  rates.append(el('thead', {}, el('tr', {}, ...head.map((h) => el('th', {scope: 'col'}, h)))));
  const body = el('tbody');
  for (const row of table.rates) {
    const ok = row.status === 'ok';
    const ranges = (min, max) => ok ? range(min, max) : '';
    const cells = usart
      ? [row.UBR1 ?? '', row.UBR0 ?? '', row.UMCTL ?? '', row.P_Error ?? '', row.N_Error ?? '',
         ranges(row.transmit_error_min, row.transmit_error_max),
         ranges(row.receive_error_min, row.receive_error_max)]
      : [ok ? row.UCBRx : '', ok ? row.UCBRFx : '', ok ? hex(row.UCBRSx, 2) : '',
         ok ? row.UCOS16 : '', ranges(row.transmit_error_min, row.transmit_error_max),
         ranges(row.receive_error_min, row.receive_error_max)];
    const current = String(row.baud) === currentBaud;
    const attributes = {'data-status': row.status};
    if (current) Object.assign(attributes, {class: 'current', 'aria-current': 'true'});
    const rate = el('th', {scope: 'row'}, String(row.baud));
    if (current) rate.append(el('span', {class: 'visually-hidden'}, ' (' + t('currentRate') + ')'));
    // A rate without a setting gives its reason across the row.
    if (ok)
      body.append(el('tr', attributes, rate, ...cells.map((c) => el('td', {}, String(c))),
                     el('td', {}, rateStatus(row))));
    else
      body.append(el('tr', attributes, rate,
                     el('td', {class: 'reason', colspan: String(head.length - 1)}, rateStatus(row))));
  }
  rates.append(body);
}

/// The last answer of `command` for the inputs `key` (and the language): the part's modules and
/// the table of every rate depend on fewer inputs than the results, so typing the others asks
/// the calculation nothing again.
function remembered(command, state, key) {
  const full = JSON.stringify([...key, page.language]);
  if (page.answers[command]?.key !== full)
    page.answers[command] = {key: full, answer: cli(command, state)};
  return page.answers[command].answer;
}

const INSTANCES = {usart: ['0', '1'], usci: ['A0', 'A1', 'A2', 'A3'], eusci: ['A0', 'A1', 'A2', 'A3']};
const INSTANCE_PREFIX = {usart: 'USART', usci: 'USCI_', eusci: 'eUSCI_'};

/// The part number: the module it has where the chosen one is not among them, what to say of the
/// part, and the instances the C lines can name (the part's where they are known).
function partOf(inputs) {
  const part = {module: inputs.module, message: '', note: '', known: true, instances: [],
                noUart: false};
  if (!inputs.device) return part;
  const found = remembered('device', inputs, [inputs.device]);
  if (found.status !== 0 || !found.json?.modules) {
    part.message = found.json?.text ?? found.err.trim();
    part.known = false;
    return part;
  }
  const modules = found.json.modules;
  if (modules.length === 0) {
    part.message = filled('noUart', {part: found.json.device.toUpperCase()});
    part.noUart = true;
    return part;
  }
  const notes = [];
  if (!modules.some((m) => m.module === part.module)) {
    part.module = modules[0].module;
    notes.push(filled('moduleSwitched', {part: found.json.device.toUpperCase(),
                                         asked: MODULE_TITLES[inputs.module],
                                         shown: MODULE_TITLES[part.module]}));
  }
  notes.push(t('deviceModules') + ': ' +
    modules.map((m) => m.module.toUpperCase() + ' ' + m.instances.join(', ')).join('; '));
  part.note = notes.join(' ');
  part.instances = modules.find((m) => m.module === part.module)?.instances ?? [];
  return part;
}

/// Everything the page shows for `asked`, computed and nothing drawn: the inputs as the part
/// settles them, the settings with their verdicts and registers, the one shown bit by bit and
/// its C lines, or the answer that failed.
function compute(asked) {
  const part = partOf(asked);
  const inputs = {...asked, module: part.module};
  if (part.module !== asked.module) inputs.check = checkOf(part.module);
  const instances = part.instances.length ? part.instances : INSTANCES[inputs.module];
  const wanted = page.askedInstance || inputs.instance;
  inputs.instance = instances.includes(wanted) ? wanted : instances[0];
  if (inputs.module !== 'usci') inputs.oversampling = false;
  const result = {inputs, part, instances, settings: [], shown: null, code: '', failed: null,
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
    const window = cli('bits', {...inputs, check: null});
    if (!window.json?.bits) { result.failed = window; return result; }
    const plain = cli('plain', inputs);
    if (plain.status !== 0) { result.failed = plain; return result; }
    const usartSetting = (name, json, registers) => ({
      name, title: t(name), verdict: verdictOf(json), figures: leadingFigures(json), registers,
      short: `UBR1 ${json.UBR1}, UBR0 ${json.UBR0}, UMCTL ${json.UMCTL}`,
      notes: otherNotes(json), toleranceNote: toleranceNoteOf(json), bits: json.bits,
      limit: window.json.sample_limit, drawable: true});
    result.settings.push(usartSetting('window', window.json, ['UBR1', 'UBR0', 'UMCTL', 'P_Error',
                                                              'N_Error'].map((name) => [name, plain.json[name]])));
    // The chip's own setting by the search's rule, where one works, and by the least error
    // beside it where the rule is the mismatch's and the two differ.
    for (const name of ['search', 'error_search']) {
      const search = window.json[name];
      if (!search) continue;
      const setting = usartSetting(name, search,
                                   ['UBR1', 'UBR0', 'UMCTL'].map((n) => [n, search[n]]));
      setting.check = {ubr: String(search.ubr), umctl: String(search.umctl)};
      if (search.ties.length)
        setting.notes.push(t('ties') + ': ' + search.ties.map(
          (tie) => `UBR1 ${tie.UBR1} UBR0 ${tie.UBR0} UMCTL ${tie.UMCTL}`).join('; '));
      result.settings.push(setting);
    }
    if (inputs.check) {
      const given = cli('bits', inputs);
      if (!given.json?.bits) { result.failed = given; return result; }
      result.settings.push(usartSetting('given', given.json,
                                        ['UBR1', 'UBR0', 'UMCTL'].map((name) => [name, given.json[name]])));
    }
  } else {
    const answer = cli(inputs.module, inputs);
    if (!Array.isArray(answer.json)) { result.failed = answer; return result; }
    result.settings = answer.json.map(usciSetting);
  }
  // Where tolerances are typed, the setting the command line judges carries its verdict.
  if (inputs.tolerance || inputs.partnerTolerance) {
    const judged = result.settings.find((s) => s.name === 'given') ??
                   result.settings.find((s) => s.name === (inputs.module === 'usart' ? 'window'
                                                                                    : 'search'));
    if (judged)
      judged.toleranceVerdict = judged.toleranceNote
        ? filled('toleranceFails', {text: judged.toleranceNote})
        : filled('toleranceHolds', {ours: number(inputs.tolerance) || '0',
                                    partner: number(inputs.partnerTolerance) || '0'});
  }
  const drawable = result.settings.filter((s) => s.drawable);
  // A given setting first, then the USCI's search; the USART's window keeps its place.
  const first = drawable.find((s) => s.name === 'given') ??
                drawable.find((s) => s.name === 'search' && inputs.module !== 'usart') ??
                drawable[0];
  result.shown = drawable.find((s) => s.name === page.shown) ?? first;
  if (inputs.module === 'usart')
    result.code = cli('bits', {...inputs, check: result.shown.name === 'given' ? inputs.check
                                                : result.shown.check ?? null}, 'usart').out;
  else result.code = cli(inputs.module, inputs, result.shown.name).out;
  return result;
}

/// The instances the C lines can name, the chosen one selected.
function renderInstances(module, instances, chosen) {
  const select = $('instance');
  const labels = instances.map((i) => INSTANCE_PREFIX[module] + i);
  if ([...select.options].map((o) => o.textContent).join() !== labels.join())
    select.replaceChildren(...instances.map((i, n) => el('option', {value: i}, labels[n])));
  select.value = chosen;
}

function registerList(pairs) {
  const list = el('dl', {class: 'registers'});
  for (const [name, value] of pairs) list.append(el('dt', {}, name), el('dd', {}, String(value)));
  return list;
}

/// One box per setting: its name (a choice of the one shown bit by bit), the verdict, the ranges
/// and the clock mismatch, then the registers.
function settingBox(setting, shown) {
  const heading = el('h3', {});
  if (setting.drawable) {
    const choice = el('input', {type: 'radio', name: 'shown', value: setting.name,
                                'aria-label': setting.title + ': ' + t('showThis')});
    choice.checked = setting === shown;
    heading.append(el('label', {}, choice, ' ' + setting.title));
  } else heading.append(setting.title);
  const box = el('div', setting.name === 'window' ? {class: 'setting', id: 'usart-setting'}
                                                  : {class: 'setting', 'data-setting': setting.name},
                 heading, el('p', {class: 'verdict'}, setting.verdict),
                 ...(setting.toleranceVerdict
                   ? [el('p', {class: 'verdict tolerance' + (setting.toleranceNote ? ' fails' : '')},
                         setting.toleranceVerdict)] : []),
                 registerList([...setting.figures, ...setting.registers]));
  if (setting === shown) box.classList.add('shown');
  for (const note of setting.notes) box.append(el('p', {class: 'note'}, note));
  return box;
}

/// The inputs and the verdict in one line: read out when it changes, and printed at the top.
function summaryLine(result) {
  const {inputs, shown} = result;
  return filled('summaryLine', {module: MODULE_TITLES[inputs.module], clock: number(inputs.clock),
                                baud: number(inputs.baud),
                                frame: inputs.frame + (inputs.address ? ' + address' : ''),
                                setting: shown.title + ', ' + shown.short,
                                verdict: shown.verdict + (shown.toleranceVerdict
                                  ? ' ' + shown.toleranceVerdict : '')});
}

/// Draws what compute found. A failure keeps the last good result, greyed, with its message.
function render(result) {
  const {inputs, part} = result;
  for (const id of ['message', 'check-message', 'tolerances-message']) setText($(id), '');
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
  $('code-form-choice').hidden = inputs.module === 'usart';
  for (const field of ['ubr', 'umctl']) $(field).closest('label').hidden = inputs.module !== 'usart';
  for (const field of ['ucbr', 'ucbrf', 'ucbrs', 'os16'])
    $(field).closest('label').hidden = inputs.module === 'usart';
  renderInstances(inputs.module, result.instances, inputs.instance);
  if (result.failed) {
    page.result = result;
    showMessage(result.failed);
    if (page.lastGood) $('message').append(' ' + t('stale'));
    $('results').classList.add('stale');
    $('copy').disabled = true;
    return;
  }
  page.result = result;
  $('results').classList.toggle('stale', !part.known);
  $('copy').disabled = !part.known;
  updateChildren($('summary'), ...result.settings.map((s) => settingBox(s, result.shown)));
  setText($('shown-heading'), t('shownSetting') + ': ' + result.shown.title);
  setText($('status-line'), summaryLine(result));
  drawChart(result.shown.bits, result.shown.limit);
  drawBitTable(result.shown.bits, true);
  setText($('code'), result.code);
  setText($('copy-status'), '');
  page.lastGood = true;
}

/// The part's init function is the last good result's too while the inputs are wrong: it can be
/// neither copied nor downloaded then.
function staleInit() {
  $('copy-init').disabled = true;
  $('download-init').hidden = true;
}

/// The views below the code, each asked of the command line only while it is open: the part's
/// init function (of the setting shown), the clocks that make the rate, the window's search
/// period by period.
function renderViews(inputs, shown) {
  $('view-explain').hidden = inputs.module !== 'usart';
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
                               inputs.tolerance, inputs.partnerTolerance]);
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
        if (!row.clock_mismatch)
          body.append(el('tr', {'data-status': 'refused'}, ...known,
                         el('td', {class: 'reason', colspan: '3'}, row.reason ?? '')));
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
                    [number(state.clock), state.frame, state.address, state.oversampling]).json;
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
  const result = compute(readInputs());
  page.askedInstance = '';
  render(result);
  if (!result.failed) renderViews(result.inputs, result.shown.name);
  else staleInit();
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
})();
