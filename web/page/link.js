// The inputs: read from the fields, and kept in the page's address so that a result can be
// bookmarked or sent.

function frameText() { return $('data-bits').value + $('parity').value + $('stop-bits').value; }

/// The setting to check, as the command line's options, whole or half typed (compute waits for
/// the rest); null where nothing of it is typed.
function checkOf(module) {
  const check = {};
  for (const field of CHECK_FIELDS[module]) {
    const value = $(field).value.trim();
    if (value) check[field] = value;
  }
  if (CHECK_FIELDS[module].includes('ucbr') && $('os16').checked) check.os16 = true;
  return Object.keys(check).length ? check : null;
}

function readInputs() {
  const module = $('module').value;
  return {clock: $('clock').value, baud: $('baud').value, module,
          frame: frameText(), address: $('address').checked,
          oversampling: $('oversampling').checked, device: $('device').value.trim(),
          instance: $('instance').value, check: checkOf(module),
          // Each module's, for a part that has another module than the one chosen.
          checks: Object.fromEntries(MODULES.map((m) => [m, checkOf(m)])),
          codeForm: $('code-form').value,
          clockSource: $('clock-source').value, tolerance: $('tolerance').value.trim(),
          partnerTolerance: $('partner-tolerance').value.trim(), rank: $('rank').value};
}

/// Every parameter a link may have: writeQuery's.
const LINK_PARAMETERS = ['clock', 'baud', 'module', 'frame', 'address', 'oversampling', 'device',
                         'instance', 'ubr', 'umctl', 'ucbr', 'ucbrf', 'ucbrs', 'os16', 'setting',
                         'code', 'view', 'source', 'tolerance', 'partner', 'rank', 'lang'];

/// The settings a link may show bit by bit, as the results name them.
const SETTING_NAMES = ['window', 'search', 'error_search', 'recipe', 'given', 'constant'];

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
  // A flag is 1 or 0; an enumeration one of its values: anything else is named, not guessed.
  const flag = (name) => {
    const value = query.get(name);
    if (value !== null && value !== '1' && value !== '0') problems.push([name, value]);
    return value === '1';
  };
  const oneOf = (name, values, fallback) => {
    const value = query.get(name);
    if (value === null) return fallback;
    if (values.includes(value)) return value;
    problems.push([name, value]);
    return fallback;
  };
  $('address').checked = flag('address');
  $('oversampling').checked = flag('oversampling');
  $('device').value = text('device', '', LONGEST.device);
  for (const field of ['ubr', 'umctl', 'ucbr', 'ucbrf', 'ucbrs'])
    $(field).value = text(field, '', LONGEST.register);
  $('os16').checked = flag('os16');
  $('tolerance').value = text('tolerance', '', LONGEST.register);
  $('partner-tolerance').value = text('partner', '', LONGEST.register);
  const rank = query.get('rank');
  if (rank !== null && !['error', 'mismatch'].includes(rank)) problems.push(['rank', rank]);
  $('rank').value = rank === 'mismatch' ? 'mismatch' : 'error';
  $('optional').open = ['ubr', 'umctl', 'ucbr', 'ucbrf', 'ucbrs', 'os16', 'tolerance', 'partner',
                        'rank'].some((name) => query.has(name));
  $('code-form').value = oneOf('code', ['registers', 'driverlib'], 'registers');
  $('clock-source').value = oneOf('source', ['smclk', 'aclk', 'uclk'], 'smclk');
  for (const view of (query.get('view') ?? '').split(',').filter((v) => v !== '')) {
    if (['init', 'clocks', 'explain'].includes(view)) $('view-' + view).open = true;
    else problems.push(['view', view]);
  }
  page.askedInstance = query.get('instance') ?? '';
  page.shown = oneOf('setting', SETTING_NAMES, '');
  const language = oneOf('lang', ['en', 'zh'], null);
  const short = (text) => text.slice(0, 20) + (text.length > 20 ? '…' : '');
  for (const [name, value] of query)
    if (!LINK_PARAMETERS.includes(name)) problems.push([short(name), short(value)]);
  page.linkProblems = problems;
  return language;
}
