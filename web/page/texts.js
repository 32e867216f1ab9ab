// The page's texts in English and Chinese, by key (t and filled in model.js read them).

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
    mismatch: 'Clock mismatch %',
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
    printedPart: 'Part: {part}',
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
    checkNeeds: 'Type {fields} too to check this setting.',
    colon: ': ', comma: ', ', searchColumn: 'Search (UBR1 UBR0 UMCTL)', takeRate: 'Take this rate',
    timerAModule: 'Timer_A (software UART)', constant: 'Constant bit time (round(N) counts)',
    bitCounts: 'Bit counts', halfBit: 'Half bit', counts: 'Counts',
    noUartTimer: '{part} has no UART module: the software UART on its {timer} is shown.',
    partTimer: '{part}: {timer}, TA0CCR0 to TA0CCR{last}; the pins are in its data sheet.',
    noTimerA: '{part} has no UART module and no Timer_A.',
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
    mismatch: '时钟偏差 %',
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
    printedPart: '器件：{part}',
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
    checkNeeds: '还需输入 {fields} 才能检查此设置。',
    colon: '：', comma: '，', searchColumn: '搜索 (UBR1 UBR0 UMCTL)', takeRate: '采用此波特率',
    timerAModule: 'Timer_A（软件 UART）', constant: '固定位时间（round(N) 个计数）',
    bitCounts: '每位计数', halfBit: '半位', counts: '计数',
    noUartTimer: '{part} 没有串口模块：显示的是用其 {timer} 实现的软件 UART。',
    partTimer: '{part}：{timer}，TA0CCR0 至 TA0CCR{last}；引脚见其数据手册。',
    noTimerA: '{part} 没有串口模块，也没有 Timer_A。',
  },
};
