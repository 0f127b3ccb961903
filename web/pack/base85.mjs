// Base 85, as the page holds packed bytes: five characters for four bytes,
// where base64 takes six. The digits are the characters from "!" to "v"
// but "<", which could end the element that holds them; each four bytes
// are five digits, the first the most significant, and the last one to
// three bytes one digit more than they are. The page's unpacking module
// decodes it (web/program/inflate.cpp).

const BASE = 85;
/** @param {number} digit */
const character = (digit) => String.fromCharCode(digit + (digit < 27 ? 33 : 34));

/** @param {Uint8Array} bytes */
export function encode85(bytes) {
    let text = '';
    for (let at = 0; at < bytes.length; at += 4) {
        const group = bytes.subarray(at, at + 4);
        let value = [0, 1, 2, 3].reduce((sum, n) => sum * 256 + (group[n] ?? 0), 0);
        const digits = Array(5);
        for (let n = 4; n >= 0; n -= 1) {
            digits[n] = character(value % BASE);
            value = Math.floor(value / BASE);
        }
        text += digits.slice(0, group.length + 1).join('');
    }
    return text;
}
