// ESLint's recommended rules over all the JavaScript, each folder with the
// globals of where it runs: the page's core with none but text encoding, so
// that it can reach no page, no clock and no timer, and neither the date
// nor chance, which the language itself gives; what runs the program
// with those that Node and browsers share; the page's views and effects
// with a browser's; the rest, which runs under Node and hands functions to
// a browser, with both.
import js from '@eslint/js';
import globals from 'globals';

const where = {
    'web/core/*.mjs': { TextEncoder: 'readonly' },
    'web/run/*.mjs': globals['shared-node-browser'],
    'web/page/*.mjs': globals.browser,
};
export default [
    { ignores: ['build/', 'node_modules/'] },
    js.configs.recommended,
    ...Object.entries(where).map(([files, known]) => ({ files: [files], languageOptions: { globals: known } })),
    {
        files: ['web/core/*.mjs'],
        rules: {
            'no-restricted-globals': ['error', { name: 'Date', message: 'The core knows no clock: an effect tells it the time.' }],
            'no-restricted-properties': ['error', { object: 'Math', property: 'random', message: 'The core decides the same each time.' }],
        },
    },
    { ignores: Object.keys(where), languageOptions: { globals: { ...globals.node, ...globals.browser } } },
];
