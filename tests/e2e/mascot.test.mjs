// The generated mascot pages, walked the same way in the browser engine that
// KURUMI_E2E_ENGINE names (chromium, firefox or webkit; see harness/). The
// built-in sample, variants of it, and a mascot with one entry for each
// action are generated with kurumi-cli and served from 127.0.0.1. Each page
// runs on a clock that moves only when the test steps it, so every chain of
// timeouts is stepped through without waiting; its dialogs are answered and
// its uncaught errors recorded by the test server. Nothing may leave
// 127.0.0.1: the server is every engine's proxy and answers every other
// address with a stub page.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launch } from './harness/engines.mjs';
import { startServer } from './harness/server.mjs';

// Monday 15 January 2024, 09:30 in Tokyo: the time greeting is "もうすぐお昼ですね・・・".
const START = new Date('2024-01-15T09:30:00+09:00');
const TIME_GREETING = 'もうすぐお昼ですね・・・';
const GREETING0 = '・・・ようこそMimiruちゃんの休日へ！！・・・LumipalのMimiruです☆・・・';

const SEARCH_ENGINES = {
    SearchYAHOO: 'http://search.yahoo.co.jp/bin/search?p=',
    Searchinfoseek: 'http://www.infoseek.co.jp/Titles?col=JW&qt=',
    SearchExcite: 'http://www.excite.co.jp/search.gw?search=',
};

function required(name) {
    const value = process.env[name];
    if (!value)
        throw new Error(`e2e: ${name} is not set; run the browser tests through ctest`);
    return value;
}

const ENGINE = required('KURUMI_E2E_ENGINE');

let work;
let server;
let browser;
let cliOutput;

// The sample mascot file without the lines whose key starts with `key`
// (the keys are ASCII, so the CP932 bytes can be filtered as they are).
function withoutLines(from, to, key) {
    const lines = fs.readFileSync(from).toString('latin1').split('\r\n');
    fs.writeFileSync(to, Buffer.from(lines.filter((l) => !l.startsWith(key)).join('\r\n'), 'latin1'));
}

before(async () => {
    const cli = required('KURUMI_CLI');
    const everyAction = required('KURUMI_EVERY_ACTION');
    const appFolder = required('KURUMI_APP_DIR');
    if (!fs.existsSync(path.join(appFolder, 'mascot_fudan.jpg')))
        throw new Error(`e2e: the sample pictures are missing from ${appFolder}; build everything first`);

    work = fs.mkdtempSync(path.join(os.tmpdir(), 'kurumi-e2e-'));
    const site = path.join(work, 'site');
    const generate = (mct, folder, ...more) =>
        execFileSync(cli, ['generate', mct, '-o', path.join(site, folder), ...more], { cwd: work, encoding: 'utf8' });
    // The current folder holds no AddProgram.txt, so no user functions join the page.
    execFileSync(cli, ['sample', '-o', 's.mct'], { cwd: work });
    cliOutput = generate('s.mct', '.');
    // The same mascot without expression pictures, and without greetings.
    withoutLines(path.join(work, 's.mct'), path.join(work, 'nopictures.mct'), 'mascotImage[');
    generate('nopictures.mct', 'nopictures');
    withoutLines(path.join(work, 's.mct'), path.join(work, 'nogreetings.mct'), 'mascotAisatu[');
    generate('nogreetings.mct', 'nogreetings');
    // The editor's blank start ("白紙から作成") as it is.
    execFileSync(cli, ['sample', '--blank', '-o', 'b.mct'], { cwd: work });
    generate('b.mct', 'blank');
    // "ここからテスト" on scenario 5.
    generate('s.mct', 'from5', '--start-scenario', '5');
    // Every action: scenarios 0 and 1, each a test page without the greetings.
    execFileSync(everyAction, ['actions.mct'], { cwd: work });
    for (const n of [0, 1])
        generate('actions.mct', `actions${n}`, '--start-scenario', String(n));

    // A page with an error of each kind the walk must see.
    fs.writeFileSync(path.join(site, 'broken.htm'), '<html><head><script>setTimeout("missingInTimer()", 10);</script>'
        + '<script>var x = ;</script></head><body><input type="button" value="boom" onclick="missingInClick()"></body></html>');

    server = await startServer(site);
    browser = await launch(ENGINE, `127.0.0.1:${server.port}`);
});

after(async () => {
    await browser?.close();
    await server?.close();
    if (work)
        fs.rmSync(work, { recursive: true, force: true });
});

// Real time, for what happens outside the page's clock.
async function eventually(condition, what) {
    for (let i = 0; i < 200; ++i) {
        if (condition())
            return;
        await new Promise((r) => setTimeout(r, 50));
    }
    assert.fail(`${ENGINE}: never happened: ${what}`);
}

// One page per test, on a fresh record of the server.
async function openMascot({ prompts = [], page: file = 'mascot.htm' } = {}) {
    server.reset({ start: START.getTime(), prompts });
    const page = await browser.open(`${server.origin}/${file}`);
    const documents = () => server.outside.filter((o) => o.document).map((o) => o.url);
    const left = (url) => documents().includes(url);

    const m = {
        page,
        url: `${server.origin}/${file}`,
        get dialogs() { return server.dialogs; },
        // Pages the browser was sent to outside (pictures such as the access
        // counter are stubbed too, but not listed).
        get outside() { return documents(); },
        value: () => page.evaluate(() => document.f1.S2.value),
        js: (fn, arg) => page.evaluate(fn, arg),
        menu: () => page.evaluate(() => Array.from(document.f1.s1.options, (o) => o.text)),
        picture: () => page.evaluate(() => document.images[0].src),
        run: (ms) => page.evaluate((t) => window.__e2e.runFor(t), ms),
        // Steps the clock until the condition holds in the page (the loop
        // runs in the page: one round trip however many steps).
        async until(condition, what, step = 100, limit = 600, arg = undefined) {
            const reached = await page.evaluate(([source, a, s, n]) => {
                const holds = (0, eval)(`(${source})`);
                for (let i = 0; i < n; ++i) {
                    if (holds(a))
                        return true;
                    window.__e2e.runFor(s);
                }
                return false;
            }, [String(condition), arg, step, limit]);
            assert.ok(reached, `${ENGINE}: the page never reached: ${what}`);
        },
        // Steps the clock until the page is sent to `url` outside (the stub
        // answers it), which ends the page's script.
        async leave(url, what = `the way to ${url}`) {
            const gone = typeof url === 'function' ? url : () => left(url);
            for (let i = 0; i < 600 && !gone(); ++i) {
                try {
                    await m.run(50);
                } catch (e) {
                    if (!gone())
                        await eventually(gone, `${what} after ${e.message}`);
                }
            }
            await eventually(gone, what);
        },
        // Steps the clock through the reply and its action, which may hand
        // the page to another program (a mail address): waiting again or
        // gone, either will do.
        async settle() {
            for (let i = 0; i < 100; ++i) {
                try {
                    if (await page.evaluate(() => document.f1.S2.value === fudannoText || document.f1.S2.value === fudannoTextOff))
                        return;
                    await m.run(100);
                } catch {
                    return;
                }
            }
            assert.fail(`${ENGINE}: the page never settled`);
        },
        async toIdle() {
            await m.until(() => document.f1.S2.value === fudannoText || document.f1.S2.value === fudannoTextOff, 'idle');
        },
        // The visitor picks menu entry k (the menu's own click handler runs).
        async choose(k) {
            await page.evaluate((index) => {
                const s = document.f1.s1;
                s.selectedIndex = index;
                s.dispatchEvent(new MouseEvent('click', { bubbles: true }));
            }, k);
        },
        click: (css) => page.click(css),
        button: (name) => page.click(`input[type=button][value="${name}"]`),
        async entryWith(condition, arg) {
            const k = await page.evaluate(condition, arg);
            assert.ok(k >= 0, 'the sample has no such entry in this menu');
            return k;
        },
        // From load through the greetings to the first idle menu, fast.
        async greeted() {
            await m.until(() => typeof n1 !== 'undefined' && n1 === 0 && k2 > 0, 'the first greeting');
            await m.button('早口');
            await m.until(() => n1 > AisatuMaxNo, 'the end of the greetings', 50);
            await m.toIdle();
        },
        async close() {
            await page.close();
            assert.deepEqual(server.errors, [], `${ENGINE}: uncaught script errors`);
        },
    };
    return m;
}

describe(`generated mascot pages in ${ENGINE}`, () => {
    test('uncaught errors are seen: a script that does not parse, one in a timer, one in a click handler', async () => {
        server.reset({ start: START.getTime() });
        const page = await browser.open(`${server.origin}/broken.htm`);
        await page.evaluate(() => window.__e2e.runFor(100));
        await page.click('input');
        await eventually(() => server.errors.length === 3, 'three errors');
        await page.close();
        const [parse, timer, click] = server.errors;
        assert.match(parse, /^SyntaxError/);
        assert.match(timer, /^ReferenceError.*missingInTimer/);
        assert.match(click, /^ReferenceError.*missingInClick/);
    });

    test('kurumi-cli generate found every required file', () => {
        assert.match(cliOutput, /mascot\.htm/);
        assert.match(cliOutput, /mascot_fudan\.jpg/);
        assert.doesNotMatch(cliOutput, /missing/);
    });

    test('greets: download count, time greeting and greeting 0 letter by letter, then scenario 0 and the blinking marker', async () => {
        const m = await openMascot();
        // The startup window: plain boxes and the last one asking whether to go on.
        assert.ok(m.dialogs.length >= 1);
        assert.equal(m.dialogs.at(-1).type, 'confirm');

        // The download count starts on load and counts down to picture 0.
        const total = await m.js(() => FileSizeTotal);
        assert.match(await m.value(), new RegExp(`^DownLoad\\.\\.\\.\\d+/${total}KB$`));
        // Picture 3 is counted on load, then one picture every 200 ms.
        assert.equal(await m.js(() => GazouFileNo), 2);
        await m.run(200);
        assert.equal(await m.js(() => GazouFileNo), 1);
        assert.equal(await m.value(), await m.js(() => `DownLoad...${FileSize}/${FileSizeTotal}KB`));

        // Greeting 0 grows one letter per step, led by the greeting for the hour.
        const greeting = TIME_GREETING + GREETING0;
        assert.equal(await m.js(() => KyounoWadai[0]), greeting);
        await m.until(() => n1 === 0 && k2 === 2, 'the first letter of greeting 0', 10);
        const seen = [];
        for (let i = 0; i < 12; ++i) {
            seen.push(await m.value());
            await m.run(100);
        }
        assert.deepEqual(seen, seen.map((_, i) => greeting.slice(0, i + 1)));
        assert.equal(await m.picture(), await m.js(() => AnimeImage[KyounoHyouzyou[0]].src));

        // Greetings end in the menu of scenario 0.
        await m.button('早口');
        await m.until(() => n1 > AisatuMaxNo, 'the end of the greetings', 50);
        await m.toIdle();
        const menu = await m.menu();
        assert.equal(menu[0], 'Lumipal新機能ガイド');
        assert.equal(menu[2], '近所の喫茶店の大盛り抹茶アイス');

        // Idle: the marker blinks every 400 ms.
        const idleText = await m.js(() => fudannoText);
        const idleOff = await m.js(() => fudannoTextOff);
        assert.equal(idleText, 'はい！ご用件は何ですか？・・・click!');
        const blinks = [];
        for (let i = 0; i < 4; ++i) {
            blinks.push(await m.value());
            await m.run(400);
        }
        assert.ok(blinks.includes(idleText) && blinks.includes(idleOff), blinks.join(' | '));
        for (let i = 1; i < blinks.length; ++i)
            assert.notEqual(blinks[i], blinks[i - 1]);
        assert.deepEqual(m.outside, []);
        await m.close();
    });

    test('without expression pictures the count has nothing to add and the greetings come over the startup picture', async () => {
        const m = await openMascot({ page: 'nopictures/mascot.htm' });
        assert.equal(await m.js(() => GazouFileNo), -1);
        assert.match(await m.value(), /^DownLoad\.\.\.0\/\d+KB$/);
        const startup = await m.picture();
        assert.match(startup, /mascot_fudan\.jpg$/);
        await m.greeted();
        assert.equal(await m.picture(), startup);
        assert.equal((await m.menu())[0], 'Lumipal新機能ガイド');
        await m.close();
    });

    test('without greetings the mascot goes straight to scenario 0 and waits', async () => {
        const m = await openMascot({ page: 'nogreetings/mascot.htm' });
        assert.equal(await m.js(() => AisatuMaxNo), -1);
        await m.toIdle();
        assert.equal((await m.menu())[0], 'Lumipal新機能ガイド');
        await m.close();
    });

    test('the blank start greets over its placeholder picture and answers its one question', async () => {
        const m = await openMascot({ page: 'blank/mascot.htm' });
        assert.equal(await m.js(() => KyounoWadai[0]), `${TIME_GREETING}こんにちは。`);
        await m.greeted();
        assert.match(await m.picture(), /\/blank\/kurumi_placeholder\.png$/);
        assert.deepEqual((await m.menu()).slice(0, 2), ['（ここに問いを書きます）', '']);
        await m.choose(0);
        await m.until(() => document.f1.S2.value === '（ここに返事を書きます）', 'the reply', 20);
        assert.deepEqual(m.outside, []);
        await m.close();
    });

    test('a test page from scenario 5 skips the greetings, opens with its own questions and answers a choice', async () => {
        const m = await openMascot({ page: 'from5/mascot.htm' });
        await m.toIdle();
        assert.equal(await m.js(() => n1), 0, 'no greeting was said');
        assert.equal(await m.js(() => NowStoryNo), 5);
        const menu = await m.menu();
        assert.deepEqual(menu.slice(0, 5), ['お値段', 'どのくらい大盛り？', 'おすすめのトッピング', 'ほかの食べ物の話', '']);
        await m.choose(0);
        await m.until(() => document.f1.S2.value === 'ええと、確か４５０円です・・・', 'the price reply', 20);
        // Its "ほかの食べ物の話" leads on to scenario 2 as in the published page.
        await m.toIdle();
        await m.choose(3);
        await m.until(() => NowStoryNo === 2, 'scenario 2');
        await m.toIdle();
        assert.equal((await m.menu())[0], '激安おにぎり');
        await m.close();
    });

    test('a choice while idle answers, changes the picture and moves on; a choice while talking changes nothing', async () => {
        const m = await openMascot();
        await m.greeted();
        const k = (await m.menu()).indexOf('近所の喫茶店の大盛り抹茶アイス');
        const reply = await m.js((i) => HenzinoNaiyou[i], k);
        const face = await m.js((i) => AnimeImage[HyouzyouNo[i]].src, k);
        assert.equal(await m.js((i) => NextSinarioNo[i], k), 5);

        await m.choose(k);
        assert.equal(await m.picture(), face);
        await m.run(50);
        const saying = await m.value();
        assert.ok(reply.startsWith(saying) && saying.length > 0, saying);

        // A second choice while the reply is being said is ignored.
        await m.choose(0);
        await m.run(50);
        assert.equal(await m.js(() => NowSelectIndex), k);
        assert.equal(await m.js(() => SinarioNo), 5);
        assert.equal(await m.picture(), face);
        const later = await m.value();
        assert.ok(reply.startsWith(later) && later.length >= saying.length, later);

        // After the reply and the pause: scenario 5's menu, back to idle.
        await m.until(() => NowStoryNo === 5, 'scenario 5');
        await m.toIdle();
        assert.equal((await m.menu())[0], 'お値段');
        await m.choose(0);
        await m.until(() => document.f1.S2.value === 'ええと、確か４５０円です・・・', 'the price reply', 20);
        await m.close();
    });

    test('the buttons that stay on the page run without a script error, 登録 included', async () => {
        const m = await openMascot();
        await m.greeted();
        for (const name of ['登録', '遅口', '普通', 'ver', 'information']) {
            await m.button(name);
            await m.run(50);
        }
        assert.equal(await m.js(() => syaberuspeed), 100);
        await m.close();
    });

    test('three touches while idle warn and leave for the author\'s page', async () => {
        const m = await openMascot();
        await m.greeted();
        const home = await m.js(() => SakusyaURL);
        for (let touch = 1; touch <= 2; ++touch) {
            await m.click('img');
            await m.run(50);
            assert.ok((await m.value()).startsWith('あ'), await m.value());
            assert.equal(await m.js(() => sawattakaisuu), touch);
            await m.toIdle();
        }
        await m.click('img');
        await eventually(() => m.outside.includes(home), `the way to ${home}`);
        assert.deepEqual(m.dialogs.at(-1), {
            type: 'alert',
            message: 'あ、危ない！これ以上は危険です・・・\n彼女の必殺技がくるかもしれませんよ！・・・',
        });
        assert.ok(m.outside.includes(home), m.outside.join(' '));
        await m.close();
    });

    test('actions: chgTalkSpeed changes the speed, DisplayAlert shows its text, once each', async () => {
        const m = await openMascot();
        await m.greeted();
        await m.choose(0); // Lumipal新機能ガイド: on to scenario 7
        await m.until(() => NowStoryNo === 7, 'scenario 7');
        await m.toIdle();

        const speed = await m.entryWith(() => strMode.indexOf('chgTalkSpeed'));
        const wanted = await m.js((i) => strAction[i], speed);
        assert.notEqual(String(await m.js(() => syaberuspeed)), String(wanted));
        await m.choose(speed);
        await m.until((w) => String(syaberuspeed) === String(w), 'the new speed', 50, 600, wanted);
        await m.toIdle();

        const alerting = await m.entryWith(() => strMode.indexOf('DisplayAlert'));
        const text = await m.js((i) => strAction[i], alerting);
        const shown = m.dialogs.length;
        await m.choose(alerting);
        await m.run(50);
        await m.toIdle();
        assert.deepEqual(m.dialogs.slice(shown), [{ type: 'alert', message: text }]);
        await m.close();
    });

    test('actions: WindowOpen opens its address in a new window, url goes to its address', async () => {
        const m = await openMascot();
        await m.greeted();
        const opening = await m.entryWith(() => strMode.indexOf('WindowOpen'));
        const address = new URL(await m.js((i) => strAction[i], opening), m.url).href;
        await m.choose(opening);
        await m.run(50);
        await m.toIdle();
        // The new window asks for its address while this page goes on.
        await eventually(() => m.outside.includes(address), `a window on ${address}`);
        await m.toIdle();

        const linking = await m.entryWith(() => strMode.indexOf('url'));
        const target = new URL(await m.js((i) => strAction[i], linking), m.url).href;
        await m.choose(linking);
        await m.leave(target);
        await m.close();
    });

    test('actions: a search without a word asks for one; cancel does nothing, a word goes to the engine', async () => {
        const m = await openMascot({ prompts: [undefined, 'ねこ'] });
        await m.greeted();
        const searching = await m.entryWith(() => strMode.findIndex((mode, i) => /^Search/.test(mode) && (strAction[i] === '' || strAction[i] == 0)));
        const mode = await m.js((i) => strMode[i], searching);
        assert.ok(mode in SEARCH_ENGINES, mode);

        // Cancelled: the page stays, the next choice is still possible.
        await m.choose(searching);
        await m.run(50);
        await m.toIdle();
        const asked = m.dialogs.filter((d) => d.type === 'prompt');
        assert.equal(asked.length, 1);
        assert.match(asked[0].message, /^Lumipal・インターネット検索  .+バージョン\n・・・お好きな言葉を入力した後、ＯＫボタンを押して下さい$/);
        assert.deepEqual(m.outside, []);

        // Answered: the browser goes to the engine with the word.
        // The word is appended unencoded; the browser sends it in the page's
        // code page: "ねこ" in Shift_JIS.
        await m.choose(searching);
        await m.leave(SEARCH_ENGINES[mode] + '%82%CB%82%B1');
        assert.equal(m.dialogs.filter((d) => d.type === 'prompt').length, 2);
        await m.close();
    });

    // What each kind of action must be seen to do; the others must only run
    // without a script error and leave the mascot waiting again.
    const effects = {
        async url(m, op) {
            await m.leave(new URL(op, m.url).href);
        },
        async download(m, op) {
            await m.leave(new URL(op, m.url).href);
        },
        async WindowOpen(m, op) {
            await m.toIdle();
            const address = new URL(op, m.url).href;
            await eventually(() => m.outside.includes(address), `a window on ${address}`);
        },
        async DisplayAlert(m, op) {
            await m.toIdle();
            assert.deepEqual(m.dialogs.at(-1), { type: 'alert', message: op });
        },
        async chgTalkSpeed(m, op) {
            await m.until((w) => String(syaberuspeed) === String(w), 'the new speed', 50, 600, op);
        },
        // The word, the example's or the one asked for, goes to the engine in
        // the page's code page, Shift_JIS.
        async search(m, op, mode) {
            const word = op === '' || op == 0 ? 'ねこ' : op;
            const sent = () => m.outside.find((url) => url.startsWith(SEARCH_ENGINES[mode]));
            await m.leave(sent, `the ${mode} search`);
            const query = sent().slice(SEARCH_ENGINES[mode].length);
            const bytes = Buffer.from(query.replace(/%([0-9A-F]{2})/gi, (_, h) => String.fromCharCode(parseInt(h, 16))), 'latin1');
            assert.equal(new TextDecoder('shift_jis').decode(bytes).replace(/\+/g, '　'), word);
        },
    };
    for (const mode of Object.keys(SEARCH_ENGINES))
        effects[mode] = effects.search;

    test('every action, as its worked example, does its part without a script error', async () => {
        const done = [];
        for (const n of [0, 1]) {
            const entries = await (async () => {
                const m = await openMascot({ page: `actions${n}/mascot.htm` });
                await m.toIdle();
                const count = await m.js(() => HenzinoNaiyou.filter((h) => h !== '').length);
                await m.close();
                return count;
            })();
            for (let k = 0; k < entries; ++k) {
                const m = await openMascot({ page: `actions${n}/mascot.htm`, prompts: ['ねこ'] });
                await m.toIdle();
                const [mode, op] = await m.js((i) => [strMode[i], strAction[i]], k);
                await m.choose(k);
                const effect = effects[mode];
                if (effect)
                    await effect(m, op, mode);
                else if (mode === 'mail' || mode === 'mailTitle')
                    await m.settle();
                else
                    await m.toIdle();
                await m.close();
                done.push(mode);
            }
        }
        assert.equal(done.length, 31, done.join(' '));
    });
});
