// The lesson as a package for a learning platform: its manifest, and the
// page as it came, made to open at the lesson, in a ZIP that the same lesson
// makes byte for byte, each file stored with one time. A script of its own,
// with the ZIP library, which the page holds packed and runs only as a
// package is first made; it leaves its writer on its element.
import { Zip, ZipPassThrough } from 'fflate';

/** @typedef {typeof zipped} Zipped @typedef {HTMLScriptElement & { zipped?: Zipped }} Zipping */

// The time of each file: a fixed one, as the clock would make each package
// differ; noon, which every time zone has.
const STORED = new Date(1980, 0, 1, 12);

/**
 * @param {Element} source  the page as it came, before its scripts changed it
 * @param {{ page: string, lesson: string, manifest: string }} command
 */
export function zipped(source, { page: file, lesson, manifest }) {
    const page = /** @type {Element} */ (source.cloneNode(true));
    page.setAttribute('data-lesson', lesson);
    /** @type {BlobPart[]} */
    const chunks = [];
    const zip = new Zip((error, chunk) => {
        if (error) {
            throw error;
        }
        chunks.push(chunk);
    });
    for (const [name, text] of [['imsmanifest.xml', manifest], [file, `<!doctype html>${page.outerHTML}`]]) {
        const file = Object.assign(new ZipPassThrough(name), { mtime: STORED });
        zip.add(file);
        file.push(new TextEncoder().encode(text), true);
    }
    zip.end();
    return new Blob(chunks, { type: 'application/zip' });
}

/** @type {Zipping} */ (document.currentScript).zipped = zipped;
