// Share links: the whole battle file in the address's fragment, so nothing is kept on a
// server and a link never expires. "#b=" + base64url of the file compressed with raw DEFLATE;
// "#json=" + the percent-encoded file is read as well, for scripts.

export type LinkContents = { battle: string } | { error: string } | null;

type Bytes = Uint8Array<ArrayBuffer>;

// The most a link may unpack to: the battle file reader's own limit on any file it reads, so a
// tiny link of a huge text is refused after 4 MiB instead of filling the tab's memory.
export const kMaxLinkBytes = 4 * 1024 * 1024;
const kTooLarge = `ссылка слишком велика: битва в ней длиннее ${kMaxLinkBytes / (1024 * 1024)} МиБ, `
    + 'а столько не занимает ни один файл битвы';
// Raw DEFLATE unpacks at most about 1032 bytes per byte, so feeding it this much at a time
// keeps every piece it hands back near a megabyte.
const kFeedBytes = 1024;

class TooLarge extends Error {}

// The bytes `stream` makes of `bytes`; throws TooLarge as soon as they pass `limit`.
async function throughStream(bytes: Bytes, stream: CompressionStream | DecompressionStream,
                             limit = Infinity): Promise<Bytes> {
    let fed = 0;
    const source = new ReadableStream<Bytes>({
        pull(controller) {
            if (fed >= bytes.length) {
                controller.close();
                return;
            }
            controller.enqueue(bytes.slice(fed, fed + kFeedBytes));
            fed += kFeedBytes;
        },
    }, { highWaterMark: 0 });
    const reader = source.pipeThrough(stream).getReader();
    const chunks: Uint8Array[] = [];
    let length = 0;
    for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) {
        length += chunk.value.length;
        if (length > limit) {
            await reader.cancel();
            throw new TooLarge();
        }
        chunks.push(chunk.value);
    }
    const joined = new Uint8Array(length);
    chunks.reduce((offset, chunk) => (joined.set(chunk, offset), offset + chunk.length), 0);
    return joined;
}

function toBase64Url(bytes: Uint8Array): string {
    let binary = '';
    for (const byte of bytes) binary += String.fromCharCode(byte);
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text: string): Bytes {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
    const padded = text.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - (text.length % 4)) % 4);
    const binary = atob(padded);
    const bytes = new Uint8Array(binary.length);
    for (let index = 0; index < binary.length; ++index) bytes[index] = binary.charCodeAt(index);
    return bytes;
}

// The fragment ("#b=..." or "#json=...") for a battle file's text.
export async function shareFragment(battle: string): Promise<string> {
    const packed = await throughStream(new TextEncoder().encode(battle), new CompressionStream('deflate-raw'));
    return `#b=${toBase64Url(packed)}`;
}

// The battle file a fragment holds; null when the fragment holds none, an error when it
// does not decode.
export async function readFragment(fragment: string): Promise<LinkContents> {
    if (fragment.startsWith('#b=')) {
        try {
            const packed = fromBase64Url(fragment.slice(3));
            const bytes = await throughStream(packed, new DecompressionStream('deflate-raw'), kMaxLinkBytes);
            return { battle: new TextDecoder('utf-8', { fatal: true }).decode(bytes) };
        } catch (failure) {
            if (failure instanceof TooLarge) return { error: kTooLarge };
            return { error: 'ссылка повреждена: не удалось распаковать битву из "#b="' };
        }
    }
    if (fragment.startsWith('#json=')) {
        // A percent-encoded byte takes three characters, so a longer fragment holds more.
        if (fragment.length - 6 > 3 * kMaxLinkBytes) return { error: kTooLarge };
        try {
            const battle = decodeURIComponent(fragment.slice(6));
            if (new TextEncoder().encode(battle).length > kMaxLinkBytes) return { error: kTooLarge };
            return { battle };
        } catch {
            return { error: 'ссылка повреждена: неверная запись битвы в "#json="' };
        }
    }
    return null;
}
