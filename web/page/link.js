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
