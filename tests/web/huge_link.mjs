// A hostile share link: raw DEFLATE of `megabytes` MiB of spaces, packed a piece at a time so the
// test itself never holds the whole text (1000 MiB pack into about a megabyte).
import { constants, deflateRawSync } from 'node:zlib';

export function packedSpaces(megabytes) {
    const piece = Buffer.alloc(1024 * 1024, ' ');
    const parts = [];
    // Each piece ends in a full flush, so the pieces join into one valid stream.
    for (let index = 0; index < megabytes; ++index) {
        const last = index === megabytes - 1;
        parts.push(deflateRawSync(piece, { finishFlush: last ? constants.Z_FINISH : constants.Z_FULL_FLUSH }));
    }
    return Buffer.concat(parts).toString('base64url');
}
