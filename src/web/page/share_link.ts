// Share links: the whole battle file in the address's fragment, so nothing is kept on a
// server and a link never expires. "#b=" + base64url of the file compressed with raw DEFLATE;
// "#json=" + the percent-encoded file is read as well, for scripts.

export type LinkContents = { battle: string } | { error: string } | null;

type Bytes = Uint8Array<ArrayBuffer>;

async function throughStream(bytes: Bytes, stream: CompressionStream | DecompressionStream): Promise<Bytes> {
    const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
    const chunks: Uint8Array[] = [];
    for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) {
        chunks.push(chunk.value);
    }
    const joined = new Uint8Array(chunks.reduce((length, chunk) => length + chunk.length, 0));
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
    return Uint8Array.from(atob(padded), c => c.charCodeAt(0));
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
            const bytes = await throughStream(packed, new DecompressionStream('deflate-raw'));
            return { battle: new TextDecoder('utf-8', { fatal: true }).decode(bytes) };
        } catch {
            return { error: 'ссылка повреждена: не удалось распаковать битву из "#b="' };
        }
    }
    if (fragment.startsWith('#json=')) {
        try {
            return { battle: decodeURIComponent(fragment.slice(6)) };
        } catch {
            return { error: 'ссылка повреждена: неверная запись битвы в "#json="' };
        }
    }
    return null;
}
