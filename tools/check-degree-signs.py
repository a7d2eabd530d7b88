#!/usr/bin/env python3
"""No program text uses the ordinal indicator º (U+00BA) where the degree
sign ° (U+00B0) is meant: "Flash Point (ºC)" looks right on the screen and is
wrong in every font that draws the two apart, in a search and in a screen
reader.

    tools/check-degree-signs.py [--root DIR]
    tools/check-degree-signs.py --self-test

Every text file under src/ and data/ of the root (default: this clone) is
read; the sign counts written as itself or as an escape in a string
(\\u00BA, \\x{00BA}, \\xBA, &#186;, &#xBA;, &ordm;). The one use allowed is the
numero abbreviation "Nº" or "nº" (N straight before the sign), which the
address texts recognise as typed by users. Prints each offence as
FILE:LINE: text and fails (exit 1) when there is one. --self-test runs the
check on small trees of its own in a temporary folder.
"""

import argparse
import os
import re
import sys
import tempfile

ORDINAL = re.compile(r'(?P<before>.?)(?:\u00ba|\\u00ba|\\x\{0*ba\}|\\xba(?![0-9a-f])|&#186;|&#x0*ba;|&ordm;)',
                     re.IGNORECASE)
FOLDERS = ('src', 'data')


def offences(root):
    found = []
    for folder in FOLDERS:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs[:] = sorted(d for d in dirs if not d.startswith('.'))
            for name in sorted(files):
                path = os.path.join(base, name)
                try:
                    with open(path, 'rb') as f:
                        raw = f.read()
                except OSError:
                    continue
                if b'\0' in raw:
                    continue   # a picture or another binary file
                try:
                    text = raw.decode('utf-8')
                except UnicodeDecodeError:
                    text = raw.decode('latin-1')
                for number, line in enumerate(text.splitlines(), 1):
                    for match in ORDINAL.finditer(line):
                        if match.group('before') in ('N', 'n'):
                            continue
                        found.append('%s:%d: %s' % (os.path.relpath(path, root), number, line.strip()))
    return found


def self_test():
    cases = [
        # (file, content, offending?)
        ('src/ui/grid.cpp', 'QStringLiteral("Flash Point (\u00b0C)")\n', False),
        ('src/ui/grid.cpp', 'QStringLiteral("Flash Point (\u00baC)")\n', True),
        ('src/ui/grid.cpp', 'QStringLiteral("Flash Point (\\u00BAC)")\n', True),
        ('src/ui/grid.cpp', 'QStringLiteral("Flash Point (\\u00B0C)")\n', False),
        ('src/core/re.cpp', 'QRegularExpression(QStringLiteral("\\\\x{00BA}"))\n', True),
        ('src/core/re.cpp', 'const char* t = "60\\xBA F";\n', True),
        ('data/help/page.html', '<td>Flash point 23&#186;C</td>\n', True),
        ('data/help/page.html', '<td>Flash point 23&ordm;C</td>\n', True),
        ('data/help/page.html', '<td>Flash point 23&deg;C</td>\n', False),
        ('src/core/address.cpp', '"(No\\\\.|no\\\\.|N\u00ba|N\u00b0)"  // Quai N\u00ba 12, n\u00ba 3\n', False),
        ('src/core/address.cpp', 'QStringLiteral("N\\u00BA")\n', False),
        ('tests/elsewhere.cpp', '"Flash Point (\u00baC)"\n', False),   # outside src/ and data/
    ]
    failures = 0
    for file, content, offending in cases:
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, file)
            os.makedirs(os.path.dirname(path))
            with open(path, 'w', encoding='utf-8') as f:
                f.write(content)
            found = offences(root)
            if bool(found) != offending or (found and not found[0].startswith(file + ':1:')):
                failures += 1
                print('self-test failed for %r in %s: found %r' % (content, file, found))
    with tempfile.TemporaryDirectory() as root:
        path = os.path.join(root, 'data', 'picture.png')
        os.makedirs(os.path.dirname(path))
        with open(path, 'wb') as f:
            f.write(b'\x89PNG\0\0\xc2\xba\n')
        if offences(root):
            failures += 1
            print('self-test failed: a binary file was read')
    print('self-test: %d failure(s)' % failures)
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument('--self-test', action='store_true')
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    found = offences(args.root)
    for line in found:
        print(line)
    if found:
        print('%d text(s) use the ordinal sign \u00ba (U+00BA) where the degree sign \u00b0 (U+00B0) is meant'
              % len(found))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
