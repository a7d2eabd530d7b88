#!/usr/bin/env python3
"""Checks the folders of src/ against tools/folder-edges.txt.

Which file includes which is taken from what the compiler read: after a
build, `ninja -t deps` names every file each object read, whatever the form of
its include (quotes, angle brackets, a macro). A direct include is told from
one read through another header by the include lines of the files; a file the
compiler read that no chain of include lines leads to counts as a direct
include of the files on the way that include through a macro (or, when there
is none, of the source the compiler was reading).

Fails (exit 1) on
  - an include between two folders that the list does not allow;
  - an edge of the list that no include uses any more;
  - a list out of order: every line names only folders whose lines come
    above it (so the includes run one way), in the order of those lines;
    each folder of src/ has exactly one line;
  - an include that does not name its file from src/;
  - SQL in a string of src/ui or src/cli, in any form of string: a raw
    string, lower or mixed case, a statement split over lines or over
    adjacent or added strings, QStringLiteral, QLatin1String, u"..."_s.

Without a build folder with ninja's records (or with --text-only) the
includes are taken from the text of the files alone, which the output says;
an include through a macro then fails, since nothing can tell where it leads,
as it does when no record of the compiler's reads covers its file.
"""

import argparse
import bisect
import os
import re
import subprocess
import sys
from collections import defaultdict

SOURCE_SUFFIXES = ('.cpp', '.cc', '.cxx', '.c')
HEADER_SUFFIXES = ('.h', '.hpp', '.hh', '.hxx', '.inc')


# --- the text of a C++ file -------------------------------------------------

# One token of C++ at a time, in the order tried: an include directive (its
# name is a file, not a string), comments, raw strings, strings and character
# literals with their prefixes and suffixes, numbers (with digit separators),
# identifiers, and punctuation.
TOKEN = re.compile(r"""
    (?P<include>^[ \t]*\#[ \t]*include\b[^\n]*)
  | (?P<comment>//[^\n]*|/\*.*?(?:\*/|\Z))
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^()\\\s"]{0,16})\((?P<raw_text>.*?)\)(?P=delim)"(?:[A-Za-z_]\w*)?)
  | (?P<string>(?:u8|u|U|L)?"(?P<text>(?:[^"\\\n]|\\.)*)"(?:[A-Za-z_]\w*)?)
  | (?P<char>(?:u8|u|U|L)?'(?:[^'\\\n]|\\.)+')
  | (?P<number>\.?\d(?:[eEpP][+-]|'\w|[\w.])*)
  | (?P<identifier>[A-Za-z_]\w*)
  | (?P<space>\s+)
  | (?P<punct>::|->|<<|>>|&&|\|\||.)
""", re.VERBOSE | re.MULTILINE | re.DOTALL)

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*(?:"(?P<quoted>[^"\n]+)"|<(?P<angled>[^>\n]+)>|(?P<macro>\S[^\n]*))')


class Token:
    __slots__ = ('kind', 'value', 'line')

    def __init__(self, kind, value, line):
        self.kind = kind     # 'str', 'id', 'num', 'punct' or 'include'
        self.value = value
        self.line = line


class CppText:
    """The include directives and the tokens of one file (comments left out)."""

    def __init__(self, text):
        self.includes = []   # (line, form, name): form is '"', '<' or 'macro'
        self.tokens = []
        newlines = [m.start() for m in re.finditer('\n', text)]
        for match in TOKEN.finditer(text):
            kind = match.lastgroup
            if kind in ('space', 'comment'):
                continue
            line = bisect.bisect_left(newlines, match.start()) + 1
            if kind == 'include':
                directive = re.sub(r'\s*(//.*|/\*.*)$', '', match.group(0))
                found = INCLUDE.match(directive)
                if found and found.group('quoted') is not None:
                    self.includes.append((line, '"', found.group('quoted')))
                elif found and found.group('angled') is not None:
                    self.includes.append((line, '<', found.group('angled')))
                elif found:
                    self.includes.append((line, 'macro', found.group('macro').strip()))
                self.tokens.append(Token('include', None, line))
            elif kind == 'raw':
                self.tokens.append(Token('str', match.group('raw_text'), line))
            elif kind == 'string':
                self.tokens.append(Token('str', unescape(match.group('text')), line))
            elif kind in ('char', 'number'):
                self.tokens.append(Token('num', match.group(0), line))
            elif kind == 'identifier':
                self.tokens.append(Token('id', match.group(0), line))
            else:
                self.tokens.append(Token('punct', match.group(0), line))


def unescape(text):
    text = text.replace('\\\n', '')
    text = re.sub(r'\\[nrtvf]', ' ', text)
    return re.sub(r'\\(.)', r'\1', text)


# --- SQL in strings ---------------------------------------------------------

# What wraps a string without changing its text.
WRAPPERS = {'QStringLiteral', 'QLatin1String', 'QLatin1StringView', 'QStringView', 'QString', 'QByteArrayLiteral',
            'QByteArray', 'QUtf8StringView', 'QAnyStringView', 'string', 'string_view', 'tr', 'qsTr', 'QT_TR_NOOP'}
PLACEHOLDER = ' %0 '
PREFIX_OPERATORS = {'!', '-', '~', '*', '&', '++', '--'}


class StringExpressions:
    """The texts that strings make together in an expression: adjacent strings,
    strings added with + or % (QStringBuilder), strings in wrappers such as
    QStringLiteral(...). Any other operand of the sum stands as the name "%0",
    which the statements take for a name or a list of them. A string inside
    another operand (an argument, say) makes a text of its own."""

    def __init__(self, tokens):
        self.tokens = tokens
        self.found = []   # (line, text)
        taken = set()     # the strings of the texts found so far
        for i in range(len(tokens)):
            end, parts, line, strings = self.sum(i)
            if parts is not None and strings and not strings <= taken:
                taken |= strings
                self.found.append((line, ''.join(PLACEHOLDER if text is None else text for text in parts)))

    def at(self, i, value):
        return i < len(self.tokens) and self.tokens[i].kind == 'punct' and self.tokens[i].value == value

    def group_end(self, i):
        """The index after the bracketed group that starts at i."""
        depth = 0
        while i < len(self.tokens):
            token = self.tokens[i]
            if token.kind == 'punct' and token.value in '([':
                depth += 1
            elif token.kind == 'punct' and token.value in ')]':
                depth -= 1
                if depth == 0:
                    return i + 1
            elif token.kind == 'punct' and token.value in ';{}' or token.kind == 'include':
                return i
            i += 1
        return i

    def postfix(self, i):
        """Past member calls and subscripts after an operand: .arg(...), [0], ->x."""
        while True:
            if (self.at(i, '.') or self.at(i, '->')) and i + 1 < len(self.tokens) and self.tokens[i + 1].kind == 'id':
                i += 2
            elif self.at(i, '(') or self.at(i, '['):
                i = self.group_end(i)
            else:
                return i

    def enclosed(self, i, token):
        """The operand made of the sum from i when a ')' closes it there, or None."""
        end, parts, _, strings = self.sum(i)
        if parts is None or not self.at(end, ')'):
            return None
        if not strings:
            return self.postfix(end + 1), None, token.line, set()
        return self.postfix(end + 1), ''.join(PLACEHOLDER if p is None else p for p in parts), token.line, strings

    def operand(self, i):
        """(end, text or None for a non-string operand, line, the strings of its text) of the operand at i, or None."""
        tokens = self.tokens
        if i >= len(tokens):
            return None
        token = tokens[i]
        if token.kind == 'str':
            start = i
            text = []
            while i < len(tokens) and tokens[i].kind == 'str':
                text.append(tokens[i].value)
                i += 1
            return self.postfix(i), ''.join(text), token.line, set(range(start, i))
        if token.kind == 'punct' and token.value in PREFIX_OPERATORS:
            inner = self.operand(i + 1)
            return None if inner is None else (inner[0], None, token.line, set())
        if token.kind == 'punct' and token.value == '(':
            return self.enclosed(i + 1, token) or (self.postfix(self.group_end(i)), None, token.line, set())
        if token.kind in ('id', 'num') or self.at(i, '::'):
            last = None
            while i < len(tokens) and (tokens[i].kind in ('id', 'num') or self.at(i, '::')):
                if tokens[i].kind == 'id':
                    last = tokens[i].value
                i += 1
            if last in WRAPPERS and self.at(i, '('):
                wrapped = self.enclosed(i + 1, token)
                if wrapped is not None:
                    return wrapped
            return self.postfix(i), None, token.line, set()
        return None

    def sum(self, i):
        """(end, [operand texts], line, the strings of the texts) of the operands joined by + or % from i;
        parts None when no operand starts there."""
        first = self.operand(i)
        if first is None:
            return i, None, None, set()
        end, text, line, strings = first
        parts = [text]
        strings = set(strings)
        while self.at(end, '+') or self.at(end, '%'):
            following = self.operand(end + 1)
            if following is None:
                break
            end, text, _, more = following
            parts.append(text)
            strings |= more
        return end, parts, line, strings


def string_expressions(cpp):
    return StringExpressions(cpp.tokens).found


NAME = r'[\\"`\[]*(?:%\d+|:\w+|\?|[A-Za-z_][\w$]*)[\\"`\]]*'
QUALIFIED = NAME + r'(?:\.(?:' + NAME + r'|\*))?'
# Words with which English goes on where SQL would have a column or a table:
# "Select the company from the list", "Delete from this declaration".
ENGLISH = {'a', 'an', 'the', 'this', 'that', 'these', 'those', 'your', 'my', 'our', 'their', 'its', 'his', 'her',
           'which', 'what', 'one', 'each', 'every', 'any', 'some', 'no', 'it', 'them', 'here', 'there', 'or', 'and'}

STATEMENTS = [
    ('SELECT ... FROM', re.compile(
        r'\bselect\s+(?:distinct\s+|all\s+)?(?:top\s+\S+\s+)?(?P<first>\S+)(?P<rest>.{0,3000}?)\s+from\s+(?P<name>'
        + QUALIFIED + r'|\()', re.IGNORECASE | re.DOTALL)),
    ('SELECT ... WHERE', re.compile(
        r'\bselect\s+(?:%\d+\s*)+(?:where|order\s+by|group\s+by|join|limit)\b', re.IGNORECASE)),
    ('INSERT INTO', re.compile(
        r'\b(?:insert|replace)\s+(?:or\s+\w+\s+)?into\s+(?P<name>' + QUALIFIED
        + r')(?:\s*\(|\s+(?:values|select|default)\b|\s*$)', re.IGNORECASE)),
    ('UPDATE ... SET', re.compile(
        r'\bupdate\s+(?:or\s+\w+\s+)?(?P<name>' + QUALIFIED + r')\s+set\s+(?:' + QUALIFIED + r'\s*=|%\d+|\()',
        re.IGNORECASE)),
    ('DELETE FROM', re.compile(
        r'\bdelete\s+from\s+(?P<name>' + QUALIFIED + r')(?:\s+(?:where|using|returning)\b|\s*[;)]|\s*$)',
        re.IGNORECASE)),
    ('CREATE/ALTER/DROP', re.compile(
        r'\b(?:create|alter|drop)\s+(?:or\s+replace\s+)?(?:temp\s+|temporary\s+|unique\s+|materialized\s+)?'
        r'(?:table|index|view)\s+(?:if\s+(?:not\s+)?exists\s+)?(?P<name>' + QUALIFIED + r')', re.IGNORECASE)),
]


def bare(word):
    return word.strip('\\"`[]').lower()


def sql_statement(text):
    """The kind and the start of the first SQL statement in the text, or None."""
    text = ' '.join(text.split())
    for kind, pattern in STATEMENTS:
        for found in pattern.finditer(text):
            words = found.groupdict()
            if any(words.get(part) and bare(words[part]) in ENGLISH for part in ('name', 'first')):
                continue
            return kind, text[found.start():found.start() + 80]
    return None


# --- the list ---------------------------------------------------------------

class EdgeList:
    def __init__(self, path):
        self.path = path
        self.lines = []          # (line number, folder, [targets])
        self.problems = []
        with open(path, encoding='utf-8') as f:
            for number, line in enumerate(f, 1):
                line = line.split('#', 1)[0].strip()
                if not line:
                    continue
                if ':' not in line:
                    self.problems.append((number, 'the line is not "FOLDER: FOLDER FOLDER ..."'))
                    continue
                folder, targets = line.split(':', 1)
                self.lines.append((number, folder.strip(), targets.split()))
        self.position = {}
        self.line_of = {}
        for index, (number, folder, _) in enumerate(self.lines):
            if folder in self.position:
                self.problems.append((number, f'{folder} has a second line (the first is line {self.line_of[folder]})'))
                continue
            self.position[folder] = index
            self.line_of[folder] = number
        self.allowed = {folder: set(targets) for _, folder, targets in self.lines}

    def check_order(self):
        """Each line names only folders of the lines above it, in the order of their lines, each once."""
        problems = list(self.problems)
        for index, (number, folder, targets) in enumerate(self.lines):
            seen = set()
            last = -1
            for target in targets:
                if target in seen:
                    problems.append((number, f'{folder} names {target} twice'))
                    continue
                seen.add(target)
                if target == folder:
                    problems.append((number, f'{folder} names itself (a folder always includes itself)'))
                    continue
                if target not in self.position:
                    problems.append((number, f'{folder} names {target}, which has no line of its own'))
                    continue
                where = self.position[target]
                if where > index:
                    problems.append((number, f'{folder} names {target}, whose line ({self.line_of[target]}) comes '
                                             f'below: a folder names only folders listed above it'))
                elif where < last:
                    problems.append((number, f'{folder} names {target} after {self.lines[last][1]}: the folders of a '
                                             f'line go in the order of their lines'))
                last = max(last, where)
        return problems


# --- the compiler's reads ---------------------------------------------------

class DepsRecord:
    def __init__(self, target, stale, mtime):
        self.target = target
        self.stale = stale
        self.mtime = mtime   # ninja's time of the record, in its units (0: unknown)
        self.files = []


def parse_deps(text):
    records = []
    for line in text.splitlines():
        if not line.strip():
            continue
        if not line[0].isspace():
            head = re.match(r'^(?P<target>.+?): #deps \d+, deps mtime (?P<mtime>\d+) \((?P<state>\w+)\)', line)
            if head:
                records.append(DepsRecord(head.group('target'), head.group('state') != 'VALID', int(head.group('mtime'))))
            else:
                records.append(DepsRecord(line.split(':', 1)[0], False, 0))
        elif records:
            records[-1].files.append(line.strip())
    return records


def read_deps(args):
    """The text of `ninja -t deps` and where it comes from, or (None, why not)."""
    if args.deps_file:
        with open(args.deps_file, encoding='utf-8') as f:
            return f.read(), f'the compiler\'s reads in {args.deps_file}'
    if not args.build:
        return None, 'no build folder given'
    if not os.path.exists(os.path.join(args.build, 'build.ninja')):
        return None, f'{args.build} is not a Ninja build folder'
    try:
        done = subprocess.run([args.ninja, '-C', args.build, '-t', 'deps'], capture_output=True, text=True, check=True)
    except (OSError, subprocess.CalledProcessError) as error:
        return None, f'ninja -t deps failed in {args.build}: {error}'
    return done.stdout, f'the compiler\'s reads (ninja -t deps in {args.build})'


# --- the check --------------------------------------------------------------

class Check:
    def __init__(self, root, edge_list, sql_folders):
        self.root = os.path.abspath(root)
        self.src = os.path.join(self.root, 'src')
        self.list = edge_list
        self.sql_folders = sql_folders
        self.offences = []
        self.notes = []
        self.files = {}          # path relative to src -> CppText
        self.includes = defaultdict(set)   # file -> files it includes (relative to src)
        self.edges = defaultdict(list)     # (folder, folder) -> [(where, file included, read without an include line)]
        self.macro_includes = []           # (file, line, the include's text)
        self.read_by_compiler = set()      # files of src/ some record of the compiler's reads covers
        for folder, _, names in os.walk(self.src):
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES + HEADER_SUFFIXES):
                    path = os.path.relpath(os.path.join(folder, name), self.src)
                    with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as f:
                        self.files[path] = CppText(f.read())

    @staticmethod
    def folder_of(path):
        return os.path.dirname(path).replace(os.sep, '/')

    def offence(self, where, text):
        self.offences.append(f'{where}: {text}')

    def resolve(self, path, form, name):
        """The file of src/ an include names, and whether it names it from src/."""
        if form == '"':
            beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
            if beside in self.files and not beside.startswith('..'):
                from_src = os.path.normpath(name)
                return beside, from_src == beside
        from_src = os.path.normpath(name)
        if from_src in self.files:
            return from_src, True
        return None, True

    def read_includes(self):
        for path in sorted(self.files):
            for line, form, name in self.files[path].includes:
                where = f'src/{path}:{line}'
                if form == 'macro':
                    self.macro_includes.append((path, line, name))
                    continue
                target, named = self.resolve(path, form, name)
                if target is None:
                    generated = name.endswith('.moc') or os.path.basename(name).startswith(('ui_', 'moc_'))
                    if form == '"' and not generated and '/' not in name:
                        self.offence(where, f'include "{name}" does not name its folder')
                    continue
                if not named:
                    self.offence(where, f'include "{name}" names its file from the including folder; '
                                        f'write "{target}"')
                self.includes[path].add(target)
                self.add_edge(path, target, where, False)

    def add_edge(self, path, target, where, hidden):
        source_folder = self.folder_of(path)
        target_folder = self.folder_of(target)
        if source_folder != target_folder:
            self.edges[(source_folder, target_folder)].append((where, target, hidden))

    def closure(self, path, cache):
        if path in cache:
            return cache[path]
        seen = {path}
        stack = [path]
        while stack:
            for target in self.includes.get(stack.pop(), ()):
                if target not in seen:
                    seen.add(target)
                    stack.append(target)
        cache[path] = seen
        return seen

    def relative_to_src(self, file, base):
        full = os.path.normpath(os.path.join(base, file))
        relative = os.path.relpath(full, self.src)
        if relative.startswith('..') or os.path.isabs(relative):
            return None
        return relative

    def out_of_date(self, record, base):
        """Whether a file of src/ the record names changed after the compiler read it."""
        if record.stale:
            return True
        if record.mtime <= 0:
            return False
        scale = 1 if record.mtime > 10 ** 15 else 10 ** 9   # ninja records nanoseconds (seconds before 1.10)
        for file in record.files:
            relative = self.relative_to_src(file, base)
            if relative in self.files:
                try:
                    if os.stat(os.path.join(self.src, relative)).st_mtime_ns > record.mtime * scale:
                        return True
                except OSError:
                    return True
        return False

    def read_deps(self, text, base):
        """The files each source read, from ninja's records: a batch of the unity
        build reads its sources one after the other, each file listed where it was
        first read; a moc file reads its header first."""
        records = parse_deps(text)
        owners = set()
        cache = {}
        macro_files = {path for path, _, _ in self.macro_includes}
        outdated = hidden = reads = outside = unplaced = 0
        for record in records:
            if self.out_of_date(record, base):
                outdated += 1
                continue
            owner = None      # the source of src/ being read
            reached = None    # the files its include lines lead to
            foreign = False   # a source outside src/ (a test, a benchmark)
            moc_stem = None
            for file in record.files:
                relative = self.relative_to_src(file, base)
                if file.endswith(SOURCE_SUFFIXES):
                    reached = None
                    owner = relative if relative in self.files else None
                    name = os.path.basename(file)
                    moc_stem = name[4:-4] if owner is None and name.startswith('moc_') and name.endswith('.cpp') else None
                    generated = os.path.normpath(os.path.join(base, file)).startswith(os.path.normpath(base) + os.sep)
                    foreign = owner is None and moc_stem is None and not generated
                    if owner:
                        owners.add(owner)
                        self.read_by_compiler.add(owner)
                    continue
                if relative not in self.files:
                    continue
                if owner is None and moc_stem is not None:
                    # moc_x.cpp: first the header x.h, then what x.h reads.
                    stem = os.path.splitext(os.path.basename(relative))[0]
                    owner = relative if stem == moc_stem else None
                    moc_stem = None
                    reached = None
                    if owner:
                        self.read_by_compiler.add(owner)
                        continue
                if owner is None:
                    if foreign:
                        outside += 1
                    else:
                        unplaced += 1
                    continue
                reads += 1
                self.read_by_compiler.update((owner, relative))
                if reached is None:
                    reached = set(self.closure(owner, cache))
                if relative not in reached:
                    hidden += 1
                    # Read through an include the text cannot follow: held
                    # against the files on the way that include through a
                    # macro, or the source itself when none does. What the
                    # file read includes is explained by its own lines.
                    through = sorted(p for p in reached if p in macro_files) or [owner]
                    for path in through:
                        self.add_edge(path, relative, f'src/{path}', True)
                    reached |= self.closure(relative, cache)
        sources = {p for p in self.files if p.endswith(SOURCE_SUFFIXES)}
        unread = sorted(sources - owners)
        summary = f'{len(records) - outdated} objects\' records: {len(owners)} sources of src/ and the {reads} files of ' \
                  f'src/ they read (the {outside} reads of sources outside src/, the tests, are not checked)'
        self.notes.append(summary)
        if outdated:
            self.notes.append(f'{outdated} records out of date (a file changed since it was compiled) left out')
        if hidden:
            self.notes.append(f'{hidden} reads that no include line leads to, checked as includes of their own')
        if unplaced:
            self.notes.append(f'{unplaced} reads of src/ in generated files (precompiled headers?) left out')
        if unread:
            shown = ', '.join(f'src/{p}' for p in unread[:5]) + (' ...' if len(unread) > 5 else '')
            self.notes.append(f'{len(unread)} sources of src/ not in these records, checked from their text: {shown}')

    def check_macro_includes(self, with_deps):
        """An include through a macro is checked by what the compiler read, and
        only so."""
        for path, line, name in self.macro_includes:
            if not with_deps:
                self.offence(f'src/{path}:{line}', f'#include {name}: an include through a macro can only be checked '
                                                   f'against the compiler\'s reads (build, then run the check on the '
                                                   f'build folder)')
            elif path not in self.read_by_compiler:
                self.offence(f'src/{path}:{line}', f'#include {name}: an include through a macro, and no record of '
                                                   f'the compiler\'s reads covers this file (build it first)')

    def check_edges(self):
        folders = {self.folder_of(p) for p in self.files}
        for folder in sorted(folders - set(self.list.position)):
            first = sorted(p for p in self.files if self.folder_of(p) == folder)[0]
            self.offence(f'src/{first}', f'the folder {folder} has no line in {self.list_name()}')
        for folder in sorted(set(self.list.position) - folders):
            self.offence(f'{self.list_name()}:{self.list.line_of[folder]}', f'{folder} is listed but src/{folder} '
                                                                             f'holds no source or header')
        for (source, target), where in sorted(self.edges.items()):
            if source not in self.list.allowed:
                continue
            if target not in self.list.allowed[source]:
                for place, file, hidden in where:
                    how = 'the compiler read src/' + file + ', which no include line leads to (a macro?)' if hidden \
                        else 'it includes ' + file
                    self.offence(place, f'{source} may not include {target}: {how}')
        for number, source, targets in self.list.lines:
            if source not in folders:
                continue
            for target in targets:
                if (source, target) not in self.edges and target in self.list.position:
                    self.offence(f'{self.list_name()}:{number}', f'{source} lists {target}, but no file of '
                                                                 f'{source} includes one of {target} any more')

    def check_sql(self):
        for path in sorted(self.files):
            if not any(path == f or path.startswith(f + '/') for f in self.sql_folders):
                continue
            for line, text in string_expressions(self.files[path]):
                found = sql_statement(text)
                if found:
                    self.offence(f'src/{path}:{line}', f'SQL ({found[0]}) in a string: "{found[1]}": statements '
                                                       f'belong in the core')

    def list_name(self):
        return os.path.relpath(self.list.path, self.root)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('build', nargs='?', help='the build folder whose ninja records name what the compiler read')
    parser.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'),
                        help='the source tree (the folder with src/)')
    parser.add_argument('--list', help='the list of edges (ROOT/tools/folder-edges.txt)')
    parser.add_argument('--deps-file', help='the saved output of "ninja -t deps" to read instead of the build folder')
    parser.add_argument('--ninja', default='ninja', help='the ninja program')
    parser.add_argument('--text-only', action='store_true', help='take the includes from the text of the files alone')
    parser.add_argument('--sql-folders', default='ui cli', help='the folders of src/ that hold no SQL')
    args = parser.parse_args()

    root = os.path.abspath(args.root)
    edge_list = EdgeList(args.list or os.path.join(root, 'tools', 'folder-edges.txt'))
    check = Check(root, edge_list, args.sql_folders.split())

    deps, source = (None, 'asked for') if args.text_only else read_deps(args)
    if deps is not None and not parse_deps(deps):
        deps, source = None, f'{source} holds no records (nothing built yet?)'
    check.read_includes()
    if deps is not None:
        base = args.build if args.build else root
        check.read_deps(deps, os.path.abspath(base))
        how = f'includes checked against {source}'
    else:
        how = f'includes from the text of the files only ({source}): an include through a macro is refused'
    check.check_macro_includes(deps is not None)
    for number, problem in edge_list.check_order():
        check.offence(f'{check.list_name()}:{number}', problem)
    check.check_edges()
    check.check_sql()

    print(f'folder edges: {how}')
    for note in check.notes:
        print(f'  {note}')
    for offence in check.offences:
        print(offence)
    if check.offences:
        print(f'folder edges: {len(check.offences)} offences against {check.list_name()} or the SQL rule above',
              file=sys.stderr)
        return 1
    print(f'folder edges: every include follows {check.list_name()}; the list is in order and every edge of it is '
          f'used; no SQL in {" or ".join("src/" + f for f in check.sql_folders)}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
