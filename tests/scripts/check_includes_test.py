#!/usr/bin/env python3
"""The include check passes a tree whose includes run down the order and fails one with a
deliberately wrong include. Each case writes a small tree into a temporary folder and runs
scripts/check-includes.py on it as CI does."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check-includes.py')

# A tree that keeps the order: each folder includes only folders below it.
GOOD_TREE = {
    'platform/Clock.h': '#pragma once\n#include <QString>\n',
    'store/Store.h': '#pragma once\n#include "platform/Clock.h"\n',
    'band/Link.cpp': '#include "Link.h"\n#include "store/Store.h"\n',
    'band/Link.h': '#pragma once\n',
    'server/Channel.cpp': '#include "platform/Clock.h"\n#include "AppInfo.h"\n',
    'shell/Bar.h': '#pragma once\n#include "band/Link.h"\n#include "server/Channel.cpp"\n',
    'mainpage/Page.cpp': '#include "shell/Bar.h"\n',
    'sport/Sport.cpp': '#include "mainpage/Page.cpp"\n#include "../store/Store.h"\n',
    'app/main.cpp': '#include "sport/Sport.cpp"\n#include "peers/Peer.h"\n',
    'tests/store/StoreTest.cpp': '#include "app/main.cpp"\n',
    'resources/images.qrc': '<RCC/>\n',
}


def run_check(tree):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w', encoding='utf-8') as file:
                file.write(text)
        result = subprocess.run([sys.executable, SCRIPT, '--root', root], capture_output=True, text=True, check=False)
        return result.returncode, result.stdout


class CheckIncludesTest(unittest.TestCase):
    def test_a_tree_in_order_passes(self):
        code, out = run_check(GOOD_TREE)
        self.assertEqual(code, 0, out)

    def test_a_wrong_include_fails_and_is_named(self):
        cases = [
            # (file, its text, what the report must say)
            ('store/Writer.cpp', '#include "store/Store.h"\n#include "band/Link.h"\n',
             'store/Writer.cpp:2: includes "band/Link.h": band/ is above store/'),
            ('band/Notice.cpp', '#include "shell/Bar.h"\n', 'band/Notice.cpp:1: includes "shell/Bar.h": shell/ is above band/'),
            ('band/Sync.cpp', '#  include "server/Channel.cpp"\n',
             'band/Sync.cpp:1: includes "server/Channel.cpp": band/ and server/ stand apart'),
            ('mainpage/Row.cpp', '#include "sport/Sport.cpp"\n',
             'mainpage/Row.cpp:1: includes "sport/Sport.cpp": sport/ is above mainpage/'),
            ('store/Relative.cpp', '#include "../shell/Bar.h"\n',
             'store/Relative.cpp:1: includes "../shell/Bar.h": shell/ is above store/'),
            ('shell/Main.cpp', '#include <app/main.cpp>\n', 'shell/Main.cpp:1: includes "app/main.cpp": app/ is above shell/'),
        ]
        for path, text, report in cases:
            with self.subTest(path=path):
                code, out = run_check({**GOOD_TREE, path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(report, out)
                self.assertEqual(len(out.strip().split('\n')), 1, out)

    def test_a_source_folder_outside_the_order_fails(self):
        code, out = run_check({**GOOD_TREE, 'newthing/Thing.cpp': '#include "platform/Clock.h"\n'})
        self.assertEqual(code, 1, out)
        self.assertIn('newthing/: a source folder missing from the order', out)

    def test_a_build_folder_is_not_a_source_folder(self):
        code, out = run_check({**GOOD_TREE, 'build-asan/CMakeCache.txt': '', 'build-asan/moc.cpp': '#include "app/main.cpp"\n'})
        self.assertEqual(code, 0, out)


if __name__ == '__main__':
    unittest.main()
