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
      'The USART figures P_Error and N_Error are the classic calculator\'s: it chooses each of ' +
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
    window: 'The window\'s calculation (USART)', recipe: 'Recipe (TI user\'s guide)',
    search: 'Search (least worst error)', ties: 'Equally good',
    ti_search: 'TI\'s search (samples a bit outside it: not usable)', given: 'Given setting',
    transmitRange: 'Transmit %', receiveRange: 'Receive %', stale: 'Showing the last good result.',
    deviceModules: 'Modules of this part',
    ok: 'ok', too_fast: 'clock too slow', divisor_too_long: 'divisor too long', refused: 'refused',
    clock_too_low: 'input frequency too low',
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
      'USART 的 P_Error 与 N_Error 来自原计算器：它对 13 个位周期逐一自由选择。芯片把 UMCTL 的第 ' +
      'j mod 8 位用于帧的第 j 位，因此芯片自身的误差 (表格与图中逐位列出) 可能更大。发送误差是每个位' +
      '边沿离开引脚的时刻；接收误差是接收器采样每一位的时刻相对该位中点的偏差，含起始沿的不确定性。' +
      '正值表示偏晚，单位为一位的 %；超过 ±50 % 该位被读错。所有模块的误差均为实际减理想。TI 的 eUSCI ' +
      '表格列出的是理想减实际，因此其发送范围与此处互为镜像；使用 UCOS16 时，其接收数据对应的采样点比其' +
      '自身公式早一个 BRCLK。TI 的 USCI 表格与此处符号一致。',
    rates: '该时钟下的所有标准波特率', footer: '离线可用：本页面只有一个文件。',
    bit: '位', transmit: '发送误差 %', receiveMin: '接收最小 %', receiveMax: '接收最大 %',
    modulation: '调制', rate: '波特率', status: '状态',
    window: '窗口的计算 (USART)', recipe: '推荐设置 (TI 用户指南)', search: '搜索 (最坏误差最小)',
    ti_search: 'TI 的搜索 (有位在其周期之外采样：不可用)', given: '给定的设置',
    ties: '同样好的设置', transmitRange: '发送 %', receiveRange: '接收 %',
    stale: '显示的是上一次有效的结果。', deviceModules: '该器件的模块',
    ok: '正常', too_fast: '时钟太慢', divisor_too_long: '分频值过大', refused: '不可用',
    clock_too_low: '输入频率过低',
  },
};
const CLOCKS = [32768, 1000000, 1048576, 2000000, 4000000, 7372800, 8000000, 12000000, 16000000,
                20000000, 24000000];
const DEFAULTS = {clock: '32768', baud: '9600', module: 'usart', frame: '8N1'};

const $ = (id) => document.getElementById(id);

/// What the page keeps between two calculations: the one place of its state.
const page = {
  language: 'en',
  languageChosen: false,  ///< chosen by the link or the button, not the browser
  lastGood: false,        ///< a result has been shown: a failing input keeps it, greyed
  askedInstance: '',      ///< the link's instance, until the part's instances are known
  queryTimer: 0,
  answers: {},            ///< the last answer of each command, by its inputs (remembered)
  drawnRates: null,       ///< the table of every rate as drawn
  ratesJob: null,
};

function t(key) { return TEXTS[page.language][key] ?? TEXTS.en[key] ?? key; }

/// The options of baud430-cli's `command` for the inputs of `state`, named as the command line
/// names them without their dashes: JSON, or the C lines with `code`. "table-usart" and the
/// like are the table of that module.
function optionsOf(command, state, code) {
  if (command === 'device') return {PART: state.device, json: true};
  const options = {BRCLK: number(state.clock), frame: state.frame};
  if (command.startsWith('table-')) options.module = command.slice('table-'.length);
  else options.BAUD = number(state.baud);
  if (state.address) options.address = true;
  if (state.oversampling && (command === 'usci' || command === 'table-usci'))
    options.oversampling = true;
  if (!code) options.json = true;
  else if (command === 'bits') options.code = state.instance === '1' ? 'usart1' : 'usart0';
  else {
    options.code = true;
    options.instance = state.instance || 'A0';
  }
  return options;
}

/// Runs a command of baud430-cli in the page (optionsOf says with what). Its JSON output parsed,
/// or null where it printed none. (The page's code is kept out of the global scope, which the
/// runtime fills with names of its own.)
function cli(command, state, code = false) {
  const request = {command: command.startsWith('table-') ? 'table' : command,
                   options: optionsOf(command, state, code),
                   language: page.language};
  const answer = JSON.parse(Module.ccall('baud430_run', 'string', ['string'],
                                         [JSON.stringify(request)]));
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
function percent(value) { return (value > 0 ? '+' : '') + value.toFixed(2); }

function frameText() { return $('data-bits').value + $('parity').value + $('stop-bits').value; }

function readInputs() {
  return {clock: $('clock').value, baud: $('baud').value, module: $('module').value,
          frame: frameText(), address: $('address').checked,
          oversampling: $('oversampling').checked, device: $('device').value.trim(),
          instance: $('instance').value};
}

function writeQuery(state) {
  const query = new URLSearchParams({clock: number(state.clock), baud: number(state.baud),
                                     module: state.module, frame: state.frame});
  if (state.address) query.set('address', '1');
  if (state.module === 'usci' && state.oversampling) query.set('oversampling', '1');
  if (state.device) query.set('device', state.device);
  if (state.instance && state.instance !== INSTANCES[state.module][0])
    query.set('instance', state.instance);
  if (page.languageChosen) query.set('lang', page.language);
  history.replaceState(null, '', '?' + query.toString() + location.hash);
}

/// The address follows the inputs once typing pauses: rewriting it at every keystroke would
/// cost more than the calculation.
function writeQuerySoon(state) {
  clearTimeout(page.queryTimer);
  page.queryTimer = setTimeout(() => writeQuery(state), 150);
}

function readQuery() {
  const query = new URLSearchParams(location.search);
  $('clock').value = query.get('clock') ?? DEFAULTS.clock;
  $('baud').value = query.get('baud') ?? DEFAULTS.baud;
  const module = query.get('module');
  $('module').value = ['usart', 'usci', 'eusci'].includes(module) ? module : DEFAULTS.module;
  const frame = /^([78])([NEO])([12])$/.exec(query.get('frame') ?? '') ??
                /^([78])([NEO])([12])$/.exec(DEFAULTS.frame);
  $('data-bits').value = frame[1];
  $('parity').value = frame[2];
  $('stop-bits').value = frame[3];
  $('address').checked = query.get('address') === '1';
  $('oversampling').checked = query.get('oversampling') === '1';
  $('device').value = query.get('device') ?? '';
  page.askedInstance = query.get('instance') ?? '';
  return query.get('lang');
}

function setFieldMessage(field, text) {
  $(field + '-message').textContent = text;
  $(field).setAttribute('aria-invalid', text ? 'true' : 'false');
}

/// A message of the command line: beside its field where it names one, above the results else.
function showMessage(json, fallback) {
  const name = json?.message ?? '';
  const text = json?.text ?? fallback;
  if (name === 'bad_frequency') setFieldMessage('clock', text);
  else if (name === 'bad_baud_rate') setFieldMessage('baud', text);
  else $('message').textContent = text;
}

function registerList(pairs) {
  const list = el('dl', {class: 'registers'});
  for (const [name, value] of pairs) list.append(el('dt', {}, name), el('dd', {}, String(value)));
  return list;
}

function hex(value, digits) { return '0x' + value.toString(16).toUpperCase().padStart(digits, '0'); }

function usciRegisters(setting) {
  const control = setting.UCAxMCTLW !== undefined ? ['UCAxMCTLW', hex(setting.UCAxMCTLW, 4)]
                                                  : ['UCAxMCTL', hex(setting.UCAxMCTL, 2)];
  return [['UCAxBR0', hex(setting.UCAxBR0, 2)], ['UCAxBR1', hex(setting.UCAxBR1, 2)], control,
          ['UCBRx', setting.UCBRx], ['UCBRFx', setting.UCBRFx], ['UCBRSx', hex(setting.UCBRSx, 2)],
          ['UCOS16', setting.UCOS16],
          [t('transmitRange'), percent(setting.transmit_error_min) + ' … ' + percent(setting.transmit_error_max)],
          [t('receiveRange'), percent(setting.receive_error_min) + ' … ' + percent(setting.receive_error_max)]];
}

function drawBitTable(bits, withModulation) {
  const table = $('bits');
  table.replaceChildren();
  const head = [t('bit'), t('transmit'), t('receiveMin'), t('receiveMax')];
  if (withModulation) head.push(t('modulation'));
  table.append(el('thead', {}, el('tr', {}, ...head.map((h) => el('th', {scope: 'col'}, h)))));
  const body = el('tbody');
  for (const bit of bits) {
    const cells = [el('th', {scope: 'row'}, bit.name), el('td', {}, percent(bit.transmit_error)),
                   el('td', {}, percent(bit.receive_error_min)),
                   el('td', {}, percent(bit.receive_error_max))];
    if (withModulation) cells.push(el('td', {}, String(bit.modulation)));
    body.append(el('tr', {}, ...cells));
  }
  table.append(body);
}

/// Text for HTML and SVG markup.
function escaped(text) {
  return String(text).replace(/[&<>"]/g, (c) => ({'&': '&amp;', '<': '&lt;', '>': '&gt;',
                                                   '"': '&quot;'})[c]);
}

/// One column per bit: the transmit error as a bar from zero, the receive range as a line, and
/// the ±50 % limits beyond which the receiver reads the bit wrongly. Written as markup: one
/// parse is quicker than an element at a time, and the chart is redrawn at every keystroke.
function drawChart(bits) {
  const width = Math.max(320, bits.length * 44 + 60), height = 240, top = 16, bottom = 200;
  const worst = Math.max(60, ...bits.flatMap((b) => [Math.abs(b.transmit_error),
                                                     Math.abs(b.receive_error_min),
                                                     Math.abs(b.receive_error_max)]));
  const scale = Math.ceil(worst / 10) * 10;
  const y = (value) => top + (bottom - top) * (scale - value) / (2 * scale);
  const parts = [`<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${width} ${height}" ` +
                 `role="img" aria-label="${escaped(t('chartCaption'))}">`];
  for (const limit of [50, -50])
    parts.push(`<line class="limit" x1="40" x2="${width - 8}" y1="${y(limit)}" y2="${y(limit)}"/>` +
               `<text x="2" y="${y(limit) + 4}">${limit > 0 ? '+' : ''}${limit}%</text>`);
  parts.push(`<line class="axis" x1="40" x2="${width - 8}" y1="${y(0)}" y2="${y(0)}"/>`);
  bits.forEach((bit, i) => {
    const x = 60 + i * 44;
    const trouble = [bit.transmit_error, bit.receive_error_min, bit.receive_error_max]
                      .some((v) => Math.abs(v) >= 50);
    const barTop = Math.min(y(0), y(bit.transmit_error));
    const barHeight = Math.max(1, Math.abs(y(bit.transmit_error) - y(0)));
    const title = `${bit.name}: ${t('transmit')} ${percent(bit.transmit_error)}, ` +
                  `${t('receiveRange')} ${percent(bit.receive_error_min)} … ` +
                  `${percent(bit.receive_error_max)}`;
    parts.push(`<g class="bit${trouble ? ' trouble' : ''}" data-name="${escaped(bit.name)}" ` +
               `data-transmit="${bit.transmit_error}" data-receive-min="${bit.receive_error_min}" ` +
               `data-receive-max="${bit.receive_error_max}">` +
               `<rect class="tx" x="${x - 12}" width="14" y="${barTop}" height="${barHeight}"/>` +
               `<line class="rx" x1="${x + 8}" x2="${x + 8}" y1="${y(bit.receive_error_max)}" ` +
               `y2="${y(bit.receive_error_min)}"/>` +
               `<text class="name" x="${x - 12}" y="${height - 20}">${escaped(bit.name)}</text>` +
               `<title>${escaped(title)}</title></g>`);
  });
  parts.push('</svg>');
  $('chart').innerHTML = parts.join('');
}

function drawRates(module, table) {
  const rates = $('rates');
  rates.replaceChildren();
  if (!table) return;
  const usart = module === 'usart';
  const head = usart ? [t('rate'), 'UBR1', 'UBR0', 'UMCTL', 'P_Error', 'N_Error', t('transmitRange'),
                        t('receiveRange'), t('status')]
                     : [t('rate'), 'UCBRx', 'UCBRFx', 'UCBRSx', 'UCOS16', t('transmitRange'),
                        t('receiveRange'), t('status')];
  rates.append(el('thead', {}, el('tr', {}, ...head.map((h) => el('th', {scope: 'col'}, h)))));
  const body = el('tbody');
  for (const row of table.rates) {
    const ok = row.status === 'ok';
    const range = (min, max) => ok ? percent(min) + ' … ' + percent(max) : '';
    const cells = usart
      ? [row.UBR1 ?? '', row.UBR0 ?? '', row.UMCTL ?? '', row.P_Error ?? '', row.N_Error ?? '',
         range(row.transmit_error_min, row.transmit_error_max),
         range(row.receive_error_min, row.receive_error_max)]
      : [ok ? row.UCBRx : '', ok ? row.UCBRFx : '', ok ? hex(row.UCBRSx, 2) : '',
         ok ? row.UCOS16 : '', range(row.transmit_error_min, row.transmit_error_max),
         range(row.receive_error_min, row.receive_error_max)];
    body.append(el('tr', {}, el('th', {scope: 'row'}, String(row.baud)),
                   ...cells.map((c) => el('td', {}, String(c))),
                   el('td', {}, t(row.status))));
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
  const part = {module: inputs.module, message: '', note: '', known: true, instances: []};
  if (!inputs.device) return part;
  const found = remembered('device', inputs, [inputs.device]);
  if (found.status !== 0 || !found.json?.modules) {
    part.message = found.json?.text ?? found.err.trim();
    part.known = false;
    return part;
  }
  const modules = found.json.modules;
  if (!modules.some((m) => m.module === part.module) && modules.length > 0)
    part.module = modules[0].module;
  part.note = t('deviceModules') + ': ' +
    modules.map((m) => m.module.toUpperCase() + ' ' + m.instances.join(', ')).join('; ');
  part.instances = modules.find((m) => m.module === part.module)?.instances ?? [];
  return part;
}

/// Everything the page shows for `asked`, computed and nothing drawn: the inputs as the part
/// settles them, the settings with their registers, the bits, the C lines, or the answer that
/// failed.
function compute(asked) {
  const part = partOf(asked);
  const inputs = {...asked, module: part.module};
  const instances = part.instances.length ? part.instances : INSTANCES[inputs.module];
  const wanted = page.askedInstance || inputs.instance;
  inputs.instance = instances.includes(wanted) ? wanted : instances[0];
  if (inputs.module !== 'usci') inputs.oversampling = false;
  const result = {inputs, part, instances, settings: [], bits: null, code: '', failed: null};
  if (inputs.module === 'usart') {
    const plain = cli('plain', inputs);
    const detail = plain.status === 0 ? cli('bits', inputs) : null;
    if (plain.status !== 0) result.failed = plain;
    else if (detail.status !== 0 && !detail.json?.bits) result.failed = detail;
    else {
      result.settings.push({id: 'usart-setting', title: t('window'),
                            registers: ['UBR1', 'UBR0', 'UMCTL', 'P_Error', 'N_Error'].map(
                              (name) => [name, plain.json[name]]),
                            notes: (plain.json.notes ?? []).map((note) => note.text)});
      result.bits = detail.json.bits;
      result.code = cli('bits', inputs, true).out;
    }
  } else {
    const answer = cli(inputs.module, inputs);
    if (!Array.isArray(answer.json)) result.failed = answer;
    else {
      for (const setting of answer.json) {
        const notes = setting.ties?.length
          ? [t('ties') + ': ' + setting.ties.map(
               (tie) => `UCBRFx ${tie.UCBRFx} UCBRSx ${hex(tie.UCBRSx, 2)}`).join('; ')]
          : [];
        result.settings.push({setting: setting.setting, title: t(setting.setting),
                              registers: usciRegisters(setting), notes});
      }
      result.bits = answer.json.find((s) => s.setting === 'search').bits;
      result.code = cli(inputs.module, inputs, true).out;
    }
  }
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

/// Draws what compute found. A failure keeps the last good result, greyed, with its message.
function render(result) {
  const {inputs, part} = result;
  $('message').textContent = '';
  for (const field of ['clock', 'baud']) setFieldMessage(field, '');
  setFieldMessage('device', part.message);
  $('device-message').classList.toggle('note', part.note !== '');
  if (part.note) $('device-message').textContent = part.note;
  $('module').value = inputs.module;
  $('oversampling-choice').hidden = inputs.module !== 'usci';
  renderInstances(inputs.module, result.instances, inputs.instance);
  if (result.failed) {
    showMessage(result.failed.json, result.failed.err.trim());
    if (page.lastGood) $('message').append(' ' + t('stale'));
    $('results').classList.add('stale');
    return;
  }
  $('results').classList.toggle('stale', !part.known);
  $('summary').replaceChildren(...result.settings.map((s) => {
    const box = el('div', s.id ? {class: 'setting', id: s.id}
                               : {class: 'setting', 'data-setting': s.setting},
                   el('h3', {}, s.title), registerList(s.registers));
    for (const note of s.notes) box.append(el('p', {class: 'note'}, note));
    return box;
  }));
  drawChart(result.bits);
  drawBitTable(result.bits, true);
  $('code').textContent = result.code;
  $('copy-status').textContent = '';
  page.lastGood = true;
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
  const idle = window.requestIdleCallback ?? ((job) => setTimeout(job, 0));
  const cancel = window.cancelIdleCallback ?? clearTimeout;
  if (page.ratesJob !== null) cancel(page.ratesJob);
  page.ratesJob = idle(() => {
    page.ratesJob = null;
    const start = performance.now();
    const table = rateTable('table-' + state.module, state);
    if (table !== page.drawnRates) drawRates(state.module, table);
    // The baud rates offered are the standard rates of the command line's table.
    if (table && !$('bauds').children.length)
      $('bauds').replaceChildren(...table.rates.map((r) => el('option', {value: String(r.baud)})));
    page.drawnRates = table;
    performance.measure('baud430-rates', {start});
  }, {timeout: 100});
}

function recalculate() {
  const result = compute(readInputs());
  page.askedInstance = '';
  render(result);
  writeQuerySoon(result.inputs);
  if (!result.failed) updateRatesSoon(result.inputs);
}

function applyLanguage(chosen) {
  page.language = chosen;
  document.documentElement.lang = chosen === 'zh' ? 'zh-CN' : 'en';
  for (const node of document.querySelectorAll('[data-t]')) node.textContent = t(node.dataset.t);
  $('language').textContent = chosen === 'zh' ? 'English' : '中文';
  $('language').lang = chosen === 'zh' ? 'en' : 'zh-CN';
}

async function copyCode() {
  const text = $('code').textContent;
  try {
    await navigator.clipboard.writeText(text);
    $('copy-status').textContent = t('copied');
  } catch (e) {
    const range = document.createRange();
    range.selectNodeContents($('code'));
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    $('copy-status').textContent = document.execCommand('copy') ? t('copied') : t('copyFailed');
  }
}

/// What needs no calculation, done as the script loads: the lists, the link's inputs and the
/// texts in their language, so that the page reads whole before the calculation is ready.
function prepare() {
  $('clocks').replaceChildren(...CLOCKS.map((c) => el('option', {value: String(c)})));
  const asked = readQuery();
  page.languageChosen = asked === 'en' || asked === 'zh';
  const browser = (navigator.languages?.[0] ?? navigator.language ?? 'en').toLowerCase();
  applyLanguage(page.languageChosen ? asked : browser.startsWith('zh') ? 'zh' : 'en');
}

/// Once the calculation is ready: the inputs answer, and the first result is shown.
function start() {
  $('inputs').addEventListener('input', recalculate);
  $('inputs').addEventListener('change', recalculate);
  $('inputs').addEventListener('submit', (event) => event.preventDefault());
  $('language').addEventListener('click', () => {
    page.languageChosen = true;
    applyLanguage(page.language === 'zh' ? 'en' : 'zh');
    recalculate();
  });
  $('copy').addEventListener('click', copyCode);
  recalculate();
  document.body.dataset.ready = 'true';
  // When the first result reaches the screen (the start-up benchmark reads it).
  requestAnimationFrame(() => performance.mark('baud430-first-result'));
}

prepare();
// The WebAssembly runtime below takes this object as its own, and calls start once it is ready.
window.Module = {onRuntimeInitialized: start};
})();
