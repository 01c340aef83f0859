// The browser's side of files: a button with its file picker for opening, a download for saving.

// A button that opens the file picker of a hidden <input type=file> beside it (the element
// `name` names); the picked file's name and bytes go to `onPicked`.
export function openFileButton(caption: string, name: string,
                               onPicked: (fileName: string, bytes: Uint8Array) => void): HTMLElement {
    const input = document.createElement('input');
    input.type = 'file';
    input.name = name;
    input.hidden = true;
    input.addEventListener('change', async () => {
        const file = input.files?.[0];
        if (file === undefined) return;
        const bytes = new Uint8Array(await file.arrayBuffer());
        input.value = ''; // the same file picked again is read again
        onPicked(file.name, bytes);
    });
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = caption;
    button.addEventListener('click', () => input.click());
    const group = document.createElement('span');
    group.append(button, input);
    return group;
}

// Saves `bytes` as a download named `name`.
export function download(name: string, bytes: Uint8Array, type = 'application/octet-stream'): void {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([new Uint8Array(bytes)], { type }));
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

export function button(caption: string, onClick: () => void): HTMLButtonElement {
    const element = document.createElement('button');
    element.type = 'button';
    element.textContent = caption;
    element.addEventListener('click', onClick);
    return element;
}
