#!/usr/bin/env python3
"""The layer check fails where it must: each case plants one include that
reaches up (in every form the check reads) into a copy of the tree and
expects the check to name that file; the untouched copy passes."""
import os
import shutil
import subprocess
import sys
import tempfile

CHECK, ROOT = sys.argv[1], sys.argv[2]

# (file, planted line): each one reaches up a layer or sideways.
CASES = [
    ('src/common/shell.cpp', '#include "cli/commands.h"'),
    ('src/project/mascotfile.h', '#include <editor/frmedit.h>'),
    ('src/editor/frmedit.cpp', '#  include "wizard/settingchain.h"'),
    ('src/editor/frmedit.cpp', '#include "../wizard/settingchain.h"'),
    ('src/transfer/inet.cpp', '#include "map/scenariomap.h"'),
    ('src/wizard/frmohanasi.cpp', '#include "../app/Kurumi/main.cpp"'),
    ('tests/project/tst_model.cpp', '#include "generator/pagebuilder.h"'),
    ('bench/bench_map.cpp', '#include "../src/app/Kurumi/main.cpp"'),
    ('src/newlayer/thing.h', '#include "common/shell.h"'),
]


def copy_tree(target):
    keep = ('.h', '.hpp', '.cpp', '.cc', '.in', 'layers.txt')
    for top in ('src', 'tests', 'bench'):
        for folder, dirs, files in os.walk(os.path.join(ROOT, top)):
            dirs[:] = [d for d in dirs if d not in ('node_modules', '.git')]
            for name in files:
                if name.endswith(keep):
                    rel = os.path.relpath(os.path.join(folder, name), ROOT)
                    os.makedirs(os.path.join(target, os.path.dirname(rel)), exist_ok=True)
                    shutil.copy2(os.path.join(ROOT, rel), os.path.join(target, rel))


def run_check(tree):
    return subprocess.run([sys.executable, CHECK, tree], capture_output=True, text=True)


failures = []
with tempfile.TemporaryDirectory() as tmp:
    clean = os.path.join(tmp, 'clean')
    copy_tree(clean)
    result = run_check(clean)
    if result.returncode != 0:
        failures.append('the untouched tree fails:\n' + result.stderr)
    for rel, line in CASES:
        tree = os.path.join(tmp, 'planted')
        shutil.copytree(clean, tree)
        path = os.path.join(tree, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = open(path, encoding='utf-8').read() if os.path.exists(path) else ''
        with open(path, 'w', encoding='utf-8') as f:
            f.write(line + '\n' + text)
        result = run_check(tree)
        if result.returncode == 0 or rel not in result.stderr:
            failures.append(f'{rel}: "{line}" passed the check (exit {result.returncode})')
        shutil.rmtree(tree)

for f in failures:
    print('FAIL: ' + f)
sys.exit(1 if failures else 0)
