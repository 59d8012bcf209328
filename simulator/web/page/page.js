// The page's shell around the compiled simulator core (createSimulatorCore): one
// element per control of the core's table, the core's raster shown on a canvas, and
// the student's input handed to the core as lines. The core draws and computes
// everything; this script only shows what it is told and passes input on.
'use strict';
(async () => {
  // "#instant" in the address: the runs' pauses take no time (the browser tests).
  const instant = new URLSearchParams(location.hash.slice(1)).has('instant');

  const client = document.getElementById('client');
  const body = document.body;
  const controls = new Map();  // name -> the control as the core last described it
  const elements = new Map();  // name -> its element
  const queue = [];            // input lines waiting for the core
  let busy = false;            // the core is handling a line (a run pauses inside)
  let canvas = null;
  let journal = {headings: [], rows: [], tsv: '', csv: ''};
  let pictureShown = false;
  let audio = null;
  let beeps = 0, pauses = 0, pausedMs = 0;
  let caption = '';
  let sleeping = null;         // the sleep of the run clock under way: {resolve, timer}
  const shots = new Map();     // run -> its pictures for the report: {fault, end}, data URLs
                               // (a canvas until it is made PNG)
  let plot = null;             // the plot shown, as the core gave it (simweb::PlotJson)
  // What the page keeps in the browser from one visit to the next.
  const keptJournal = 'neutral-simulator.journal', keptStudent = 'neutral-simulator.student';

  // The regional settings' decimal separator.
  const decimalPoint =
      (new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal') || {}).value ||
      '.';

  // ---- What the core calls (src/page.cpp) ----
  const page = {
    control(json) { apply(JSON.parse(json)); },
    present(rgba, width, height) {
      const context = canvas.getContext('2d');
      context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      if (!pictureShown) {
        pictureShown = true;
        requestAnimationFrame(() => {
          performance.mark('first-picture');
          body.dataset.firstPicture = String(Math.round(performance.now()));
        });
      }
    },
    textWidth(text, fontPx) {
      measure.font = `${fontPx}px "Window Font"`;
      return Math.ceil(measure.measureText(text).width);
    },
    textRoom(name) {
      // What the box shows of its text: its width inside frame and padding (from its
      // style, which a hidden box keeps too).
      const el = elements.get(name);
      if (el === undefined) return 1000;
      const style = getComputedStyle(el);
      return ['borderLeftWidth', 'borderRightWidth', 'paddingLeft', 'paddingRight'].reduce(
          (room, side) => room - parseFloat(style[side]), parseFloat(style.width));
    },
    takeInput() { return queue.length > 0 ? queue.shift() : null; },
    beep() {
      body.dataset.beeps = String(++beeps);
      try {
        audio = audio || new AudioContext();
        const tone = audio.createOscillator(), gain = audio.createGain();
        tone.frequency.value = 880;
        gain.gain.value = 0.15;
        tone.connect(gain).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.15);
      } catch (e) {
        // No sound device: the run goes on silently.
      }
    },
    pause(milliseconds) {
      body.dataset.pauses = String(++pauses);
      body.dataset.pausedMs = String(pausedMs += milliseconds);
    },
    // The run clock's real time: a sleep that wake ends early.
    sleep(milliseconds) {
      return new Promise((resolve) => {
        const timer = setTimeout(() => {
          sleeping = null;
          resolve();
        }, milliseconds);
        sleeping = {resolve, timer};
      });
    },
    wake() {
      if (sleeping === null) return;
      clearTimeout(sleeping.timer);
      const {resolve} = sleeping;
      sleeping = null;
      resolve();
    },
    // The caption with the run clock's speed and pause, as the window's title shows it.
    caption(text) {
      document.title = text;
      document.getElementById('caption').textContent = text;
      body.dataset.caption = text;
    },
    journal(json) {
      journal = JSON.parse(json);
      if (journal.rows.length === 0) shots.clear();
      // Kept when no run is writing it (at its end, or cleared or restored).
      if (!busy) keepJournal();
      if (!document.getElementById('Journal').hidden) showJournal();
    },
    // The picture shown now is a run's for the report: at its fault (0), at its end (1);
    // or the run keeps none (2).
    shot(run, moment) {
      if (moment === 2) {
        shots.delete(run);
        return;
      }
      // A copy now (quick), made PNG afterwards, off the run's time.
      const copy = windowPicture();
      const pictures = shots.get(run) || {};
      const key = moment === 0 ? 'fault' : 'end';
      pictures[key] = copy;
      shots.set(run, pictures);
      copy.toBlob((png) => {
        const reader = new FileReader();
        reader.onload = () => {
          if (pictures[key] === copy) pictures[key] = reader.result;
        };
        reader.readAsDataURL(png);
      }, 'image/png');
    },
    showError(message) {
      const box = document.getElementById('ConversionError');
      box.querySelector('.caption').textContent = caption;
      box.querySelector('.message').textContent = message;
      body.dataset.error = message;
      return new Promise((resolve) => {
        const ok = box.querySelector('button');
        const close = () => {
          ok.removeEventListener('click', close);
          box.removeEventListener('cancel', close);
          if (box.open) box.close();
          delete body.dataset.error;
          resolve();
        };
        ok.addEventListener('click', close);
        box.addEventListener('cancel', close);
        box.showModal();
        ok.focus();
      });
    },
  };

  // The window as the student sees it, for the report: the picture with the controls
  // shown on it, each painted as its element looks (box, frame, text in its font).
  function windowPicture() {
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    for (const el of client.querySelectorAll('[data-kind]')) {
      if (el === canvas || el.hidden) continue;
      const style = getComputedStyle(el);
      const [x, y, w, h] = [el.offsetLeft, el.offsetTop, el.offsetWidth, el.offsetHeight];
      // (a button's face is a gradient over the window's colour: the picture's own there)
      if (style.backgroundColor !== 'rgba(0, 0, 0, 0)') {
        context.fillStyle = style.backgroundColor;
        context.fillRect(x, y, w, h);
      }
      if (parseFloat(style.borderTopWidth) > 0) {
        context.strokeStyle = style.borderTopColor;
        context.lineWidth = 1;
        context.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
      }
      const text = el.dataset.kind === 'list' ? (el.options[el.selectedIndex]?.textContent ?? '')
                   : el.dataset.kind === 'edit' ? el.value : el.textContent;
      context.save();
      context.beginPath();
      context.rect(x, y, w, h);
      context.clip();
      context.font = `${style.fontSize} "Window Font"`;
      context.fillStyle = style.color;
      context.textBaseline = 'middle';
      const inside = parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft);
      if (el.dataset.kind === 'button') {
        context.textAlign = 'center';
        context.fillText(text, x + w / 2, y + h / 2);
      } else if (el.dataset.kind === 'label') {
        const line = parseFloat(style.lineHeight) || h;
        text.split('\n').forEach((t, i) => context.fillText(t, x + inside, y + line * (i + 0.5)));
      } else {
        context.fillText(text, x + inside, y + h / 2);
      }
      context.restore();
    }
    return copy;
  }

  // The wasm as the page carries it: gzip-compressed, in base64; the font in base64.
  const bytesOf = (base64) => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  async function unpack(base64) {
    const stream = new Blob([bytesOf(base64)]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }
  const wasmBinary = await unpack(embedded.wasm);
  // Text is measured and shown in the window's font, which must be there first.
  const face = new FontFace('Window Font', bytesOf(embedded.font));
  document.fonts.add(await face.load());
  const measure = document.createElement('canvas').getContext('2d');
  const core = await createSimulatorCore({page, wasmBinary});
  caption = core.UTF8ToString(core._sim_caption());
  page.caption(caption);
  core.ccall('sim_create', null, ['number', 'string'], [instant ? 1 : 0, decimalPoint]);
  for (const c of JSON.parse(core.UTF8ToString(core._sim_controls()))) create(c);
  core._sim_paint();
  // The journal of the last visit, offered again until it is cleared.
  const lastJournal = stored(keptJournal);
  if (lastJournal !== null && callText('_sim_restore', lastJournal) === 1 && journal.rows.length > 0) {
    openJournal();
  }
  Object.assign(body.dataset, {beeps: '0', pauses: '0', pausedMs: '0', state: 'idle'});
  focusShownList();

  // ---- Controls ----
  function create(c) {
    let el;
    switch (c.kind) {
      case 'paintbox':
        // The whole client area: the core's raster is the window's picture.
        el = canvas = document.createElement('canvas');
        el.width = 755;
        el.height = 523;
        el.addEventListener('click', (event) => {
          const box = el.getBoundingClientRect();
          const x = Math.floor((event.clientX - box.left) * 755 / box.width);
          const y = Math.floor((event.clientY - box.top) * 523 / box.height);
          send(`free\n${x}\n${y}`);
        });
        el.addEventListener('contextmenu', (event) => {
          event.preventDefault();
          openMenu(event.clientX, event.clientY);
        });
        break;
      case 'label':
        el = document.createElement('span');
        el.className = 'label';
        break;
      case 'edit':
        el = document.createElement('input');
        el.type = 'text';
        el.spellcheck = false;
        el.autocomplete = 'off';
        if (c.unit !== undefined) {
          // A result box: selectable and copyable, not editable, out of the Tab chain.
          el.readOnly = true;
          el.tabIndex = -1;
          el.addEventListener('copy', (event) => {
            event.clipboardData.setData('text/plain', el.dataset.value);
            event.preventDefault();
          });
        } else {
          el.addEventListener('input', () => send(`type\n${c.name}\n${el.value}`));
        }
        break;
      case 'list':
        el = document.createElement('select');
        for (const item of c.items) {
          const option = document.createElement('option');
          option.textContent = item;
          el.append(option);
        }
        el.addEventListener('change', () => {
          const option = el.options[el.selectedIndex];
          if (option) send(`type\n${c.name}\n${option.textContent}`);
        });
        break;
      case 'button':
        el = document.createElement('button');
        el.type = 'button';
        el.addEventListener('click', () => send(`click\n${c.name}`));
        break;
      default:
        return;
    }
    el.id = c.name;
    el.dataset.kind = c.kind;
    if (c.kind !== 'paintbox') {
      el.style.left = `${c.left}px`;
      el.style.top = `${c.top}px`;
      el.style.fontSize = `${c.fontPx}px`;
      if (c.width > 0) {
        // A label of given size keeps its place and height, and grows only as its text needs.
        el.style[c.kind === 'label' ? 'minWidth' : 'width'] = `${c.width}px`;
        el.style.height = `${c.height}px`;
        if (c.kind === 'label') el.style.lineHeight = `${c.height}px`;
      }
    }
    if (c.tab !== undefined) el.tabIndex = c.tab;  // the core's order of Tab
    elements.set(c.name, el);
    client.append(el);
    apply(c);
  }

  function apply(c) {
    const el = elements.get(c.name);
    controls.set(c.name, c);
    if (el === undefined) return;
    if ((!c.visible || !c.enabled) && el.contains(document.activeElement)) {
      client.focus();  // the focus goes to the window, not to the next control
    }
    el.hidden = !c.visible;
    switch (c.kind) {
      case 'label':
        el.textContent = c.text;
        el.style.background = c.background || 'transparent';
        if (c.colourName) el.dataset.colour = c.colourName;
        else delete el.dataset.colour;
        break;
      case 'edit':
        if (c.unit !== undefined) {
          // A result box shows the value fitted to it; the tooltip and a copy keep it
          // whole, the tooltip with how it was computed beneath.
          el.title = [`${c.text} ${c.unit}`, ...(c.derivation ?? [])].join('\n');
          el.dataset.value = c.text;
        }
        if (el.value !== (c.shown ?? c.text)) {
          el.value = c.shown ?? c.text;
          el.scrollLeft = 0;  // the beginning of a long number shows
        }
        el.disabled = !c.enabled;
        break;
      case 'list': {
        el.dataset.text = c.text;  // the list's text as the core holds it
        // The item of that text; else the one that starts as it does (only the first
        // character of a list's text is read).
        const items = Array.from(el.options, (o) => o.textContent);
        let index = items.indexOf(c.text);
        if (index < 0) index = items.findIndex((item) => item[0] === c.text[0]);
        if (el.selectedIndex !== index) el.selectedIndex = index;
        el.disabled = !c.enabled;
        break;
      }
      case 'button':
        el.textContent = c.text;
        el.disabled = !c.enabled;
        break;
    }
  }

  // The focus on the list a choice is made in now (the first shown, in the core's order).
  function focusShownList() {
    const lists = [...controls.values()].filter((c) => c.choice !== undefined && c.visible);
    lists.sort((a, b) => a.choice - b.choice);
    if (lists.length > 0) elements.get(lists[0].name).focus();
  }

  // ---- Input ----
  // A line goes to the core at once, or, while the core handles another (a run
  // pauses), waits until the run's next pump point takes it.
  function send(line) {
    if (busy) {
      queue.push(line);
    } else {
      handle(line);
    }
  }

  async function handle(line) {
    busy = true;
    const click = !line.startsWith('type\n');
    if (click) body.dataset.state = 'running';
    await core.ccall('sim_input', 'number', ['string'], [line], {async: true});
    busy = false;
    if (click) {
      body.dataset.state = 'idle';
      keepJournal();  // what the run wrote
      if (!document.getElementById('Plot').hidden) showPlot();  // the open plot follows the run
      if (!client.contains(document.activeElement) || document.activeElement === client) {
        focusShownList();  // the run is over: back to the list
      }
    }
    // Input made during the run's last pause is handled now, in its order.
    if (queue.length > 0) handle(queue.shift());
  }

  // The run clock's keys during a run (Space, ] and [, the full stop, by their place on
  // the keyboard in any layout) go to the core before anything else gets them: Space
  // then presses no button. The core says whether it took the key.
  window.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
    if (body.dataset.state !== 'running') return;
    if (runKey(event.code)) {
      event.preventDefault();
      event.stopPropagation();
    }
  }, true);
  // The core's export called directly: its ccall would wait for the run's pause under
  // way to end and take over the run's own promise meanwhile.
  function runKey(code) {
    const size = core.lengthBytesUTF8(code) + 1;
    const at = core._malloc(size);
    core.stringToUTF8(code, at, size);
    const known = core._sim_run_key(at);
    core._free(at);
    return known !== 0;
  }
  // A core export called directly with a text (in the core's memory for the call) and
  // its answer: a number, or for an export that returns a text, that text.
  function callText(name, text, returnsText = false) {
    const size = core.lengthBytesUTF8(text) + 1;
    const at = core._malloc(size);
    core.stringToUTF8(text, at, size);
    const answer = core[name](at);
    core._free(at);
    return returnsText ? core.UTF8ToString(answer) : answer;
  }

  // The browser's storage for this page; null where it has nothing or is not allowed.
  function stored(key) {
    try {
      return localStorage.getItem(key);
    } catch (e) {
      return null;
    }
  }
  function keepJournal() { keep(keptJournal, journal.rows.length > 0 ? journal.kept : null); }
  function keep(key, text) {
    try {
      if (text === null) localStorage.removeItem(key);
      else localStorage.setItem(key, text);
    } catch (e) {
      console.warn('The browser keeps nothing for this page:', e);
    }
  }

  // A Space that paused a run releases no click on the focused button either.
  window.addEventListener('keyup', (event) => {
    if (event.code === 'Space' && body.dataset.state === 'running') event.preventDefault();
  }, true);

  client.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    // Enter in a list presses its Ok (a focused button presses itself).
    const el = event.target;
    const c = controls.get(el.id);
    if (c === undefined || c.kind !== 'list') return;
    event.preventDefault();
    for (const [name, b] of controls) {
      if (b.list === c.name && b.visible && b.enabled) send(`click\n${name}`);
    }
  });

  // ---- The picture, the journal, the menu ----
  function pictureBlob() {
    return new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
  }

  async function copyPicture() {
    try {
      await navigator.clipboard.write([new ClipboardItem({'image/png': pictureBlob()})]);
    } catch (e) {
      console.warn('The picture could not be copied:', e);
    }
  }

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  async function savePicture() { download(await pictureBlob(), 'схема.png'); }

  // The journal's table: only the rows that changed are made anew (a run changes its
  // last row at every value it writes, and a kept journal can be long).
  function showJournal() {
    const table = document.getElementById('JournalTable');
    if (table.tHead.rows.length === 0) {
      const head = document.createElement('tr');
      for (const h of journal.headings) {
        const th = document.createElement('th');
        th.textContent = h;
        head.append(th);
      }
      table.tHead.replaceChildren(head);
    }
    const body = table.tBodies[0];
    while (body.rows.length > journal.rows.length) body.lastElementChild.remove();
    journal.rows.forEach((row, i) => {
      const shown = body.rows[i];
      if (shown !== undefined && shown.cells.length === row.length &&
          row.every((cell, k) => shown.cells[k].textContent === cell)) return;
      const tr = document.createElement('tr');
      for (const cell of row) {
        const td = document.createElement('td');
        td.textContent = cell;
        tr.append(td);
      }
      if (shown === undefined) body.append(tr);
      else shown.replaceWith(tr);
    });
  }

  function openJournal() {
    showJournal();
    const panel = document.getElementById('Journal');
    panel.hidden = false;
    panel.scrollIntoView({block: 'nearest'});
  }

  document.getElementById('OpenJournal').addEventListener('click', openJournal);
  document.getElementById('CloseJournal').addEventListener('click', () => {
    document.getElementById('Journal').hidden = true;
  });
  document.getElementById('CopyJournal').addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText(journal.tsv);
    } catch (e) {
      console.warn('The journal could not be copied:', e);
    }
  });
  document.getElementById('SaveJournal').addEventListener('click', () => {
    download(new Blob([journal.csv], {type: 'text/csv;charset=utf-8'}), 'журнал.csv');
  });
  document.getElementById('CopyPicture').addEventListener('click', copyPicture);
  document.getElementById('SavePicture').addEventListener('click', savePicture);

  // A page closed during a run keeps what the run wrote so far.
  window.addEventListener('pagehide', keepJournal);
  document.getElementById('ClearJournal').addEventListener('click', () => {
    if (busy || journal.rows.length === 0) return;
    if (confirm('Удалить все строки журнала?')) core._sim_clear_journal();
  });

  // ---- The plot ----
  // The plot of the last run over the input chosen (the first of a new list), as the
  // core lays it out and writes it in SVG; or the core's text why there is none.
  function showPlot() {
    const panel = document.getElementById('Plot');
    const chooser = document.getElementById('PlotInput');
    const items = Array.from(chooser.options, (o) => o.textContent);
    plot = JSON.parse(core.UTF8ToString(core._sim_plot(Math.max(0, chooser.selectedIndex))));
    if (JSON.stringify(items) !== JSON.stringify(plot.items)) {
      chooser.replaceChildren(...plot.items.map((item) => {
        const option = document.createElement('option');
        option.textContent = item;
        return option;
      }));
      if (plot.chosen !== 0) plot = JSON.parse(core.UTF8ToString(core._sim_plot(0)));
      chooser.selectedIndex = plot.items.length > 0 ? 0 : -1;
    }
    panel.querySelector('h2').textContent = plot.caption;
    panel.querySelector('.chooser').textContent = plot.chooser;
    const view = document.getElementById('PlotView');
    if (plot.svg !== undefined) {
      const svg = new DOMParser().parseFromString(plot.svg, 'image/svg+xml').documentElement;
      view.replaceChildren(document.importNode(svg, true));
    } else {
      const message = document.createElement('p');
      message.textContent = plot.message;
      view.replaceChildren(message);
    }
    const none = plot.svg === undefined;
    for (const id of ['PlotInput', 'CopyPlot', 'SavePlotPng', 'SavePlotSvg']) {
      document.getElementById(id).disabled = none;
    }
  }

  function openPlot() {
    const panel = document.getElementById('Plot');
    panel.hidden = false;
    showPlot();
    panel.scrollIntoView({block: 'nearest'});
  }

  // The plot as PNG: its SVG drawn on a canvas of its size.
  async function plotPng() {
    const image = new Image();
    image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(plot.svg)}`;
    await image.decode();
    const drawn = document.createElement('canvas');
    drawn.width = plot.width;
    drawn.height = plot.height;
    drawn.getContext('2d').drawImage(image, 0, 0, plot.width, plot.height);
    return new Promise((resolve) => drawn.toBlob(resolve, 'image/png'));
  }

  document.getElementById('PlotInput').addEventListener('change', showPlot);
  document.getElementById('ClosePlot').addEventListener('click', () => {
    document.getElementById('Plot').hidden = true;
  });
  document.getElementById('CopyPlot').addEventListener('click', async () => {
    if (plot?.svg === undefined) return;
    try {
      await navigator.clipboard.write([new ClipboardItem({'image/png': plotPng()})]);
    } catch (e) {
      console.warn('The plot could not be copied:', e);
    }
  });
  document.getElementById('SavePlotPng').addEventListener('click', async () => {
    if (plot?.svg !== undefined) download(await plotPng(), 'график.png');
  });
  document.getElementById('SavePlotSvg').addEventListener('click', () => {
    if (plot?.svg !== undefined) download(new Blob([plot.svg], {type: 'image/svg+xml'}), 'график.svg');
  });

  // ---- The lab report ----
  // The student's name and group, asked once and kept; false when the student cancels.
  function askStudent(always) {
    const student = JSON.parse(stored(keptStudent) || '{}');
    if (!always && student.name && student.group) return Promise.resolve(true);
    const box = document.getElementById('Student');
    if (box.open) return Promise.resolve(false);  // asked already
    const name = document.getElementById('StudentName');
    const group = document.getElementById('StudentGroup');
    name.value = student.name || '';
    group.value = student.group || '';
    return new Promise((resolve) => {
      box.addEventListener('close', () => {
        if (box.returnValue !== 'ok') {
          resolve(false);
          return;
        }
        keep(keptStudent, JSON.stringify({name: name.value.trim(), group: group.value.trim()}));
        resolve(true);
      }, {once: true});
      box.returnValue = '';
      box.showModal();
      name.focus();
    });
  }

  // The report of the journal, its runs' pictures and the student in the panel's frame,
  // which the browser prints or saves as PDF.
  function showReport() {
    const student = JSON.parse(stored(keptStudent) || '{}');
    const now = new Date();
    const date = [now.getDate(), now.getMonth() + 1].map((n) => String(n).padStart(2, '0'))
                     .concat(String(now.getFullYear())).join('.');
    let request = [student.name || '', student.group || '', date].map((t) => t.replace(/\n/g, ' '))
                      .join('\n');
    // A picture not yet made PNG is made now.
    const address = (p) => typeof p === 'string' ? p : p.toDataURL('image/png');
    for (const [run, pictures] of shots) {
      if (pictures.fault && pictures.end) {
        request += `\n${run}\t${address(pictures.fault)}\t${address(pictures.end)}`;
      }
    }
    document.getElementById('ReportStudent').textContent =
        `Отчёт: ${student.name || ''}, ${student.group || ''}`;
    const frame = document.getElementById('ReportView');
    frame.srcdoc = callText('_sim_report', request, true);
    const panel = document.getElementById('Report');
    panel.hidden = false;
    panel.scrollIntoView({block: 'nearest'});
  }

  async function openReport(always = false) {
    if (busy) return;  // a dialog would hold the run up
    if (await askStudent(always)) showReport();
  }

  document.getElementById('OpenPlot').addEventListener('click', openPlot);
  document.getElementById('OpenReport').addEventListener('click', () => openReport());
  document.getElementById('ReportStudentChange').addEventListener('click', () => openReport(true));
  document.getElementById('PrintReport').addEventListener('click', () => {
    document.getElementById('ReportView').contentWindow.print();
  });
  document.getElementById('CloseReport').addEventListener('click', () => {
    document.getElementById('Report').hidden = true;
  });

  const menu = document.getElementById('PictureMenu');
  function openMenu(x, y) {
    menu.style.left = `${x}px`;
    menu.style.top = `${y}px`;
    menu.hidden = false;
    menu.querySelector('button').focus();
  }
  menu.addEventListener('click', (event) => {
    const action = event.target.dataset.action;
    menu.hidden = true;
    if (action === 'copy') copyPicture();
    if (action === 'save') savePicture();
    if (action === 'journal') openJournal();
    if (action === 'plot') openPlot();
    if (action === 'report') openReport();
    if (action === 'replay' && !busy) send('replay');
  });
  document.addEventListener('mousedown', (event) => {
    if (!menu.contains(event.target)) menu.hidden = true;
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') menu.hidden = true;
    if (!event.ctrlKey || event.altKey || event.shiftKey) return;
    const key = event.key.toLowerCase();
    if (key === 'j' || key === 'о') {
      event.preventDefault();
      openJournal();
    } else if (key === 's' || key === 'ы') {
      event.preventDefault();
      savePicture();
    } else if (key === 'g' || key === 'п') {
      event.preventDefault();
      openPlot();
    } else if (key === 'p' || key === 'з') {
      // The lab report (not the browser's printing of this page).
      event.preventDefault();
      openReport();
    } else if (key === 'r' || key === 'к') {
      // The last experiment again with its inputs (not the browser's reload).
      event.preventDefault();
      if (!busy) send('replay');
    }
  });
})();
