// Makes the one self-contained page, since a page opened from disk may load
// no other file: in inert script elements, the module that unpacks, in
// base64, and, packed for it, in base 85, the program, the page's style and
// words, the loops of its sort as their source has them, the page's script
// and the writer of a package; then two plain scripts, the guard and the loader, which unpacks
// the page's script and runs it. What is packed must unpack, by that
// module, to itself; zopfli packs it, a tenth smaller than zlib at its
// best. The loops are the template with the comments just above it; the
// page lights the line that each loop's step runs, which the build finds
// here or stops. A program that does not call every one of the page's
// imports, as it would with the unwatched sort, stops it too, as does a
// page over its budget.
//   node inline.mjs ZOPFLI TEMPLATE STYLE UNPACK PROGRAM WORDS SORT BUNDLE ZIP GUARD LOADER OUTPUT
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { recorder } from '../run/record.mjs';
import { unpacker } from '../run/unpack.mjs';
import { encode85 } from './base85.mjs';

const [zopfli, template, style, unpack, program, words, sort, bundle, zip, guard, loader, output] = process.argv.slice(2);
const text = (/** @type {string} */ file) => readFile(file, 'utf8');
const MAX_BYTES = 60 * 1024;

const wanted = Object.keys(recorder().imports.page);
const called = WebAssembly.Module.imports(new WebAssembly.Module(await readFile(program)))
    .filter((entry) => entry.module === 'page').map((entry) => entry.name);
if (wanted.some((name) => !called.includes(name))) {
    throw new Error(`${program} imports ${called.join(', ') || 'none'} of the page's ${wanted.join(', ')}`);
}

const header = await text(sort);
const loops = /^(?:\/\/.*\n)*template <[^]*?^}$/m.exec(header);
if (!loops) {
    throw new Error(`${sort} has no template of the sort's loops`);
}
const lines = loops[0].split('\n');
const lit = (/** @type {string} */ code) => {
    const found = lines.flatMap((line, at) => (line.includes(code) ? [at] : []));
    if (found.length !== 1) {
        throw new Error(`${sort}: the loops have ${found.length} lines with "${code}", not one to light`);
    }
    return found[0];
};
const firstLine = header.slice(0, loops.index).split('\n').length;

// A script element of the page, which nothing in its content may close.
/** @param {string} attributes @param {string} content @param {string} what */
const script = (attributes, content, what) => {
    if (content.includes('</script')) {
        throw new Error(`${what} cannot stand inside a script element`);
    }
    return `<script${attributes}>${content}</script>`;
};
const unpacking = (await readFile(unpack)).toString('base64');
// Packed: the bytes, and where they came from, in an element of these
// attributes; which must unpack to themselves.
// zopfli reads a file, not a pipe.
const folder = await mkdtemp(join(tmpdir(), 'beadsort-pack-'));
/** @param {Buffer} bytes @param {string} from @param {string} attributes */
const packed = async (bytes, from, attributes) => {
    const file = join(folder, basename(from));
    await writeFile(file, bytes);
    const deflated = execFileSync(zopfli, ['--deflate', '-c', file], { maxBuffer: 1 << 24 });
    const element = { textContent: encode85(deflated), dataset: { size: String(bytes.length) } };
    if (Buffer.compare(unpacker(unpacking)(element), bytes) !== 0) {
        throw new Error(`${from}, packed, does not unpack to itself`);
    }
    return script(`${attributes} data-size="${bytes.length}"`, element.textContent, from);
};
const parts = [
    script(' type="application/octet-stream" id="unpack"', unpacking, unpack),
    await packed(await readFile(program), program, ' type="application/octet-stream" id="program"'),
    await packed(await readFile(style), style, ' type="application/octet-stream" id="style"'),
    // The words, as their table has them, but for its layout.
    await packed(Buffer.from(JSON.stringify(JSON.parse(await text(words)))), words, ' type="application/octet-stream" id="words"'),
    await packed(Buffer.from(loops[0]), sort, ` type="application/octet-stream" id="sort" data-file="${basename(sort)}"` +
           ` data-line="${firstLine}" data-drop="${lit('pile +=')}" data-rows="${lit('counter +=')}"`),
    await packed(await readFile(bundle), bundle, ' type="application/octet-stream" id="page"'),
    await packed(await readFile(zip), zip, ' type="application/octet-stream" id="zip"'),
];
await rm(folder, { recursive: true });
for (const file of [guard, loader]) {
    parts.push(script('', `\n${(await text(file)).trimEnd()}\n`, file));
}

// The description, for a link shared in a forum or a chat, whose preview
// runs no script: in the page's first language, the table's first column.
const described = JSON.parse(await text(words)).description[0].replace(/&/g, '&amp;').replace(/"/g, '&quot;');
/** @type {[RegExp, string, string][]} */
const places = [
    [/<!-- The build gives the description[^>]*-->\s*<meta name="description">/, `<meta name="description" content="${described}">`,
     'the description'],
    [/<!-- The build puts the program and its scripts here[^>]*-->/, parts.join('\n'), 'the scripts'],
];
// The template's lines are joined: its line breaks are only its layout;
// and its comments, which are for its readers, left out, but for the
// places where the build puts what it makes.
let page = (await text(template)).replace(/>\n\s*</g, '><').replace(/\n\s*/g, ' ').replace(/<!-- (?!The build )[^]*?-->\s*/g, '');
for (const [marker, content, what] of places) {
    if (!marker.test(page)) {
        throw new Error(`${template} has no place for ${what}`);
    }
    page = page.replace(marker, () => content);
}
const bytes = Buffer.byteLength(page);
if (bytes > MAX_BYTES) {
    throw new Error(`the page is ${bytes} bytes, over its budget of ${MAX_BYTES}`);
}
await writeFile(output, page);
