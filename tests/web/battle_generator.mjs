// Random battle files covering the whole format: every faction (monster armies of the levels
// that hold all eight slots), attack levels with exact values, retreat, upkeep, magic lists,
// siege means, buildings within the limits, specialisation, pearl defence and settings.
// The same seed gives the same battles.

export function seededRandom(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

export function battleGenerator(seed) {
    const random = seededRandom(seed);
    const whole = (low, high) => low + Math.floor(random() * (high - low + 1));
    const chance = p => random() < p;
    const list = (length, make) => Array.from({ length }, make);

    const count = () => (chance(0.3) ? 0 : chance(0.2) ? whole(1, 30) : whole(50, 4000));
    const magicEntry = () => ({
        terrain: whole(0, 9), target: whole(1, 3), unitClass: whole(0, 8), stat: whole(1, 10),
        negative: whole(0, 1), amount: whole(0, 60), absolute: chance(0.2) ? 1 : 0,
    });

    function side(isDefender) {
        const faction = whole(0, 4);
        const army = { faction, counts: list(8, count), attackLevel: whole(1, 4) };
        if (faction === 4) {
            army.monsterLevel = whole(6, 7);
        } else {
            army.levels = list(8, () => whole(1, 3));
            army.renegade = chance(0.2);
            army.retreat = chance(0.5) ? 100 : whole(50, 100);
        }
        if (army.attackLevel === 4) {
            army.exactAttack = list(10, () => (chance(0.5) ? whole(0, 200) : whole(0, 8000) / 8));
        }
        army.upkeepLevel = whole(0, 7);
        army.magic = list(whole(0, 5), magicEntry);
        army.siege = {
            weapon: isDefender ? 1 : whole(0, 1), weaponLevel: whole(0, 5),
            fortificationLoss: chance(0.7) ? 0 : whole(0, 60), magicTowerChange: chance(0.7) ? 0 : whole(0, 100),
            towerChange: chance(0.7) ? 0 : whole(0, 100), trojanHorse: chance(0.7) ? 0 : whole(0, 5),
            perRound: chance(0.8) ? 0 : whole(0, 500),
        };
        return army;
    }

    function buildings() {
        const tower = list(7, () => 0);
        const magicTower = list(7, () => 0);
        for (let towers = whole(0, 2); towers > 0; --towers) {
            (chance(0.5) ? tower : magicTower)[whole(0, 6)] += 1;
        }
        const fortification = list(7, () => (chance(0.7) ? 0 : whole(1, 3)));
        return { fortification, tower, magicTower };
    }

    return function nextBattle() {
        const battle = {
            terrain: whole(0, 8), attacker: side(false), defender: side(true),
            buildings: buildings(), specialisation: whole(0, 3), pearlDefence: chance(0.2),
        };
        if (chance(0.2)) {
            battle.settings = { rules: list(10, () => whole(1, 2)) };
        }
        return battle;
    };
}

// The first `count` battles of `seed` the reader takes (`core.validate`), at most twice as many
// tried: [name, battle file text written with `indent`], each named by its place in the seed's
// row.
export function readableBattles(core, seed, count, indent) {
    const next = battleGenerator(seed);
    const list = [];
    for (let i = 0; list.length < count && i < count * 2; ++i) {
        const text = JSON.stringify(next(), null, indent);
        if (core.validate(text).error === undefined) list.push([`generated battle ${i}`, text]);
    }
    return list;
}
