// The three browser engines behind one small interface, each from its Debian
// package and never downloaded: open a page, run a function in it, click an
// element, close. Every engine sends all addresses but 127.0.0.1 to the test
// server as its proxy, runs in Tokyo time, and lets a page open a window
// from a timer (what a reply's action does).

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';

const TZ = 'Asia/Tokyo';
const env = (extra = {}) => ({ ...process.env, TZ, LANG: 'ja_JP.UTF-8', ...extra });

function need(file, name, pkg) {
    if (!fs.existsSync(file))
        throw new Error(`e2e: ${name} is missing (${file}); run scripts/setup (Debian package ${pkg})`);
}

async function load(module) {
    try {
        return await import(module);
    } catch (e) {
        throw new Error(`e2e: ${module} is missing; run scripts/setup (npm ci in tests/e2e): ${e.message}`);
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

// Playwright and Puppeteer alike: each page in a browser context of its own,
// so nothing carries over between tests.
function inContexts(browser, newContext, clicker) {
    return {
        async open(url) {
            const context = await newContext();
            const page = await context.newPage();
            await page.goto(url);
            return {
                evaluate: (fn, arg) => page.evaluate(fn, arg),
                click: clicker(page),
                close: () => context.close(),
            };
        },
        close: () => browser.close(),
    };
}

async function chromium(proxy) {
    const CHROMIUM = '/usr/bin/chromium';
    need(CHROMIUM, 'Chromium', 'chromium');
    const { chromium: launcher } = await load('playwright-core');
    const browser = await launcher.launch({
        executablePath: CHROMIUM,
        headless: true,
        env: env(),
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            '--disable-quic', '--disable-popup-blocking', `--proxy-server=http://${proxy}`,
            '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'],
    });
    return inContexts(browser, () => browser.newContext(), (page) => (css) => page.locator(css).first().click());
}

async function firefox(proxy) {
    const FIREFOX = '/usr/bin/firefox-esr';
    need(FIREFOX, 'Firefox ESR', 'firefox-esr');
    const { default: puppeteer } = await load('puppeteer-core');
    const [host, port] = proxy.split(':');
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: FIREFOX,
        headless: true,
        env: env(),
        extraPrefsFirefox: {
            'network.proxy.type': 1,
            'network.proxy.http': host,
            'network.proxy.http_port': Number(port),
            'network.proxy.ssl': host,
            'network.proxy.ssl_port': Number(port),
            'network.proxy.allow_hijacking_localhost': false,
            'network.proxy.no_proxies_on': '127.0.0.1',
            'dom.disable_open_during_load': false,
        },
    });
    // Puppeteer measures the viewport by the root element, which a
    // quirks-mode page of positioned layers leaves without height: the
    // element's centre is clicked instead.
    return inContexts(browser, () => browser.createBrowserContext(), (page) => async (css) => {
        const { x, y } = await page.$eval(css, (e) => {
            const r = e.getBoundingClientRect();
            return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
        });
        await page.mouse.click(x, y);
    });
}

async function webkit(proxy) {
    const DRIVER = '/usr/bin/WebKitWebDriver';
    const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
    need(DRIVER, 'WebKitWebDriver', 'webkit2gtk-driver');
    need(MINIBROWSER, 'MiniBrowser', 'libwebkit2gtk-4.1-0');
    need('/usr/bin/Xvfb', 'Xvfb', 'xvfb');
    const { Builder, By } = await load('selenium-webdriver');

    // Xvfb picks a free display and writes its number on descriptor 3.
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1280x1024x24'],
        { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    let driver;
    const stop = () => {
        driver?.kill();
        xvfb.kill();
    };
    try {
        const display = await new Promise((resolve, reject) => {
            let text = '';
            xvfb.stdio[3].on('data', (d) => {
                text += d;
                if (text.includes('\n'))
                    resolve(`:${text.trim()}`);
            });
            xvfb.on('exit', (code) => reject(new Error(`e2e: Xvfb ended (${code}) before it had a display`)));
        });
        const port = await freePort();
        driver = spawn(DRIVER, [`--port=${port}`, '--host=127.0.0.1'], { env: env({ DISPLAY: display }), stdio: 'ignore' });
        const server = `http://127.0.0.1:${port}`;
        for (let i = 0; ; ++i) {
            try {
                if ((await fetch(`${server}/status`)).ok)
                    break;
            } catch {
                if (i > 100)
                    throw new Error('e2e: WebKitWebDriver did not answer');
            }
            await new Promise((r) => setTimeout(r, 100));
        }
        const capabilities = {
            browserName: 'MiniBrowser',
            proxy: { proxyType: 'manual', httpProxy: proxy, sslProxy: proxy, noProxy: ['127.0.0.1'] },
            'webkitgtk:browserOptions': {
                binary: MINIBROWSER,
                args: ['--automation', '--javascript-can-open-windows-automatically=true'],
            },
        };
        // One browser session for all pages (a third new session in a row
        // hung here); a page closes the windows it opened.
        const session = await new Builder().usingServer(server).withCapabilities(capabilities).build();
        const main = await session.getWindowHandle();
        return {
            async open(url) {
                await session.get(url);
                return {
                    evaluate: (fn, arg) => session.executeScript(`return (${fn}).apply(null, arguments);`,
                        ...(arg === undefined ? [] : [arg])),
                    click: async (css) => (await session.findElement(By.css(css))).click(),
                    async close() {
                        for (const handle of await session.getAllWindowHandles()) {
                            if (handle !== main) {
                                await session.switchTo().window(handle);
                                await session.close();
                            }
                        }
                        await session.switchTo().window(main);
                        await session.get('about:blank');
                    },
                };
            },
            async close() {
                await session.quit().catch(() => {});
                stop();
            },
        };
    } catch (e) {
        stop();
        throw e;
    }
}

export const engines = { chromium, firefox, webkit };

export async function launch(name, proxy) {
    const engine = engines[name];
    if (!engine)
        throw new Error(`e2e: unknown engine "${name}" (one of ${Object.keys(engines).join(', ')})`);
    return engine(proxy);
}
