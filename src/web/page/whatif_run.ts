// A map of "Что если" spread over the deep search's workers (deepSearchWorkers): its rows (its
// values, for a line) are cut into blocks, each worker is handed the next block whenever it
// answers one, and the page puts the cells together in the map's order. A cell depends on its
// inputs alone, so the map is the same with any number of workers.
import { deepSearchWorkers } from './deep_search_run';
import type { OptimiserMessage, SweepJob } from './optimiser_worker';

// Seven numbers a cell (sweep_bindings.cpp).
export const kCellFigures = 7;

export interface SweepHandlers {
    progress(done: number, all: number): void;
    done(cells: Float64Array): void;
    failed(message: string): void;
}

export function runSweep(battle: string, specs: string[], width: number, height: number,
                         handlers: SweepHandlers): { stop(): void } {
    const line = specs.length === 1;
    const rows = line ? width : height; // what the blocks split
    const rowCells = line ? 1 : width;
    // Some eight blocks a worker: steady progress, and the workers share the work evenly.
    const blockRows = Math.max(1, Math.ceil(rows / (deepSearchWorkers(rows) * 8)));
    const cells = new Float64Array(width * height * kCellFigures);
    const workers: Worker[] = [];
    let next = 0;
    let rowsDone = 0;
    let over = false;
    const stop = () => {
        over = true;
        for (const worker of workers) worker.terminate();
    };
    const handOut = (worker: Worker) => {
        if (next >= rows) return;
        const first = next;
        next = Math.min(rows, next + blockRows);
        const sweep: SweepJob = { battle, specs, first, rows: next - first };
        worker.postMessage({ sweep });
    };
    for (let made = 0; made < deepSearchWorkers(Math.ceil(rows / blockRows)); ++made) {
        let worker: Worker;
        try {
            worker = new Worker('optimiser-worker.js');
        } catch {
            if (workers.length === 0) throw new Error('no worker');
            break;
        }
        workers.push(worker);
        worker.onerror = () => {
            if (!over) handlers.failed('Карту не удалось рассчитать: не загрузился обработчик.');
            stop();
        };
        worker.onmessage = ({ data }: MessageEvent<OptimiserMessage>) => {
            if (over || !('sweepBlock' in data)) return;
            const { first, cells: block, error } = data.sweepBlock;
            if (error !== undefined || block === undefined) {
                stop();
                handlers.failed(error ?? '');
                return;
            }
            cells.set(block, first * rowCells * kCellFigures);
            rowsDone += block.length / kCellFigures / rowCells;
            handlers.progress(rowsDone * rowCells, rows * rowCells);
            if (rowsDone === rows) {
                stop();
                handlers.done(cells);
            } else {
                handOut(worker);
            }
        };
    }
    for (const worker of workers) handOut(worker);
    return { stop };
}
