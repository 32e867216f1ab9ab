// The page's WebAssembly and the native baud430-cli, asked the same: exit status, output and
// messages must be the same, byte for byte.
// Usage: node compare_with_native.js WASM_MODULE NATIVE_CLI CASES_FILE
// CASES_FILE has one case per line, "BRCLK<TAB>BAUD" (print_cases writes them).
'use strict';
const {spawnSync} = require('child_process');
const fs = require('fs');
const path = require('path');

const [modulePath, nativeCli, casesFile] = process.argv.slice(2);
if (!casesFile) {
  console.error('usage: node compare_with_native.js WASM_MODULE NATIVE_CLI CASES_FILE');
  process.exit(2);
}

/// The page's requests of one case, each with the command line that prints the same: plain,
/// bits, usci and eusci on every case, C lines, other frames, Chinese, tables and parts on some.
function requests(clock, baud, n) {
  const frames = ['8N1', '7E2', '8O1', '8E1'];
  const frame = frames[n % frames.length], address = n % 7 === 3;
  const frameArgs = ['--frame', frame, ...(address ? ['--address'] : [])];
  const r = (command, args, extra = {}) =>
    ({command, args, clock, baud, frame, address, oversampling: false, code: false, part: '',
      instance: '', language: 'en', ...extra});
  const lines = [
    r('plain', ['--json', '--', clock, baud]),
    r('bits', ['bits', '--json', ...frameArgs, '--', clock, baud]),
    r('usci', ['usci', '--json', ...frameArgs, '--', clock, baud]),
    r('eusci', ['eusci', '--json', ...frameArgs, '--', clock, baud]),
  ];
  if (n % 5 === 0) {
    lines.push(r('usci', ['usci', '--json', '--oversampling', ...frameArgs, '--', clock, baud],
                 {oversampling: true}));
    lines.push(r('bits', ['bits', '--code', 'usart0', ...frameArgs, '--', clock, baud], {code: true}));
    lines.push(r('eusci', ['eusci', '--code', ...frameArgs, '--', clock, baud], {code: true}));
    lines.push(r('bits', ['bits', '--code', 'usart1', ...frameArgs, '--', clock, baud],
                 {code: true, instance: '1'}));
    lines.push(r('eusci', ['eusci', '--code', '--instance', 'A2', ...frameArgs, '--', clock, baud],
                 {code: true, instance: 'A2'}));
    lines.push(r('usci', ['usci', '--code', '--oversampling', ...frameArgs, '--', clock, baud],
                 {code: true, oversampling: true}));
    lines.push(r('plain', ['--json', '--', clock, baud], {language: 'zh'}));
    lines.push(r('eusci', ['eusci', '--json', ...frameArgs, '--', clock, baud], {language: 'zh'}));
  }
  if (n % 50 === 0) {
    lines.push(r('table-usart', ['table', '--json', ...frameArgs, '--', clock]));
    lines.push(r('table-usci', ['table', '--module', 'usci', '--json', '--oversampling',
                                ...frameArgs, '--', clock], {oversampling: true}));
    lines.push(r('table-eusci', ['table', '--module', 'eusci', '--json', ...frameArgs, '--', clock]));
  }
  if (n % 20 === 1) {
    const part = ['MSP430G2553IPW20R', 'msp430fr2433', 'MSP430F149', 'msp430xyz', 'FR2355'][n % 5];
    lines.push(r('device', ['device', '--json', part], {part}));
  }
  return lines;
}

function native(line) {
  const locale = line.language === 'zh' ? 'zh_CN.UTF-8' : 'C.UTF-8';
  const run = spawnSync(nativeCli, line.args, {
    encoding: 'utf8', env: {...process.env, LC_ALL: locale, LANG: locale},
  });
  return {status: run.status, out: run.stdout, err: run.stderr};
}

require(path.resolve(modulePath))().then((module) => {
  const wasm = (q) => JSON.parse(module.ccall(
    'baud430_run', 'string',
    ['string', 'string', 'string', 'string', 'number', 'string', 'string', 'number'],
    [q.command, q.clock, q.baud, q.frame,
     (q.address ? 1 : 0) | (q.oversampling ? 2 : 0) | (q.code ? 4 : 0), q.part, q.instance,
     q.language === 'zh' ? 1 : 0]));
  const cases = fs.readFileSync(casesFile, 'utf8').trim().split('\n').map((l) => l.split('\t'));
  const counts = {};
  let failed = 0;
  cases.forEach(([clock, baud], n) => {
    for (const q of requests(clock, baud, n)) {
      const expected = native(q);
      const got = wasm(q);
      const form = q.command + (q.code ? '.code' : '') + (q.instance ? '.' + q.instance : '') +
                   (q.language === 'zh' ? '.zh' : '');
      counts[form] = (counts[form] ?? 0) + 1;
      if (got.status !== expected.status || got.out !== expected.out || got.err !== expected.err) {
        if (++failed <= 10) {
          console.error(`differs: baud430-cli ${q.args.join(' ')} (${q.language})`);
          console.error(`  native: ${JSON.stringify(expected)}`);
          console.error(`  wasm:   ${JSON.stringify(got)}`);
        }
      }
    }
  });
  const total = Object.values(counts).reduce((a, b) => a + b, 0);
  console.log(`${cases.length} cases, ${total} requests (` +
              Object.entries(counts).map(([f, c]) => `${f} ${c}`).join(', ') + `): ` +
              `${total - failed} identical to the native command line, ${failed} differ`);
  process.exit(failed === 0 ? 0 : 1);
});
