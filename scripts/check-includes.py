#!/usr/bin/env python3
"""Checks that includes run one way through the source folders.

Reads every #include of the C++ files under the folders named in ORDER and fails when a
file includes a header of a folder that is not below its own. Run from the test command
(scripts/test.sh) and as the CTest test include_order.

    scripts/check-includes.py [--root DIR]
"""

import argparse
import os
import re
import sys

# The allowed order, lowest first, written once: a folder includes its own headers and
# those of the folders on the lines above it. Folders on one line stand apart and include
# none of each other. The services (band link, server channels) sit below the shell, the
# screen libraries above it, each after the ones it may open; app/ composes them all.
ORDER = """
platform
store
band server
shell
account
mainpage
devices
reminders
sport
sleep
datacentre
profile
app
tests bench tools
"""

SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.h.in')
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def parse_order(text):
    """Maps each folder to its level; folders of one line share a level."""
    levels = {}
    for level, line in enumerate(l for l in text.split('\n') if l.strip()):
        for folder in line.split():
            levels[folder] = level
    return levels


def is_source(name):
    return name.endswith(SOURCE_SUFFIXES)


def source_files(root, folder):
    for directory, subdirectories, files in os.walk(os.path.join(root, folder)):
        subdirectories.sort()
        for name in sorted(files):
            if is_source(name):
                yield os.path.join(directory, name)


def unlisted_folders(root, levels):
    """Top-level folders holding C++ sources that ORDER does not name (build folders aside)."""
    found = []
    for name in sorted(os.listdir(root)):
        path = os.path.join(root, name)
        if name.startswith('.') or name in levels or not os.path.isdir(path):
            continue
        if os.path.exists(os.path.join(path, 'CMakeCache.txt')):
            continue
        if any(is_source(f) for _, _, files in os.walk(path) for f in files):
            found.append(name)
    return found


def included_folder(root, including_file, header):
    """The top-level folder of the project file an include names, or None for headers
    outside the project (Qt, the standard library, generated files, test include roots)."""
    for base in (os.path.dirname(including_file), root):
        candidate = os.path.normpath(os.path.join(base, header))
        if os.path.isfile(candidate):
            relative = os.path.relpath(candidate, root)
            if relative.startswith('..'):
                return None
            return relative.split(os.sep)[0]
    return None


def check(root):
    levels = parse_order(ORDER)
    problems = []
    for name in unlisted_folders(root, levels):
        problems.append(f'{name}/: a source folder missing from the order at the top of {os.path.basename(__file__)}')
    for folder in levels:
        for path in source_files(root, folder):
            with open(path, encoding='utf-8', errors='replace') as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = included_folder(root, path, match.group(1))
                    if target is None or target == folder or target not in levels:
                        continue
                    if levels[target] < levels[folder]:
                        continue
                    where = os.path.relpath(path, root)
                    if levels[target] == levels[folder]:
                        reason = f'{folder}/ and {target}/ stand apart'
                    else:
                        reason = f'{target}/ is above {folder}/'
                    problems.append(f'{where}:{number}: includes "{match.group(1)}": {reason}')
    return problems


def main():
    parser = argparse.ArgumentParser(description='Checks that includes run one way through the source folders.')
    parser.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'),
                        help='the source tree (default: the one holding this script)')
    arguments = parser.parse_args()
    root = os.path.abspath(arguments.root)
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f'check-includes: {len(problems)} include(s) against the order', file=sys.stderr)
        return 1
    print('check-includes: every include runs down the order')
    return 0


if __name__ == '__main__':
    sys.exit(main())
