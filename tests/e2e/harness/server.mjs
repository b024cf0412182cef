// The one server every engine talks to, on 127.0.0.1 only: it serves the
// generated site with the test's page script put in front of each page's
// own, records the dialogs and errors that script reports, and stands as
// the browsers' proxy for every other address, answering each request with
// a stub page and recording what the pages asked for, so that nothing
// leaves the machine.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const pageScript = fs.readFileSync(new URL('./page.js', import.meta.url), 'utf8');
const types = { '.htm': 'text/html', '.html': 'text/html', '.jpg': 'image/jpeg', '.gif': 'image/gif',
    '.png': 'image/png', '.mid': 'audio/midi', '.wav': 'audio/wav' };
const STUB = '<html><body>stub</body></html>';

export async function startServer(site) {
    const state = { start: 0, prompts: [], outside: [], dialogs: [], errors: [] };
    let origin;

    const readBody = (req) => new Promise((resolve) => {
        const chunks = [];
        req.on('data', (c) => chunks.push(c));
        req.on('end', () => resolve(JSON.parse(Buffer.concat(chunks).toString('utf8') || 'null')));
    });

    async function own(req, res, pathname) {
        if (pathname === '/__e2e/page.js') {
            res.writeHead(200, { 'Content-Type': 'text/javascript', 'Cache-Control': 'no-store' });
            return res.end(pageScript.replace('__START__', String(state.start)));
        }
        if (req.method === 'POST' && pathname.startsWith('/__e2e/')) {
            const body = await readBody(req);
            let answer = null;
            if (pathname === '/__e2e/error')
                state.errors.push(body.message);
            else if (pathname === '/__e2e/dialog') {
                state.dialogs.push(body);
                if (body.type === 'prompt')
                    answer = state.prompts.length ? state.prompts.shift() : null;
            }
            res.writeHead(200, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store' });
            return res.end(JSON.stringify(answer ?? null));
        }
        const file = path.join(site, decodeURIComponent(pathname));
        if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            res.writeHead(404);
            return res.end();
        }
        const ext = path.extname(file).toLowerCase();
        let bytes = fs.readFileSync(file);
        if (ext === '.htm' || ext === '.html') {
            // Ahead of everything the page runs; the bytes are Shift_JIS and
            // the tag ASCII, so it goes in as bytes.
            const text = bytes.toString('latin1');
            const head = text.search(/<head>/i);
            const at = head < 0 ? 0 : head + '<head>'.length;
            bytes = Buffer.concat([bytes.subarray(0, at), Buffer.from('<script src="/__e2e/page.js"></script>'),
                bytes.subarray(at)]);
        }
        res.writeHead(200, { 'Content-Type': types[ext] ?? 'application/octet-stream', 'Cache-Control': 'no-store' });
        res.end(bytes);
    }

    const server = http.createServer((req, res) => {
        // A proxy request names its address in full; a direct one only the path.
        const url = new URL(req.url, origin);
        if (url.origin !== origin) {
            // The browsers' own traffic names no page of the site.
            if ((req.headers.referer ?? '').startsWith(origin + '/'))
                state.outside.push({ url: url.href, document: /text\/html/.test(req.headers.accept ?? '') });
            res.writeHead(200, { 'Content-Type': 'text/html' });
            return res.end(STUB);
        }
        own(req, res, url.pathname).catch((e) => {
            res.writeHead(500);
            res.end(String(e));
        });
    });
    // Secure connections (the page makes none) are refused.
    server.on('connect', (req, socket) => socket.end('HTTP/1.1 403 Forbidden\r\n\r\n'));
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', resolve);
    });
    const { port } = server.address();
    origin = `http://127.0.0.1:${port}`;

    return {
        origin,
        port,
        // Starts the record of one test; the pages it opens start at `start`.
        reset({ start, prompts = [] }) {
            Object.assign(state, { start, prompts: [...prompts], outside: [], dialogs: [], errors: [] });
        },
        get outside() { return state.outside; },
        get dialogs() { return state.dialogs; },
        get errors() { return state.errors; },
        close: () => new Promise((resolve) => {
            server.closeAllConnections();
            server.close(resolve);
        }),
    };
}
