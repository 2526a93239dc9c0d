// Writes the wallpaper hosts' files for the single-file page, from the program's own texts
// (the JSON that the program corvane_page_texts prints, the same the page reads):
//   project.json            Wallpaper Engine: a web wallpaper and its user properties
//   LivelyInfo.json         Lively: a web wallpaper
//   LivelyProperties.json   Lively: its customisation panel
// The properties have the names hosts.js takes: style, scheme, density, speed, autochange,
// snowflakes, trees; the choices are the settings panel's, in its order, and start at the
// page's defaults.
//   node wallpaper_files.js PAGE-TEXTS.js VERSION FOLDER
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

const [textsProgram, version, folder] = process.argv.slice(2);
if (!folder) {
    console.error('usage: node wallpaper_files.js PAGE-TEXTS.js VERSION FOLDER');
    process.exit(2);
}
const texts = JSON.parse(childProcess.execFileSync(process.execPath, [textsProgram], { encoding: 'utf8' }));
const p = texts.properties;
const title = texts.about.title;
const description = 'A classic screensaver as a wallpaper: a line bounces, mirrored four ways, ' +
    'in lines, boxes, crosshatch or webs, and never fades.';

// The page's defaults: the first style and scheme, density 50, the classic speed, no switches.
const CLASSIC_SPEED = 1000;
const speedValue = function (speed) { return speed === 0 ? 'unlimited' : String(speed); };
const classicIndex = p.speeds.findIndex(function (s) { return s.speed === CLASSIC_SPEED; });
if (classicIndex < 0) throw new Error('no classic speed among the speeds');

// Each property once: its caption, kind and choices.
const properties = [
    { name: 'style', text: p.style_frame, kind: 'list', items: p.styles.map(function (s) { return [s.caption, s.name]; }), index: 0 },
    { name: 'scheme', text: p.scheme_frame, kind: 'list', items: p.schemes.map(function (s) { return [s.caption.trim(), s.name]; }), index: 0 },
    { name: 'density', text: p.density, kind: 'slider', min: 0, max: 100, value: 50 },
    { name: 'speed', text: 'Speed', kind: 'list', items: p.speeds.map(function (s) { return [s.caption, speedValue(s.speed)]; }), index: classicIndex },
    { name: 'autochange', text: p.auto_change, kind: 'switch' },
    { name: 'snowflakes', text: p.snowflakes, kind: 'switch' },
    { name: 'trees', text: p.trees, kind: 'switch' },
];

function wallpaperEngine(property, order) {
    const entry = { order: order, text: property.text };
    if (property.kind === 'list') {
        entry.type = 'combo';
        entry.options = property.items.map(function (item) { return { label: item[0], value: item[1] }; });
        entry.value = property.items[property.index][1];
    } else if (property.kind === 'slider') {
        Object.assign(entry, { type: 'slider', min: property.min, max: property.max, step: 1, fraction: false, editable: true, value: property.value });
    } else {
        Object.assign(entry, { type: 'bool', value: false });
    }
    return entry;
}

function lively(property) {
    if (property.kind === 'list') {
        return { type: 'dropdown', text: property.text, value: property.index, items: property.items.map(function (item) { return item[0]; }) };
    }
    if (property.kind === 'slider') {
        return { type: 'slider', text: property.text, min: property.min, max: property.max, step: 1, value: property.value };
    }
    return { type: 'checkbox', text: property.text, value: false };
}

const project = {
    file: 'index.html',
    type: 'web',
    title: title,
    description: description,
    version: version,
    general: { properties: {} },
};
const livelyProperties = {};
properties.forEach(function (property, i) {
    project.general.properties[property.name] = wallpaperEngine(property, 100 + i);
    livelyProperties[property.name] = lively(property);
});
const livelyInfo = {
    AppVersion: '1.0.0.0',
    Title: title,
    Desc: description,
    Author: 'The Corvane Vuzi authors',
    License: 'MIT',
    Contact: texts.about.link,
    Type: 1,
    FileName: 'index.html',
};

function write(name, value) {
    fs.writeFileSync(path.join(folder, name), JSON.stringify(value, null, 2) + '\n');
}
write('project.json', project);
write('LivelyInfo.json', livelyInfo);
write('LivelyProperties.json', livelyProperties);
