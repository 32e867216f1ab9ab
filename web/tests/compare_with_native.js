// The page's WebAssembly and the native baud430-cli, asked the same: exit status, output and
// messages must be the same, byte for byte. The native answers come from run_lines, which runs
// many command lines in one process and answers as the program does; the program itself is
// started on every fortieth request as well.
// Usage: node compare_with_native.js WASM_MODULE NATIVE_CLI RUN_LINES CASES_FILE
// CASES_FILE has one case per line, "BRCLK<TAB>BAUD" (print_cases writes them).
'use strict';
const {spawnSync} = require('child_process');
const fs = require('fs');
const path = require('path');

const [modulePath, nativeCli, runLines, casesFile] = process.argv.slice(2);
if (!casesFile) {
  console.error('usage: node compare_with_native.js WASM_MODULE NATIVE_CLI RUN_LINES CASES_FILE');
  process.exit(2);
}

const OPERANDS = ['BRCLK', 'BAUD', 'PART'];

/// The command line that asks what `request` asks: its options with their dashes, a flag for
/// true, then "--" and the operands in their order.
function commandLine(request) {
  const args = request.command === 'plain' ? [] : [request.command];
  for (const [name, value] of Object.entries(request.options)) {
    if (OPERANDS.includes(name) || value === false) continue;
    args.push('--' + name, ...(value === true ? [] : [value]));
  }
  return [...args, '--', ...OPERANDS.filter((o) => o in request.options)
                                     .map((o) => request.options[o])];
}

/// The options as the page hands them to the WebAssembly (page/model.js writes them so too):
/// "name=value" for a text, the bare name for a flag that is set, joined by '&'.
function optionsText(options) {
  return Object.entries(options).filter(([, value]) => value !== false)
    .map(([name, value]) => encodeURIComponent(name) +
                            (value === true ? '' : '=' + encodeURIComponent(value)))
    .join('&');
}

/// The page's requests of one case: plain, bits, usci and eusci on every case; C lines, other
/// forms, Chinese, given settings and the clock mismatch on some; tables, explain, init, clocks
/// and parts on fewer.
function requests(clock, baud, n) {
  const frames = ['8N1', '7E2', '8O1', '8E1'];
  const frame = {frame: frames[n % frames.length], ...(n % 7 === 3 ? {address: true} : {})};
  const r = (command, options, language = 'en') => ({command, options, language});
  const both = {BRCLK: clock, BAUD: baud};
  const lines = [
    r('plain', {json: true, ...both}),
    r('bits', {json: true, ...frame, ...both}),
    r('usci', {json: true, ...frame, ...both}),
    r('eusci', {json: true, ...frame, ...both}),
  ];
  if (n % 5 === 0) {
    lines.push(r('usci', {json: true, oversampling: true, ...frame, ...both}),
               r('bits', {code: 'usart0', ...frame, ...both}),
               r('eusci', {code: true, ...frame, ...both}),
               r('bits', {code: 'usart1', 'legacy-names': true, ...frame, ...both}),
               r('eusci', {code: true, instance: 'A2', ...frame, ...both}),
               r('usci', {code: true, oversampling: true, ...frame, ...both}),
               r('plain', {json: true, ...both}, 'zh'),
               r('eusci', {json: true, ...frame, ...both}, 'zh'),
               r('plain', {...both}, 'zh'),
               r('usci', {...frame, ...both}, 'zh'),
               r('usci', {json: true, ...frame, ...both}, 'zh'),
               r('bits', {json: true, ...frame, tolerance: '0.5', 'partner-tolerance': '1',
                          ...both}, 'zh'),
               r('bits', {...frame, tolerance: '0.5', 'partner-tolerance': '1', ...both}),
               r('usci', {ucbr: '6', ucbrf: '8', ucbrs: '0x5', os16: true, ...frame, ...both}),
               r('eusci', {json: true, ucbr: '6', ucbrf: '8', ucbrs: '0x20', os16: true,
                           margin: '5', ...both}),
               r('usci', {code: true, setting: 'recipe', ...frame, ...both}),
               r('eusci', {code: true, setting: 'given', ucbr: '6', ucbrf: '8', os16: true,
                           ...both}),
               r('eusci', {code: true, ucbr: '52', ucbrs: '0x49', ...both}),
               r('usci', {code: 'driverlib', setting: 'recipe', ...frame, ...both}),
               r('eusci', {code: 'driverlib', instance: 'A1', ...frame, ...both}),
               r('bits', {code: 'usart0', ubr: '3', umctl: '0x6B', ...both}),
               r('bits', {json: true, rank: 'mismatch', ...frame, ...both}),
               r('usci', {json: true, rank: 'mismatch', ...frame, ...both}, 'zh'),
               r('eusci', {code: true, rank: 'mismatch', ...frame, ...both}),
               r('timer-a', {json: true, ...frame, ...both}),
               r('timer-a', {code: true, ...frame, ...both}),
               r('timer-a', {'bit-counts': '104', tolerance: '1', ...frame, ...both}, 'zh'),
               r('timer-a', {code: true, setting: 'constant', mclk: '8e6', ...frame, ...both}));
  }
  if (n % 50 === 0) {
    lines.push(r('table', {json: true, ...frame, BRCLK: clock}),
               r('table', {module: 'usci', json: true, oversampling: true, ...frame, BRCLK: clock}),
               r('table', {module: 'eusci', json: true, ...frame, BRCLK: clock}),
               r('table', {csv: true, BRCLK: clock}),
               r('table', {module: 'usci', oversampling: true, ...frame, BRCLK: clock}, 'zh'),
               r('table', {module: 'usci', json: true, oversampling: true, ...frame,
                           BRCLK: clock}, 'zh'),
               r('clocks', {json: true, module: 'usci', ...frame, BAUD: baud}, 'zh'),
               r('explain', {json: true, ...both}),
               r('explain', {margin: '10', ...both}, 'zh'),
               r('clocks', {json: true, ...frame, BAUD: baud}),
               r('clocks', {module: 'eusci', 'max-error': '2', tolerance: '1', BAUD: baud}),
               r('table', {module: 'timer-a', json: true, ...frame, BRCLK: clock}),
               r('clocks', {module: 'timer-a', ...frame, BAUD: baud}, 'zh'));
  }
  if (n % 20 === 1) {
    const part = ['MSP430G2553IPW20R', 'msp430fr2433', 'MSP430F149', 'msp430xyz', 'FR2355',
                  'msp430g2231', 'msp430c312'][n % 7];
    lines.push(r('device', {json: true, PART: part}),
               r('init', {device: part, module: 'timer-a', divider: '2', ...frame, ...both}),
               r('init', {device: part, 'clock-source': 'aclk', ...frame, ...both}),
               r('init', {device: part, setting: 'search', rank: 'mismatch', ...frame, ...both}),
               r('bits', {json: true, device: part, ...both}));
  }
  return lines;
}

/// The page's language as a locale; the page shows the JSON's texts to people, in it.
function localeOf(request) {
  const locale = request.language === 'zh' ? 'zh_CN.UTF-8' : 'C.UTF-8';
  return {...process.env, LC_ALL: locale, LANG: locale, BAUD430_JSON_IN_LOCALE: '1'};
}

/// The native answers to `asked`, in its order: one run_lines process for each language.
function nativeAnswers(asked) {
  const answers = new Array(asked.length);
  for (const language of ['en', 'zh']) {
    const lines = [];
    asked.forEach((q, i) => {
      if ((q.language === 'zh') !== (language === 'zh')) return;
      const words = commandLine(q);
      if (words.some((w) => /[\t\n]/.test(w)))
        throw new Error(`a word with a tab or a line break: ${words}`);
      lines.push([String(i), ...words].join('\t') + '\n');
    });
    const run = spawnSync(runLines, ['--json'], {input: lines.join(''), encoding: 'utf8',
                                                 maxBuffer: 1 << 30, env: localeOf({language})});
    if (run.status !== 0) throw new Error(`run_lines failed: ${run.stderr}`);
    for (const line of run.stdout.split('\n').filter((l) => l !== '')) {
      const {label, status, out, err} = JSON.parse(line);
      answers[Number(label)] = {status, out, err};
    }
  }
  return answers;
}

/// The program itself, started on `request`.
function started(request) {
  const run = spawnSync(nativeCli, commandLine(request), {encoding: 'utf8', env: localeOf(request)});
  return {status: run.status, out: run.stdout, err: run.stderr};
}

/// The subcommands as the native --help lists them: the page must run every one.
function subcommands() {
  const help = spawnSync(nativeCli, ['--help'], {encoding: 'utf8'}).stdout;
  const list = help.slice(help.indexOf('Subcommands:'));
  return list.split('\n\n')[0].split('\n').slice(1).map((l) => l.trim().split(/\s+/)[0]);
}

require(path.resolve(modulePath))().then((module) => {
  const run = (command, options, language) => JSON.parse(
    module.ccall('baud430_run', 'string', ['string', 'string', 'string'],
                 [command, options, language]));
  const wasm = (q) => run(q.command, optionsText(q.options), q.language);
  const cases = fs.readFileSync(casesFile, 'utf8').trim().split('\n').map((l) => l.split('\t'));
  const counts = {};
  let failed = 0;
  const asked = cases.flatMap(([clock, baud], n) => requests(clock, baud, n));
  const answers = nativeAnswers(asked);
  const same = (a, b) => a.status === b.status && a.out === b.out && a.err === b.err;
  asked.forEach((q, i) => {
    const expected = answers[i] ?? {status: 'no answer from run_lines', out: '', err: ''};
    const got = wasm(q);
    const form = q.command + (q.options.code ? '.code' : '') +
                 (q.options.json ? '' : q.options.csv ? '.csv' : '.text') +
                 (q.language === 'zh' ? '.zh' : '');
    counts[form] = (counts[form] ?? 0) + 1;
    const alone = i % 40 === 0 ? started(q) : expected;
    if (!same(got, expected) || !same(alone, expected)) {
      if (++failed <= 10) {
        console.error(`differs: baud430-cli ${commandLine(q).join(' ')} (${q.language})`);
        console.error(`  native: ${JSON.stringify(expected)}`);
        if (!same(alone, expected)) console.error(`  started on its own: ${JSON.stringify(alone)}`);
        console.error(`  wasm:   ${JSON.stringify(got)}`);
      }
    }
  });
  // Every command of the registry, and the plain form, asked at least once.
  for (const command of ['plain', ...subcommands()]) {
    if (!Object.keys(counts).some((form) => form.split('.')[0] === command)) {
      console.error(`the page's test asks nothing of ${command}`);
      ++failed;
    }
  }
  // A request the page cannot take is a usage error, not a crash.
  for (const [command, options] of [
    ['', 'BRCLK=1&BAUD=1'], ['nonsense', ''], ['bits', 'x=1'],
    ['bits', 'BRCLK=1&BAUD=1&frame=9Q9'], ['usci', 'BRCLK=1e6&BAUD=9600&ucbrf=1'],
    ['usci', 'BRCLK=1e6&BAUD=9600&setting=recipe'], ['bits', 'BRCLK=8000000%00xyz&BAUD=9600'],
    ['bits', 'BRCLK=1e6&BAUD=9600&json=1'], ['bits', 'BRCLK&BAUD=9600'],
    ['bits', 'BRCLK=1e6&BAUD=9600&BAUD=4800'], ['bits', 'BRCLK=1e6&BAUD=96%2'],
    ['bits', 'BRCLK=1e6&BAUD=9600&'], ['bits', 'BRCLK=1e6&BAUD=%zz00']]) {
    const got = run(command, options, 'en');
    if (got.status !== 2 || got.out !== '' || !got.err.startsWith('baud430-cli: ')) {
      console.error(`not a usage error: ${command} ${options} gives ${JSON.stringify(got)}`);
      ++failed;
    }
  }
  // What the command line refuses, the page refuses in the same words: both check the options
  // against the same declarations. (The program adds a line that points to --help.)
  const usart = {BRCLK: '32768', BAUD: '9600'};
  const usci = {BRCLK: '1000000', BAUD: '9600'};
  for (const [command, options] of [
    ['bits', {ubr: '3', ...usart}], ['bits', {umctl: '3', ...usart}],
    ['bits', {json: true, csv: true, ...usart}], ['bits', {code: 'usart0', csv: true, ...usart}],
    ['plain', {'legacy-names': true, ...usart}], ['plain', {code: 'usart2', ...usart}],
    ['bits', {tolerance: '100', ...usart}], ['bits', {margin: '0.125', ...usart}],
    ['bits', {rank: 'best', ...usart}], ['bits', {frame: '9N1', ...usart}],
    ['usci', {ucbr: '3', ucbrs: '8', ...usci}], ['eusci', {ucbr: '0', ...usci}],
    ['usci', {instance: 'B7', ...usci}], ['usci', {setting: 'recipe', ...usci}],
    ['usci', {code: true, json: true, ...usci}],
    ['table', {module: 'usb', BRCLK: '32768'}], ['init', usci],
    ['init', {device: 'msp430g2553', 'clock-source': 'pll', ...usci}],
    ['clocks', {'max-error': 'x', BAUD: '9600'}]]) {
    const q = {command, options, language: 'en'};
    const firstLine = (text) => text.split('\n')[0];
    const got = wasm(q), expected = started(q);
    if (got.status !== 2 || expected.status !== 2 || firstLine(got.err) !== firstLine(expected.err)) {
      console.error(`refused otherwise: ${command} ${optionsText(options)}`);
      console.error(`  native: ${JSON.stringify(expected)}`);
      console.error(`  wasm:   ${JSON.stringify(got)}`);
      ++failed;
    }
  }
  const total = Object.values(counts).reduce((a, b) => a + b, 0);
  console.log(`${cases.length} cases, ${total} requests (` +
              Object.entries(counts).map(([f, c]) => `${f} ${c}`).join(', ') + `): ` +
              `${total - failed} identical to the native command line, ${failed} differ`);
  process.exit(failed === 0 ? 0 : 1);
});
