// Wallpaper hosts that show the page: Wallpaper Engine (window.wallpaperPropertyListener)
// and Lively (livelyPropertyListener). Each passes the user's choices as it sends them, and
// the page makes the same change its settings panel makes: the address says the new
// settings and the picture starts over with them. The choices are the panel's, read from
// the program (page.js's corvanePage.properties()); wallpaper_files.js lists the same ones in
// the hosts' files. Nothing a host sends is trusted: an unknown name or a value out of range
// changes nothing.
'use strict';

(function () {
    const page = window.corvanePage;
    if (!page) return;

    // One of a list: a host sends the index (Lively's drop-down) or the value (Wallpaper
    // Engine's combo, whose values are the address's names).
    function oneOf(list, value) {
        if (typeof value === 'number') {
            return Number.isInteger(value) && value >= 0 && value < list.length ?
                list[value] : null;
        }
        return list.indexOf(value) >= 0 ? value : null;
    }

    function speedValue(speed) {
        return speed === 0 ? 'unlimited' : String(speed);
    }

    // Each host property: the address's parameter it sets, and its value as the address
    // writes it (null: not a value this property takes; undefined: the switch is off).
    function hostProperties(properties) {
        const names = function (rows) { return rows.map(function (row) { return row.name; }); };
        const onOff = function (value) {
            if (typeof value !== 'boolean') return null;
            return value ? '1' : undefined;
        };
        return {
            style: { parameter: 'style', value: function (v) { return oneOf(names(properties.styles), v); } },
            scheme: { parameter: 'scheme', value: function (v) { return oneOf(names(properties.schemes), v); } },
            density: {
                parameter: 'density',
                value: function (v) {
                    const n = typeof v === 'string' && v.trim() !== '' ? Number(v) : v;
                    return typeof n === 'number' && n >= 0 && n <= 100 ? String(Math.round(n)) : null;
                },
            },
            speed: {
                parameter: 'speed',
                value: function (v) {
                    return oneOf(properties.speeds.map(function (s) { return speedValue(s.speed); }), v);
                },
            },
            autochange: { parameter: 'auto-change', value: onOff },
            snowflakes: { parameter: 'snowflakes', value: onOff },
            trees: { parameter: 'trees', value: onOff },
        };
    }

    // Changes that come before the program's choices are known wait for them.
    let waiting = [];

    // changes: [name, value] pairs as a host sends them.
    function change(changes) {
        const properties = page.properties();
        if (!properties) {
            waiting = waiting.concat(changes);
            return;
        }
        const table = hostProperties(properties);
        const parameters = page.parameters();
        changes.forEach(function (pair) {
            const property = Object.prototype.hasOwnProperty.call(table, pair[0]) ? table[pair[0]] : null;
            if (!property) return;
            const value = property.value(pair[1]);
            if (value === null) return;
            if (value === undefined) parameters.delete(property.parameter);
            else parameters.set(property.parameter, value);
        });
        page.changeSettings(parameters);
    }

    window.addEventListener('corvane-ready', function () {
        const pending = waiting;
        waiting = [];
        if (pending.length > 0) change(pending);
    });

    // Wallpaper Engine: each property as {value: ...}; the host's frame limit; pausing.
    window.wallpaperPropertyListener = {
        applyUserProperties: function (props) {
            if (!props || typeof props !== 'object') return;
            change(Object.keys(props).filter(function (name) {
                return props[name] && typeof props[name] === 'object' && 'value' in props[name];
            }).map(function (name) { return [name, props[name].value]; }));
        },
        // The limit caps how often the canvas is updated; the frames keep their pace, so the
        // picture moves as fast as its speed says and only shows less often.
        applyGeneralProperties: function (props) {
            const fps = props && props.fps && props.fps.value;
            if (typeof fps === 'number' && fps >= 0) page.limitPresents(fps);
        },
        setPaused: function (paused) {
            page.setPaused(paused === true);
        },
    };

    // Lively: one property at a time, by name.
    window.livelyPropertyListener = function (name, value) {
        change([[String(name), value]]);
    };
})();
