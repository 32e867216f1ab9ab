// A setting bit by bit (a chart and a table), and the table of every rate.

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
/// The bit table: each bit's errors, and its `last` field ('modulation', or a Timer_A UART's
/// 'counts') where one is named.
function drawBitTable(bits, last = '') {
  const head = [t('bit'), t('transmit'), t('receiveMin'), t('receiveMax')];
  if (last) head.push(t(last));
  const rows = bits.map((bit) => [percent(bit.transmit_error), percent(bit.receive_error_min),
                                  percent(bit.receive_error_max),
                                  ...(last ? [String(bit[last])] : [])]);
  const shape = JSON.stringify([head, bits.map((bit) => bit.name)]);
  if (shape === page.bitTableShape) {
    const lines = $('bits').tBodies[0].rows;
    rows.forEach((row, i) => row.forEach((text, j) => setText(lines[i].cells[j + 1], text)));
    return;
  }
  const body = el('tbody');
  // Each cell names its column: a narrow screen stacks the cells under the bit's name.
  bits.forEach((bit, i) => body.append(el('tr', {}, el('th', {scope: 'row'}, bit.name),
                                          ...rows[i].map((text, j) => el('td', {'data-label': head[j + 1]}, text)))));
  $('bits').replaceChildren(
    el('thead', {}, el('tr', {}, ...head.map((h) => el('th', {scope: 'col'}, h)))), body);
  page.bitTableShape = shape;
}

function drawRates(module, table, currentBaud) {
  const rates = $('rates');
  rates.replaceChildren();
  if (!table) return;
  const usart = module === 'usart', timer = module === 'timer-a';
  const registers = usart ? ['UBR1', 'UBR0', 'UMCTL', 'P_Error', 'N_Error', t('searchColumn')]
                  : timer ? [t('bitCounts'), t('halfBit')] : ['UCBRx', 'UCBRFx', 'UCBRSx', 'UCOS16'];
  const head = [t('rate'), ...registers, t('transmitRange'), t('receiveRange'), t('mismatch')];
  rates.append(el('thead', {}, el('tr', {}, ...head.map((h) => el('th', {scope: 'col'}, h)))));
  const body = el('tbody');
  for (const row of table.rates) {
    const ok = row.usable;
    const ranges = (min, max) => ok ? range(min, max) : '';
    const settingCells = usart
      ? [row.UBR1 ?? '', row.UBR0 ?? '', row.UMCTL ?? '', row.P_Error ?? '', row.N_Error ?? '',
         row.search ? `${row.search.UBR1} ${row.search.UBR0} ${row.search.UMCTL}` : '']
      : timer ? [ok ? countsRange(row.counts) : '', ok ? row.half : '']
      : [ok ? row.UCBRx : '', ok ? row.UCBRFx : '', ok ? hex(row.UCBRSx, 2) : '', ok ? row.UCOS16 : ''];
    const cells = [...settingCells, ranges(row.transmit_error_min, row.transmit_error_max),
                   ranges(row.receive_error_min, row.receive_error_max)];
    const current = String(row.baud) === currentBaud;
    const attributes = {'data-status': row.status, 'data-baud': String(row.baud)};
    if (current) Object.assign(attributes, {class: 'current', 'aria-current': 'true'});
    // The rate is a button: a click on it, or anywhere on its row, takes that rate.
    const rate = el('th', {scope: 'row'}, el('button', {type: 'button', class: 'take-rate',
                                                       title: t('takeRate')}, String(row.baud)));
    if (current) rate.append(el('span', {class: 'visually-hidden'}, ' (' + t('currentRate') + ')'));
    // A rate without a setting gives its reason across the row.
    if (ok)
      body.append(el('tr', attributes, rate,
                     ...cells.map((c, j) => el('td', {'data-label': head[j + 1]}, String(c))),
                     el('td', {'data-label': head[head.length - 1]}, rateStatus(row))));
    else
      body.append(el('tr', attributes, rate,
                     el('td', {class: 'reason', colspan: String(head.length - 1)}, rateStatus(row))));
  }
  rates.append(body);
}
