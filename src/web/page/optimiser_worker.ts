// The optimiser runs in this worker, off the page's thread, so the page stays responsive while
// it searches. The page cancels a run by ending the worker.
import type { OptimiserOptions, OptimiserOutput, TorvikCore } from './torvik_core';

export interface OptimiserJob { battle: string; options: OptimiserOptions }
export type OptimiserMessage = { progress: string } | { result: OptimiserOutput } | { failure: true };

const scope = globalThis as unknown as {
    importScripts(url: string): void;
    postMessage(message: OptimiserMessage): void;
    onmessage: ((event: { data: OptimiserJob }) => void) | null;
    createTorvikCore(): Promise<TorvikCore>;
};

const kProgressEveryMs = 100;

scope.importScripts('torvik-core.js');
const corePromise = scope.createTorvikCore();

scope.onmessage = async ({ data }) => {
    let core: TorvikCore;
    try {
        core = await corePromise;
    } catch {
        scope.postMessage({ failure: true });
        return;
    }
    // The first progress shows at once, however soon the core was ready.
    let lastReport = -Infinity;
    const result = core.optimise(data.battle, {
        ...data.options,
        progressEvery: 500,
        onProgress: progress => {
            if (performance.now() - lastReport >= kProgressEveryMs) {
                lastReport = performance.now();
                scope.postMessage({ progress: progress.text });
            }
            return true;
        },
    });
    scope.postMessage({ result });
};
