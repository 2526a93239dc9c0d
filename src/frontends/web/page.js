// Corvane Vuzi on a page: sizes the canvas to the window in device pixels, drives the
// screensaver (corvane.js, built from the program's C++) one slice of frames at a time,
// shows what changed, and looks after full screen, the settings panel (Space) and the
// information overlay (F1). Nothing here comes from another site.
'use strict';

(function () {
    // What a slice of frames ends with (page.cpp).
    const MORE_DUE = 0;
    const WAITING = 1;
    const STILL = 2;
    const ENDED = 3;
    // A slice returns to the browser after about this long.
    const SLICE_MS = 8;
    // After a present, at least this many times its processor time passes before the next, as
    // in corvane: presenting takes a small share of the processor wherever it is slow. The page
    // times a present on its own thread until the browser has put the canvas on the screen
    // (see presentDone). The compositor's part, in another thread and another process, it
    // cannot time: in Chromium without a GPU, at 1920x1080, that part takes nearly as much
    // again (2.9 ms to the 3.7 ms timed), so a present's processor time counts as twice what
    // the page times. Presents timed at under 0.6 ms still come at each animation frame.
    // However long presents take, the next one is put off by LONGEST_PRESENT_WAIT milliseconds
    // at most, and comes with the animation frame after that: about ten a second at the least.
    const WAIT_PER_PRESENT = 14;
    const PRESENT_TIME_PER_TIMED = 2;
    const LONGEST_PRESENT_WAIT = 100;
    const SPACE = 32;
    const F1 = 112;

    const root = document.documentElement;
    const canvas = document.getElementById('picture');
    const context = canvas.getContext('2d', { alpha: false });
    const messageBox = document.getElementById('message');
    const panel = document.getElementById('properties');
    const about = document.getElementById('about');
    const controls = document.getElementById('controls');
    const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');

    let program = null; // the module, once loaded
    let opened = false; // the screensaver runs on the canvas
    let still = false; // a still is drawn and held
    let texts = null;
    let size = null; // the canvas in device pixels
    let frameRequested = false;
    let workPosted = false;
    let wakeLock = null;
    let presents = 0;
    let returnFocus = null; // where the focus was before a panel opened
    let controlsTimer = 0;
    let paused = false; // a wallpaper host paused the picture
    let presentEvery = 0; // milliseconds between presents at least: a host's frame limit
    let lastPresentAt = -Infinity;
    let presentWait = 0; // milliseconds the last present's own time puts the next off
    let slices = 0; // slices of frames run, for the tests: input reaches the program in one
    let animationFrames = 0; // for the tests: the page asks for one only to present
    // Figures for the benchmark: milliseconds spent running frames and presenting.
    let runMs = 0;
    let presentMs = 0;
    const channel = new MessageChannel();
    // The browser copies a changed canvas whole for its compositor in the rendering that
    // follows the script's part of a present, in the same task: a message posted at the
    // present arrives once that is done. In a browser without a GPU that copy costs more
    // than the script's part.
    const presentDone = new MessageChannel();
    let presentStart = 0;
    let runMsAtPresent = 0;

    function showMessage(text) {
        messageBox.textContent = text;
        messageBox.hidden = false;
        root.dataset.state = 'message';
        hideControls();
    }

    // The program decides the season, on the date it takes for today (the browser's).
    function inHolidaySeason() {
        return program._corvane_in_holiday_season() !== 0;
    }

    // --- The program

    function open(query) {
        const bytes = program.lengthBytesUTF8(query) + 1;
        const address = program._malloc(bytes);
        program.stringToUTF8(query, address, bytes);
        const ok = program._corvane_open(address, size.width, size.height,
            reducedMotion.matches ? 1 : 0);
        program._free(address);
        opened = ok !== 0;
        still = false;
        if (!opened) {
            showMessage('Corvane Vuzi cannot start: ' +
                program.UTF8ToString(program._corvane_message()));
            return;
        }
        messageBox.hidden = true;
        root.dataset.state = 'running';
        root.dataset.pace = String(program._corvane_pace());
        root.dataset.starts = String(Number(root.dataset.starts || 0) + 1);
        clearCanvas();
        if (!document.hidden) drawAtOnce();
    }

    function clearCanvas() {
        context.fillStyle = '#000';
        context.fillRect(0, 0, canvas.width, canvas.height);
    }

    // The picture as the canvas's bytes in the program's memory, wrapped once: it moves only
    // when the canvas's size changes or the memory grows.
    let canvasImage = null;

    function canvasBytes() {
        const address = program._corvane_canvas_bytes();
        const buffer = program.HEAPU8.buffer;
        if (!canvasImage || canvasImage.address !== address || canvasImage.buffer !== buffer ||
            canvasImage.data.width !== size.width || canvasImage.data.height !== size.height) {
            const bytes = new Uint8ClampedArray(buffer, address, size.width * size.height * 4);
            canvasImage = {
                address: address, buffer: buffer,
                data: new ImageData(bytes, size.width, size.height),
            };
        }
        return canvasImage.data;
    }

    // The areas of the picture drawn since the last present go onto the canvas, each on
    // its own: together they are often a small part of the rectangle round them.
    function present() {
        if (!opened) return;
        const start = performance.now();
        const list = program._corvane_present();
        const count = program._corvane_presented_count();
        if (count === 0) return;
        const image = canvasBytes();
        const words = program.HEAP32;
        for (let i = 0, at = list >> 2; i < count; i += 1, at += 4) {
            context.putImageData(image, 0, 0, words[at], words[at + 1], words[at + 2], words[at + 3]);
        }
        presents += 1;
        const took = performance.now() - start;
        presentMs += took;
        presentStart = start;
        runMsAtPresent = runMs;
        presentDone.port2.postMessage(null);
        if (!('firstPicture' in root.dataset)) {
            root.dataset.firstPicture = performance.now().toFixed(1);
        }
    }

    presentDone.port1.onmessage = function () {
        // Slices that ran meanwhile (unpaced, one was already waiting) are not the present's.
        const took = performance.now() - presentStart - (runMs - runMsAtPresent);
        presentWait = Math.min(took * PRESENT_TIME_PER_TIMED * WAIT_PER_PRESENT,
            LONGEST_PRESENT_WAIT);
    };

    // --- Pacing: due frames run in slices; the canvas is updated at most once per animation
    // frame. An animation frame costs the browser work of its own, so the page asks for one
    // only once the next present is due; until then it wakes from a timer to run the frames
    // due, at least every LONGEST_SLEEP_MS, so that they never fall so far behind that the
    // pace gives them up (it catches up on 0.1 s at most).
    const LONGEST_SLEEP_MS = 50;

    function nextPresentAt() {
        return lastPresentAt + Math.max(presentEvery, presentWait);
    }

    // Frames run: the screensaver is open, not held as a still, not paused by a host, and the
    // page is seen.
    function framesRun() {
        return opened && !still && !paused && !document.hidden;
    }

    function schedule() {
        if (!framesRun() || frameRequested) return;
        frameRequested = true;
        const sleep = nextPresentAt() - performance.now();
        if (sleep > 0) {
            window.setTimeout(onWake, Math.min(sleep, LONGEST_SLEEP_MS));
        } else {
            window.requestAnimationFrame(onAnimationFrame);
        }
    }

    function onWake() {
        frameRequested = false;
        if (!framesRun()) return;
        after(runSlice());
    }

    function postWork() {
        if (workPosted) return;
        workPosted = true;
        channel.port2.postMessage(null);
    }

    function runSlice() {
        const start = performance.now();
        const result = program._corvane_run(SLICE_MS);
        runMs += performance.now() - start;
        slices += 1;
        return result;
    }

    function onAnimationFrame() {
        frameRequested = false;
        animationFrames += 1;
        if (!framesRun()) return;
        drawAtOnce();
    }

    // A slice, shown at once. Called where the canvas gets its size (a ResizeObserver runs
    // after the layout of the frame it belongs to), a fresh picture is painted with that
    // very frame, not one animation frame later.
    function drawAtOnce() {
        if (paused) return;
        const result = runSlice();
        if (performance.now() >= nextPresentAt()) {
            lastPresentAt = performance.now();
            present();
        }
        after(result);
    }

    channel.port1.onmessage = function () {
        workPosted = false;
        if (!framesRun()) return;
        after(runSlice());
    };

    function after(result) {
        switch (result) {
        case MORE_DUE:
            // Unpaced, or behind: more slices between the animation frames.
            postWork();
            schedule();
            break;
        case WAITING:
            schedule();
            break;
        case STILL:
            still = true;
            present();
            root.dataset.state = 'still';
            hideControls();
            break;
        case ENDED:
            endRound();
            break;
        }
    }

    // The input watch ended the screensaver: out of full screen, and a fresh one.
    function endRound() {
        if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
        program._corvane_next_round();
        still = false;
        root.dataset.rounds = String(Number(root.dataset.rounds || 0) + 1);
        root.dataset.state = 'running';
        clearCanvas();
        schedule();
    }

    // Input that may end the screensaver is looked at in a slice at once, not at the next
    // present; a still holds no frames to run, so there it is looked at here.
    function afterInput() {
        if (!still) {
            postWork();
        } else if (program._corvane_run(0) === ENDED) {
            endRound();
        }
    }

    // --- The canvas's size: CSS pixels times the device's pixel ratio, exactly as laid out.

    function observeSize() {
        const observer = new ResizeObserver(function (entries) {
            const entry = entries[entries.length - 1];
            const ratio = window.devicePixelRatio;
            let width = Math.round(entry.contentRect.width * ratio);
            let height = Math.round(entry.contentRect.height * ratio);
            // The browser's own count of device pixels is exact where the ratio is not a
            // whole number; an emulated ratio (developer tools) leaves it in CSS pixels.
            const exact = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
            if (exact && Math.abs(exact.inlineSize - width) <= 1 &&
                Math.abs(exact.blockSize - height) <= 1) {
                width = exact.inlineSize;
                height = exact.blockSize;
            }
            width = Math.max(1, width);
            height = Math.max(1, height);
            if (size && size.width === width && size.height === height) return;
            const first = size === null;
            size = { width: width, height: height };
            canvas.width = width;
            canvas.height = height;
            if (first) {
                open(window.location.search);
            } else if (opened) {
                program._corvane_resize(width, height);
                still = false;
                root.dataset.state = 'running';
                clearCanvas();
                if (!document.hidden) drawAtOnce();
            }
        });
        try {
            observer.observe(canvas, { box: 'device-pixel-content-box' });
        } catch (e) {
            observer.observe(canvas);
        }
    }

    // --- Full screen, kept awake

    function goFullScreen() {
        if (document.fullscreenElement || !root.requestFullscreen) return;
        root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
    }

    async function keepAwake() {
        if (!navigator.wakeLock || wakeLock || document.hidden) return;
        try {
            wakeLock = await navigator.wakeLock.request('screen');
            root.dataset.awake = 'held';
            wakeLock.addEventListener('release', function () {
                wakeLock = null;
                delete root.dataset.awake;
            });
        } catch (e) {
            wakeLock = null;
        }
    }

    document.addEventListener('fullscreenchange', function () {
        const full = document.fullscreenElement !== null;
        root.classList.toggle('full-screen', full);
        if (full) {
            keepAwake();
        } else if (wakeLock) {
            wakeLock.release().catch(function () {});
            wakeLock = null;
        }
    });

    // A hidden page draws nothing and runs nothing; it goes on where it stopped.
    document.addEventListener('visibilitychange', function () {
        if (document.hidden) return;
        if (document.fullscreenElement) keepAwake();
        schedule();
    });

    // --- Input

    function openPanel() {
        if (!about.hidden) return about;
        if (!panel.hidden) return panel;
        return null;
    }

    function panelOpen() {
        return openPanel() !== null;
    }

    // What Tab reaches in a panel, in order: of a group of options, only the chosen one.
    function tabStops(dialog) {
        return Array.from(dialog.querySelectorAll('a[href], button, input'))
            .filter(function (node) {
                if (node.disabled) return false;
                if (node.type !== 'radio' || node.checked) return true;
                return !dialog.querySelector('input[type=radio][name="' + node.name + '"]:checked');
            });
    }

    // Tab and Shift+Tab go round the panel's controls and never leave it.
    function keepFocusIn(dialog, event) {
        const stops = tabStops(dialog);
        if (stops.length === 0) return;
        const at = stops.indexOf(document.activeElement);
        if (event.shiftKey && at <= 0) {
            event.preventDefault();
            stops[stops.length - 1].focus();
        } else if (!event.shiftKey && (at < 0 || at === stops.length - 1)) {
            event.preventDefault();
            stops[0].focus();
        }
    }

    function keyCode(event) {
        if (event.code === 'Space' || event.key === ' ') return SPACE;
        if (event.key === 'F1') return F1;
        return event.keyCode;
    }

    window.addEventListener('keydown', function (event) {
        if (!opened) return;
        const code = keyCode(event);
        const shown = openPanel();
        if (shown) {
            if (event.key === 'Tab') {
                keepFocusIn(shown, event);
            } else if (event.key === 'Escape' || (shown === about && code === F1) ||
                (shown === about && event.key === 'Enter' && !event.target.closest('a'))) {
                // Enter on the link opens it; anywhere else in the overlay, it closes it.
                event.preventDefault();
                closePanels();
            }
            return;
        }
        if (code === SPACE) {
            event.preventDefault();
            showProperties();
        } else if (code === F1) {
            event.preventDefault();
            showAbout();
        } else if (document.fullscreenElement) {
            event.preventDefault();
            program._corvane_key_down();
            afterInput();
        } else {
            goFullScreen();
        }
    });

    canvas.addEventListener('mousedown', function (event) {
        if (!opened) return;
        event.preventDefault();
        if (panelOpen()) {
            // A button on the picture while a panel shows ends the screensaver, as the
            // properties dialog over the running screensaver lets it.
            if (document.fullscreenElement) {
                closePanels();
                program._corvane_mouse_down();
                afterInput();
            }
            return;
        }
        if (document.fullscreenElement) {
            program._corvane_mouse_down();
            afterInput();
        } else {
            goFullScreen();
        }
    });

    // While a panel shows, the screensaver only records where the mouse is, as it does while
    // its own windows show: the first movement after the panel closes is looked at against
    // the last one over it.
    window.addEventListener('mousemove', function (event) {
        if (!opened || !document.fullscreenElement) return;
        const ratio = window.devicePixelRatio;
        if (panelOpen()) program._corvane_panel_shown();
        program._corvane_mouse_move(event.clientX * ratio, event.clientY * ratio);
        afterInput();
    });

    // --- The settings panel (Space): the properties dialog's choices; a change rewrites the
    // address and starts the picture over with it.

    function element(tag, properties, children) {
        const node = document.createElement(tag);
        Object.assign(node, properties || {});
        (children || []).forEach(function (child) {
            node.append(child);
        });
        return node;
    }

    function choice(type, name, value, caption, checked) {
        const input = element('input', { type: type, name: name, value: value, checked: checked });
        return element('label', {}, [input, ' ' + caption]);
    }

    function currentParameters() {
        return new URLSearchParams(window.location.search);
    }

    function switchOn(parameters, name) {
        if (!parameters.has(name)) return false;
        return ['', '1', 'true', 'yes', 'on'].indexOf(parameters.get(name)) >= 0;
    }

    function showProperties() {
        const p = texts.properties;
        const current = currentParameters();
        const style = current.get('style') || p.styles[0].name;
        const scheme = current.get('scheme') || p.schemes[0].name;
        const density = current.has('density') ? current.get('density') : '50';
        const styles = element('fieldset', {}, [element('legend', { textContent: p.style_frame })]
            .concat(p.styles.map(function (s) {
                return choice('radio', 'style', s.name, s.caption, s.name === style);
            })));
        const schemes = element('fieldset', {}, [element('legend', { textContent: p.scheme_frame })]
            .concat(p.schemes.map(function (s) {
                return choice('radio', 'scheme', s.name, s.caption, s.name === scheme);
            })));
        const slider = element('input', {
            type: 'range', name: 'density', min: '0', max: '100', step: '1', value: density,
        });
        const parts = [
            element('h1', { id: 'properties-title', textContent: p.caption }),
            styles,
            schemes,
            element('label', { className: 'density' }, [p.density, slider]),
            speedControl(p.speeds, current),
            element('p', {}, [choice('checkbox', 'auto-change', '1', p.auto_change,
                switchOn(current, 'auto-change'))]),
        ];
        // The extras are offered from 1 to 25 December only, by the browser's date.
        if (inHolidaySeason()) {
            parts.push(element('fieldset', {}, [
                element('legend', { textContent: p.extras }),
                choice('checkbox', 'snowflakes', '1', p.snowflakes, switchOn(current, 'snowflakes')),
                choice('checkbox', 'trees', '1', p.trees, switchOn(current, 'trees')),
            ]));
        }
        parts.push(element('div', { className: 'buttons' },
            [element('button', { type: 'submit', textContent: p.ok })]));
        openDialog(panel, [element('form', {}, parts)]);
    }

    // The speed as the properties dialog offers it, on a slider of steps from the slowest to
    // Unlimited. A speed between two steps (from the address) shows at the slower one and
    // stays until the slider moves.
    function speedStep(speeds, speed) {
        if (speed === 0) return speeds.length - 1;
        let step = 0;
        while (step + 2 < speeds.length && speeds[step + 1].speed <= speed) step += 1;
        return step;
    }

    function speedControl(speeds, current) {
        let speed = Number(root.dataset.pace);
        if (current.has('speed')) {
            const given = current.get('speed');
            speed = given === 'unlimited' ? 0 : Number(given);
        }
        const step = speedStep(speeds, speed);
        const caption = element('span', { textContent: speeds[step].caption });
        const slider = element('input', {
            type: 'range', name: 'speed-step', min: '0', max: String(speeds.length - 1), step: '1',
            value: String(step),
        });
        slider.dataset.shown = String(step);
        slider.setAttribute('aria-valuetext', speeds[step].caption);
        slider.addEventListener('input', function () {
            const chosen = speeds[Number(slider.value)];
            caption.textContent = chosen.caption;
            slider.setAttribute('aria-valuetext', chosen.caption);
        });
        return element('label', { className: 'speed' }, [caption, slider]);
    }

    // The panel's choices as the address's query; the parameters the panel does not show
    // (seed, frames, and extras out of season) stay as they were.
    function queryFromPanel() {
        const parameters = currentParameters();
        const data = new FormData(panel.querySelector('form'));
        ['style', 'scheme', 'density'].forEach(function (name) {
            if (data.has(name)) parameters.set(name, data.get(name));
        });
        const speed = panel.querySelector('[name=speed-step]');
        if (speed && speed.value !== speed.dataset.shown) {
            const chosen = texts.properties.speeds[Number(speed.value)];
            parameters.set('speed', chosen.speed === 0 ? 'unlimited' : String(chosen.speed));
            speed.dataset.shown = speed.value;
        }
        const switches = ['auto-change'];
        if (panel.querySelector('[name=snowflakes]')) switches.push('snowflakes', 'trees');
        switches.forEach(function (name) {
            if (data.has(name)) parameters.set(name, '1');
            else parameters.delete(name);
        });
        return '?' + parameters.toString();
    }

    // New settings: the address says them, and the picture starts over with them (once the
    // program runs; until then the address alone, which it starts with).
    function changeSettings(query) {
        if (query === window.location.search) return;
        window.history.replaceState(null, '', query);
        if (size !== null) open(query);
    }

    panel.addEventListener('change', function () {
        changeSettings(queryFromPanel());
    });

    panel.addEventListener('submit', function (event) {
        event.preventDefault();
        closePanels();
    });

    // --- The information overlay (F1)

    function showAbout() {
        const a = texts.about;
        const holiday = inHolidaySeason();
        const link = element('a', {
            className: 'link', href: a.link, textContent: a.link, target: '_blank', rel: 'noopener',
        });
        openDialog(about, [
            element('h1', { id: 'about-title', textContent: a.caption }),
            element('div', { className: 'upper' }, [
                element('p', { className: 'title', textContent: a.title }),
                element('p', { textContent: holiday ? a.holiday_version : a.version }),
                element('p', { textContent: a.credit }),
                element('p', { className: 'downloads', textContent: a.downloads }),
                link,
            ]),
            element('p', { textContent: a.again }),
            element('p', { textContent: a.properties }),
            element('p', { textContent: a.notice }),
            element('div', { className: 'buttons' }, [
                element('button', { type: 'button', textContent: a.ok, onclick: closePanels }),
            ])]);
        about.classList.toggle('holiday', holiday);
    }

    // A panel shows as a dialog: the focus on its button, kept inside until it closes, then
    // back where it was.
    function openDialog(dialog, parts) {
        holdControls();
        if (!panelOpen()) returnFocus = document.activeElement;
        dialog.replaceChildren.apply(dialog, parts);
        dialog.hidden = false;
        program._corvane_panel_shown();
        dialog.querySelector('.buttons button').focus();
    }

    function closePanels() {
        if (!panelOpen()) return;
        panel.hidden = true;
        about.hidden = true;
        if (!controls.hidden) showControls();
        const back = returnFocus && returnFocus !== document.body &&
            returnFocus.getClientRects().length > 0 ? returnFocus : canvas;
        returnFocus = null;
        back.focus();
    }

    // --- Buttons for touch and pen (and the mouse in a window): the settings and the
    // information, shown on a tap or a movement and gone a few seconds later (kept while a
    // panel shows); never over a still or a message.

    const CONTROLS_MS = 4000;

    function showControls() {
        if (!opened || still || panelOpen()) return;
        holdControls();
        controls.hidden = false;
        controlsTimer = window.setTimeout(function () {
            controls.classList.add('fading');
            controlsTimer = window.setTimeout(hideControls, 1000);
        }, CONTROLS_MS);
    }

    function holdControls() {
        window.clearTimeout(controlsTimer);
        controls.classList.remove('fading');
    }

    function hideControls() {
        holdControls();
        controls.hidden = true;
    }

    window.addEventListener('pointerdown', function (event) {
        if (event.pointerType !== 'mouse') showControls();
    });
    window.addEventListener('pointermove', function (event) {
        if (event.pointerType !== 'mouse' || !document.fullscreenElement) showControls();
    });
    document.getElementById('show-settings').addEventListener('click', function () {
        if (opened) showProperties();
    });
    document.getElementById('show-about').addEventListener('click', function () {
        if (opened) showAbout();
    });

    // --- When the program cannot load

    // A browser that may compile WebAssembly here compiles the smallest module there is
    // (its magic number and version); a Content-Security-Policy without 'wasm-unsafe-eval'
    // forbids even that.
    function webAssemblyAllowed() {
        try {
            new WebAssembly.Module(new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
            return true;
        } catch (e) {
            return false;
        }
    }

    // What went wrong, in words a person or a host's author can act on.
    function whyNotLoaded(error) {
        if (typeof WebAssembly !== 'object') {
            return 'this browser runs no WebAssembly (it may be switched off).';
        }
        if (window.location.protocol === 'file:') {
            return 'the page was opened from a file, and a browser will not load its program ' +
                '(corvane.wasm) from a file. Serve the folder over http or https.';
        }
        if (!webAssemblyAllowed()) {
            return "the site's Content-Security-Policy does not allow WebAssembly. " +
                "The page needs script-src 'self' 'wasm-unsafe-eval'.";
        }
        return 'its program (corvane.wasm) did not load (' + error + ').';
    }

    // --- Offline: a service worker keeps the page's files once it has been visited over
    // http or https (a page opened from a file has none).

    function offerOffline() {
        const protocol = window.location.protocol;
        if ((protocol !== 'http:' && protocol !== 'https:') || !navigator.serviceWorker) return;
        navigator.serviceWorker.register('sw.js').catch(function () {});
    }

    // --- Start

    window.corvanePage = {
        frames: function () { return program ? program._corvane_frames() : 0; },
        presents: function () { return presents; },
        slices: function () { return slices; },
        animationFrames: function () { return animationFrames; },
        runMs: function () { return runMs; },
        presentMs: function () { return presentMs; },
        // For the wallpaper hosts (hosts.js): the settings as the panel offers them, and
        // the same changes the panel makes.
        properties: function () { return texts ? texts.properties : null; },
        parameters: currentParameters,
        changeSettings: function (parameters) { changeSettings('?' + parameters.toString()); },
        // Paused, no frames are scheduled; resumed, they go on from where they stopped.
        setPaused: function (on) {
            paused = Boolean(on);
            root.dataset.paused = String(paused);
            schedule();
        },
        // At most this many presents a second (0: one each animation frame); the frames
        // keep their pace.
        limitPresents: function (perSecond) {
            presentEvery = perSecond > 0 ? 1000 / perSecond : 0;
        },
    };

    if (typeof CorvaneModule !== 'function') {
        showMessage('Corvane Vuzi cannot start: corvane.js, its program, is missing beside the page.');
        return;
    }
    CorvaneModule().then(function (module) {
        program = module;
        texts = JSON.parse(program.UTF8ToString(program._corvane_texts()));
        root.dataset.ready = performance.now().toFixed(1);
        window.dispatchEvent(new Event('corvane-ready'));
        observeSize();
    }, function (error) {
        showMessage('Corvane Vuzi cannot start: ' + whyNotLoaded(error));
    });
    offerOffline();
})();
