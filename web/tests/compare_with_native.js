// The page's WebAssembly and the native baud430-cli, run on the same command lines: exit status,
// output and messages must be the same, byte for byte.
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

/// The command lines of one case: the forms the page uses, some in Chinese too.
function commandLines(clock, baud, n) {
  const lines = [
    {args: ['--json', '--', clock, baud]},
    {args: ['bits', '--json', '--', clock, baud]},
    {args: ['usci', '--json', '--', clock, baud]},
    {args: ['eusci', '--json', '--', clock, baud]},
  ];
  if (n % 5 === 0) {
    lines.push({args: ['usci', '--json', '--oversampling', '--frame', '7E2', '--', clock, baud]});
    lines.push({args: ['bits', '--code', 'usart0', '--frame', '8O1', '--address', '--', clock, baud]});
    lines.push({args: ['eusci', '--code', '--', clock, baud]});
    lines.push({args: ['explain', '--json', '--', clock, baud]});
    lines.push({args: ['--json', '--', clock, baud], language: 'zh'});
  }
  if (n % 50 === 0) {
    lines.push({args: ['table', '--json', '--', clock]});
    lines.push({args: ['table', '--module', 'eusci', '--json', '--', clock]});
  }
  if (n % 200 === 0) lines.push({args: ['clocks', '--json', '--', baud]});
  if (n % 100 === 1) lines.push({args: ['device', '--json', 'MSP430G2553IPW20R']});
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
  const wasm = (line) => JSON.parse(module.ccall('baud430_run', 'string', ['string'], [
    JSON.stringify({args: line.args, separator: '.', language: line.language ?? 'en'})]));
  const cases = fs.readFileSync(casesFile, 'utf8').trim().split('\n').map((l) => l.split('\t'));
  const counts = {};
  let failed = 0;
  cases.forEach(([clock, baud], n) => {
    for (const line of commandLines(clock, baud, n)) {
      const expected = native(line);
      const got = wasm(line);
      const form = (line.args[0].startsWith('-') ? 'plain' : line.args[0]) +
                   (line.language ? '.' + line.language : '');
      counts[form] = (counts[form] ?? 0) + 1;
      if (got.status !== expected.status || got.out !== expected.out || got.err !== expected.err) {
        if (++failed <= 10) {
          console.error(`differs: baud430-cli ${line.args.join(' ')}` +
                        (line.language ? ` (${line.language})` : ''));
          console.error(`  native: ${JSON.stringify(expected)}`);
          console.error(`  wasm:   ${JSON.stringify(got)}`);
        }
      }
    }
  });
  const total = Object.values(counts).reduce((a, b) => a + b, 0);
  console.log(`${cases.length} cases, ${total} command lines (` +
              Object.entries(counts).map(([f, c]) => `${f} ${c}`).join(', ') + `): ` +
              `${total - failed} identical, ${failed} differ`);
  process.exit(failed === 0 ? 0 : 1);
});
