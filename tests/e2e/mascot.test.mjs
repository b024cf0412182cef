// The generated mascot page, run in headless Chromium: the built-in sample is
// written and generated with kurumi-cli, served from 127.0.0.1 and driven
// with a fake clock, so every chain of timeouts is stepped through without
// waiting. An uncaught error in a timeout fails the clock step that ran it;
// one in an event handler is caught as a page error. Nothing may leave
// 127.0.0.1: every other request is answered by a stub page and recorded,
// and the browser resolves no other host at all.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const CHROMIUM = '/usr/bin/chromium';
// Monday 15 January 2024, 09:30 in Tokyo: the time greeting is "もうすぐお昼ですね・・・".
const START = new Date('2024-01-15T09:30:00+09:00');
const TIME_GREETING = 'もうすぐお昼ですね・・・';
const GREETING0 = '・・・ようこそMimiruちゃんの休日へ！！・・・LumipalのMimiruです☆・・・';

function required(name) {
    const value = process.env[name];
    if (!value)
        throw new Error(`e2e: ${name} is not set; run the browser tests through ctest`);
    return value;
}

async function loadPlaywright() {
    try {
        return await import('playwright-core');
    } catch (e) {
        throw new Error(`e2e: playwright-core is missing; run scripts/setup (npm ci in tests/e2e): ${e.message}`);
    }
}

function freePort() {
    return new Promise((resolve, reject) => {
        const server = net.createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

async function waitForServer(url) {
    for (let i = 0; i < 100; ++i) {
        try {
            const response = await fetch(url);
            if (response.ok)
                return;
        } catch {
            // not listening yet
        }
        await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error(`e2e: the HTTP server at ${url} did not answer`);
}

let work;
let server;
let browser;
let siteUrl;
let cliOutput;

// The sample mascot file without the lines whose key starts with `key`
// (the keys are ASCII, so the CP932 bytes can be filtered as they are).
function withoutLines(from, to, key) {
    const lines = fs.readFileSync(from).toString('latin1').split('\r\n');
    fs.writeFileSync(to, Buffer.from(lines.filter((l) => !l.startsWith(key)).join('\r\n'), 'latin1'));
}

before(async () => {
    const cli = required('KURUMI_CLI');
    const appFolder = required('KURUMI_APP_DIR');
    if (!fs.existsSync(CHROMIUM))
        throw new Error(`e2e: ${CHROMIUM} is missing; run scripts/setup (Debian package chromium)`);
    if (!fs.existsSync(path.join(appFolder, 'mascot_fudan.jpg')))
        throw new Error(`e2e: the sample pictures are missing from ${appFolder}; build everything first`);
    const { chromium } = await loadPlaywright();

    work = fs.mkdtempSync(path.join(os.tmpdir(), 'kurumi-e2e-'));
    const site = path.join(work, 'site');
    const generate = (mct, folder) =>
        execFileSync(cli, ['generate', mct, '-o', path.join(site, folder)], { cwd: work, encoding: 'utf8' });
    // The current folder holds no AddProgram.txt, so no user functions join the page.
    execFileSync(cli, ['sample', '-o', 's.mct'], { cwd: work });
    cliOutput = generate('s.mct', '.');
    // The same mascot without expression pictures, and without greetings.
    withoutLines(path.join(work, 's.mct'), path.join(work, 'nopictures.mct'), 'mascotImage[');
    generate('nopictures.mct', 'nopictures');
    withoutLines(path.join(work, 's.mct'), path.join(work, 'nogreetings.mct'), 'mascotAisatu[');
    generate('nogreetings.mct', 'nogreetings');
    // "ここからテスト" on scenario 5.
    execFileSync(cli, ['generate', 's.mct', '-o', path.join(site, 'from5'), '--start-scenario', '5'],
        { cwd: work, encoding: 'utf8' });

    const port = await freePort();
    server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', String(port), '--directory', site],
        { stdio: 'ignore' });
    siteUrl = `http://127.0.0.1:${port}/`;
    await waitForServer(siteUrl + 'mascot.htm');

    browser = await chromium.launch({
        executablePath: CHROMIUM,
        headless: true,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            '--disable-quic', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'],
    });
});

after(async () => {
    await browser?.close();
    if (server)
        server.kill();
    if (work)
        fs.rmSync(work, { recursive: true, force: true });
});

// One fresh browser context per test: its own clock, its own stubbed outside.
async function openMascot({ prompts = [], page: file = 'mascot.htm' } = {}) {
    const context = await browser.newContext({ timezoneId: 'Asia/Tokyo', locale: 'ja-JP' });
    // Pages the browser was sent to outside (pictures such as the access
    // counter are stubbed too, but not listed).
    const outside = [];
    await context.route('**/*', (route) => {
        const request = route.request();
        if (new URL(request.url()).hostname === '127.0.0.1')
            return route.continue();
        if (request.resourceType() === 'document')
            outside.push(request.url());
        return route.fulfill({ status: 200, contentType: 'text/html', body: '<html><body>stub</body></html>' });
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e));
    const dialogs = [];
    page.on('dialog', async (dialog) => {
        dialogs.push({ type: dialog.type(), message: dialog.message() });
        if (dialog.type() === 'prompt') {
            const answer = prompts.shift();
            await (answer === undefined ? dialog.dismiss() : dialog.accept(answer));
        } else {
            await dialog.accept();
        }
    });
    // The installed clock runs in real time until it is paused: start it a
    // minute early so that a slow machine never reaches the pause first.
    await page.clock.install({ time: START.getTime() - 60_000 });
    await page.clock.pauseAt(START);
    await page.goto(siteUrl + file);

    const m = {
        context, page, errors, dialogs, outside,
        value: () => page.evaluate(() => document.f1.S2.value),
        js: (fn, arg) => page.evaluate(fn, arg),
        menu: () => page.evaluate(() => Array.from(document.f1.s1.options, (o) => o.text)),
        picture: () => page.evaluate(() => document.images[0].src),
        async run(ms) {
            await page.clock.runFor(ms);
        },
        // Steps the clock until the condition holds in the page.
        async until(condition, what, step = 100, limit = 600, arg = undefined) {
            for (let i = 0; i < limit; ++i) {
                if (await page.evaluate(condition, arg))
                    return;
                await page.clock.runFor(step);
            }
            assert.fail(`the page never reached: ${what}`);
        },
        // Steps the clock until the page is sent to an address outside (the
        // stub answers it), which ends the page's script.
        async leave(isTarget) {
            const gone = page.waitForURL((url) => isTarget(url.href));
            const left = () => outside.some(isTarget);
            for (let i = 0; i < 600 && !left(); ++i) {
                try {
                    await page.clock.runFor(50);
                } catch (e) {
                    if (!left())
                        throw e;
                }
            }
            await gone;
        },
        async toIdle() {
            await m.until(() => document.f1.S2.value === fudannoText || document.f1.S2.value === fudannoTextOff, 'idle');
        },
        // The visitor picks menu entry k (the menu's own click handler runs).
        async choose(k) {
            await page.locator('select[name=s1]').evaluate((s, index) => {
                s.selectedIndex = index;
                s.dispatchEvent(new MouseEvent('click', { bubbles: true }));
            }, k);
        },
        async entryWith(condition, arg) {
            const k = await page.evaluate(condition, arg);
            assert.ok(k >= 0, 'the sample has no such entry in this menu');
            return k;
        },
        // From load through the greetings to the first idle menu, fast.
        async greeted() {
            await m.until(() => typeof n1 !== 'undefined' && n1 === 0 && k2 > 0, 'the first greeting');
            await page.getByRole('button', { name: '早口' }).click();
            await m.until(() => n1 > AisatuMaxNo, 'the end of the greetings', 50);
            await m.toIdle();
        },
        async close() {
            await context.close();
            assert.deepEqual(errors.map(String), [], 'uncaught script errors');
        },
    };
    return m;
}

describe('generated sample mascot page', () => {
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
        await m.page.getByRole('button', { name: '早口' }).click();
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
            await m.page.getByRole('button', { name, exact: true }).click();
            await m.run(50);
        }
        assert.equal(await m.js(() => syaberuspeed), 100);
        await m.close();
    });

    test('three touches while idle warn and leave for the author\'s page', async () => {
        const m = await openMascot();
        await m.greeted();
        const home = await m.js(() => SakusyaURL);
        const mascot = m.page.locator('img').first();
        for (let touch = 1; touch <= 2; ++touch) {
            await mascot.click();
            await m.run(50);
            assert.ok((await m.value()).startsWith('あ'), await m.value());
            assert.equal(await m.js(() => sawattakaisuu), touch);
            await m.toIdle();
        }
        const navigated = m.page.waitForURL(home);
        await mascot.click();
        await navigated;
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
        const address = new URL(await m.js((i) => strAction[i], opening), m.page.url()).href;
        const popup = m.context.waitForEvent('page');
        await m.choose(opening);
        await m.run(50);
        await m.toIdle();
        const opened = await popup;
        await opened.waitForURL(address);
        await m.toIdle();

        const linking = await m.entryWith(() => strMode.indexOf('url'));
        const target = new URL(await m.js((i) => strAction[i], linking), m.page.url()).href;
        await m.choose(linking);
        await m.leave((url) => url === target);
        await m.close();
    });

    test('actions: a search without a word asks for one; cancel does nothing, a word goes to the engine', async () => {
        const m = await openMascot({ prompts: [undefined, 'ねこ'] });
        await m.greeted();
        const searching = await m.entryWith(() => strMode.findIndex((mode, i) => /^Search/.test(mode) && (strAction[i] === '' || strAction[i] == 0)));
        const mode = await m.js((i) => strMode[i], searching);
        const engines = {
            SearchYAHOO: 'http://search.yahoo.co.jp/bin/search?p=',
            Searchinfoseek: 'http://www.infoseek.co.jp/Titles?col=JW&qt=',
            SearchExcite: 'http://www.excite.co.jp/search.gw?search=',
        };
        assert.ok(mode in engines, mode);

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
        await m.leave((url) => url === engines[mode] + '%82%CB%82%B1');
        assert.equal(m.dialogs.filter((d) => d.type === 'prompt').length, 2);
        await m.close();
    });
});
