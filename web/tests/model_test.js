// The page's model in Node.js, without a document: the page's own texts.js and model.js, asking
// the page's WebAssembly (the Node.js build of the same entry). What the page shows for a few
// inputs: the settings and their verdicts, the part's module, a failure, the tolerances' verdict,
// both languages, and the command line's options the page asks with.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const [pageFolder, modulePath] = process.argv.slice(2);
if (!pageFolder || !modulePath) {
  console.error('usage: node model_test.js PAGE_FOLDER WASM_MODULE');
  process.exit(2);
}

/// texts.js and model.js as the page joins them, their functions handed out.
function loadModel() {
  const source = ['texts.js', 'model.js']
    .map((f) => fs.readFileSync(path.join(pageFolder, f), 'utf8')).join('\n');
  const exported = 'page, compute, optionsOf, optionsText, rateStatus, verdictOf, summaryLine, t';
  return vm.runInNewContext(`'use strict';\n${source}\n({${exported}});`, {console});
}

/// Values made in the model's context compared by value: its arrays are of another realm.
const same = (actual, expected) => assert.deepStrictEqual(JSON.parse(JSON.stringify(actual)),
                                                          expected);

const tests = [];
const test = (name, body) => tests.push({name, body});

require(path.resolve(modulePath))().then((module) => {
  const model = loadModel();
  // The page's bridge, without the page: the model's options, the WebAssembly's answer.
  const ask = (command, state, code = '') => {
    const answer = JSON.parse(module.ccall(
      'baud430_run', 'string', ['string', 'string', 'string'],
      [command.startsWith('table-') ? 'table' : command,
       model.optionsText(model.optionsOf(command, state, code)), model.page.language]));
    let json = null;
    try { json = answer.out ? JSON.parse(answer.out) : null; } catch (e) { json = null; }
    return {...answer, json};
  };
  const inputs = (changes = {}) => ({
    clock: '32768', baud: '9600', module: 'usart', frame: '8N1', address: false,
    oversampling: false, device: '', instance: '', check: null,
    checks: {usart: null, usci: null, eusci: null}, codeForm: 'registers', clockSource: 'smclk',
    tolerance: '', partnerTolerance: '', rank: 'error', ...changes});
  const fresh = () => {
    Object.assign(model.page, {language: 'en', answers: {}, askedInstance: '', shown: ''});
  };

  test('the USART shows the window and the search, the window bit by bit, and its C lines', () => {
    const result = model.compute(inputs(), ask);
    assert.strictEqual(result.failed, null);
    same(result.settings.map((s) => s.name), ['window', 'search']);
    assert.strictEqual(result.shown.name, 'window');
    assert.strictEqual(result.shown.bits.length, 10);
    assert.match(result.code, /U0BR0 = 0x03; U0BR1 = 0x00; U0MCTL = 0x4A;/);
    assert.match(model.summaryLine(result), /USART.*32768.*9600.*8N1/);
  });

  test('a given setting is shown and judged; its C lines are its own', () => {
    const result = model.compute(inputs({module: 'usci', clock: '1000000',
                                         check: {ucbr: '104', ucbrs: '1'}}), ask);
    same(result.settings.map((s) => s.name), ['recipe', 'search', 'given']);
    assert.strictEqual(result.shown.name, 'given');
    assert.match(result.code, /UCA0BR0 = 0x68;/);
  });

  test("a part that has another module than the one chosen takes it, and that module's check", () => {
    const result = model.compute(inputs({device: 'msp430g2553', clock: '1000000',
                                         checks: {usart: null, usci: {ucbr: '104'}, eusci: null}}),
                                 ask);
    assert.strictEqual(result.inputs.module, 'usci');
    same(result.inputs.check, {ucbr: '104'});
    assert.match(result.part.note, /USCI_A/);
    same(result.instances, ['A0']);
  });

  test('a part without a UART shows its Timer_A; one without a Timer_A fails with the reason', () => {
    const timer = model.compute(inputs({device: 'msp430g2231', clock: '1000000'}), ask);
    assert.strictEqual(timer.failed, null);
    assert.strictEqual(timer.inputs.module, 'timer-a');
    assert.match(timer.part.note, /no UART module: the software UART on its Timer_A2/);
    same(timer.settings.map((s) => s.name), ['constant', 'search']);
    assert.strictEqual(timer.shown.name, 'search');
    same(timer.shown.registers, [['Bit counts', '104 104 104 105 104 104 104 104 104 105'],
                                 ['Half bit', 52]]);
    assert.match(timer.code, /#define UART_HALF_BIT_COUNTS 52u/);
    assert.match(model.summaryLine(timer), /^Timer_A, 1000000 Hz.*counts 104\/105, half 52/);
    same(model.optionsOf('init', timer.inputs, 'constant'),
         {BRCLK: '1000000', BAUD: '9600', frame: '8N1', device: 'msp430g2231',
          'clock-source': 'smclk', setting: 'constant', module: 'timer-a'});
    const none = model.compute(inputs({device: 'msp430c312'}), ask);
    assert.ok(none.part.noUart);
    assert.ok(none.failed && none.failed.json.text.length > 0);
    const bad = model.compute(inputs({clock: 'abc'}), ask);
    assert.strictEqual(bad.failed.json.message, 'bad_frequency');
  });

  test('with tolerances typed, the setting the command line judges carries the verdict', () => {
    const usart = model.compute(inputs({tolerance: '0.5', partnerTolerance: '0.3'}), ask);
    const window = usart.settings.find((s) => s.name === 'window');
    assert.ok(window.toleranceVerdict && window.toleranceNote, 'the window fails at +0.80 %');
    const usci = model.compute(inputs({module: 'usci', clock: '12000000', baud: '1200',
                                       tolerance: '2', partnerTolerance: '2'}), ask);
    assert.ok(usci.settings.find((s) => s.name === 'search').toleranceVerdict);
  });

  test('the Chinese page words the verdict in Chinese', () => {
    model.page.language = 'zh';
    const result = model.compute(inputs(), ask);
    assert.strictEqual(result.shown.verdict, model.verdictOf(ask('bits', inputs()).json));
    assert.match(result.shown.verdict, /[\u4e00-\u9fff]/);
  });

  test("the options the page asks with are the command line's", () => {
    const usci = inputs({module: 'usci', rank: 'mismatch', instance: 'A1', codeForm: 'driverlib'});
    same(model.optionsOf('usci', usci, 'error_search'),
                           {BRCLK: '32768', frame: '8N1', BAUD: '9600', code: 'driverlib',
                            setting: 'search', instance: 'A1'});
    same(model.optionsOf('table-eusci', inputs()),
                           {BRCLK: '32768', frame: '8N1', module: 'eusci', json: true});
    assert.strictEqual(model.optionsText({BRCLK: '1,5', json: true, address: false}),
                       'BRCLK=1%2C5&json');
  });

  test("a rate of the table says why it has no working setting, in the command line's words", () => {
    model.page.language = 'zh';
    const rows = ask('table-usart', inputs()).json.rates;
    const fast = rows.find((r) => r.baud === 115200);
    assert.strictEqual(fast.usable, false);
    assert.strictEqual(model.rateStatus(fast), fast.notes[0].text);
    assert.match(model.rateStatus(fast), /[\u4e00-\u9fff]/);
    assert.strictEqual(model.rateStatus(rows.find((r) => r.baud === 9600)), '-4.78 … +0.70');
    const refused = ask('table-usci', inputs()).json.rates.find((r) => !r.usable);
    assert.strictEqual(model.rateStatus(refused), refused.notes[0].text);
  });

  let failed = 0;
  for (const {name, body} of tests) {
    fresh();
    try {
      body();
      console.log(`ok: ${name}`);
    } catch (e) {
      ++failed;
      console.error(`FAIL: ${name}\n  ${e.message}`);
    }
  }
  console.log(`${tests.length} model tests, ${failed} failed`);
  process.exit(failed ? 1 : 0);
});
