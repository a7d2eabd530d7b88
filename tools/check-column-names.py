#!/usr/bin/env python3
"""Column names are spelled only in the mapping headers (files named *_columns.h).

    tools/check-column-names.py [--root DIR] [--list] [--drop-stale]

The column names are read from the schema scripts: the CREATE TABLE column
definitions and the ALTER TABLE ... ADD [COLUMN] lines of
src/core/data/sql/customer/install.sql, its step_NN.sql files and
src/core/data/sql/reference/install.sql, less the columns a later step drops
(ALTER TABLE ... DROP [COLUMN], DROP TABLE; a table renamed keeps its columns).

A string literal of src/ (plain, u"..."_s, raw, in QStringLiteral, QLatin1String
or any other wrapper) whose whole text is a column name is an offence, unless
  - it is in a mapping header (a file named *_columns.h);
  - it is part of an SQL statement made of several strings ("SELECT " + ...):
    a statement's text is SQL, and the folder check holds SQL to its folders;
  - it is a piece of a longer text: added (+ or %) to another string, directly,
    through a wrapper or as an arm of a ternary ((air ? "Overpack" : "Group")
    + QLatin1String("Action") is an object name);
  - it is text rather than a name: an argument of tr(), QT_TR_NOOP(),
    translate() (a caption), or an object name (setObjectName, findChild,
    findChildren, and the preferences window's edit/check/addEdit lookups),
    or a setting's key (settingKey, GetDomain..., SetDomain...), or a key of a
    JSON object (in QJsonObject{...}), which names a field of the output.
A column name that is one plain word or an acronym ("Name", "ID", "City",
"Description", "Class", "PSN": a capital and lower-case letters only, or
capitals only) is also an ordinary caption or key (a QJsonObject key, a
column header of a list, a group box's title), so it is an offence only where
it stands as a column: as the argument, at the position COLUMN_ARGUMENTS
gives, of a function that reads, writes or binds a column (RecordSet::value,
setValue, isNull, hasField, fieldIndex, the binding helpers of the windows and
the lookups of the command line and the importers). A compound name
("CompanyName", "UN_Number", "Address1") is never a caption, so it is an
offence wherever it stands outside the exceptions above.

Until the tree is clean, tools/column-names-baseline.txt lists the offences
that still exist, one "FILE NAME" a line (FILE from the root, NAME the
column). The check fails (exit 1) on an offence whose file and name are not
in the list, and on a line of the list that no longer occurs, so the list can
only shrink. --list prints the offences as list lines; --drop-stale rewrites
the list without its stale lines (it never adds one).
"""

import argparse
import glob
import importlib.util
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# The tokens of C++ and the statements of SQL are read as the folder check reads them.
_spec = importlib.util.spec_from_file_location('folder_edges', os.path.join(HERE, 'check-folder-edges.py'))
folder_edges = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(folder_edges)

BASELINE = 'tools/column-names-baseline.txt'
SCHEMA_SCRIPTS = ('src/core/data/sql/customer/install.sql',
                  'src/core/data/sql/customer/step_*.sql',
                  'src/core/data/sql/reference/install.sql')

# Calls whose string arguments are texts or names of something other than a column.
NOT_COLUMN_CALLS = {'tr', 'QT_TR_NOOP', 'QT_TRANSLATE_NOOP', 'translate',
                    'setObjectName', 'findChild', 'findChildren', 'edit', 'check', 'addEdit',
                    'settingKey', 'GetDomainString', 'GetDomainBool', 'GetDomainInt',
                    'SetDomainString', 'SetDomainBool', 'SetDomainInt',
                    # the keys of a JSON object mirror the columns but name fields of the output
                    'QJsonObject{', 'QJsonObject'}

# Where a plain-word column name is a column: function name -> argument positions (from 0).
COLUMN_ARGUMENTS = {
    # record sets and queries
    'value': {0}, 'setValue': {0}, 'isNull': {0}, 'hasField': {0}, 'fieldIndex': {0}, 'field': {0},
    'valueAt': {1}, 'columnOf': {0}, 'ColumnIndex': {1}, 'locate': {0}, 'hasColumn': {2},
    'columnValues': {2}, 'requireColumn': {0}, 'customerColumnWidth': {1}, 'storesWidth': {0},
    'trimmedValue': {1}, 'trimmedText': {1}, 'firstValue': {1}, 'foldedLike': {1},
    # bindings of the windows and the printed texts
    'boundLine': {0}, 'boundEdit': {0}, 'boundCheck': {0}, 'boundCombo': {0}, 'FieldBinding': {1},
    'addColumn': {0}, 'column': {1}, 'line': {0}, 'contactLine': {0}, 'listField': {0},
    'textField': {0}, 'flagField': {0}, 'numberField': {0}, 'unitBoxes': {0},
    'partyText': {1}, 'headerFieldText': {1}, 'airHeaderText': {1}, 'oceanHeaderText': {1},
    'waybillText': {1},
}

WRAPPERS = {'QStringLiteral', 'QLatin1String', 'QLatin1StringView', 'QStringView', 'QString',
            'QAnyStringView', 'QByteArrayLiteral', 'QByteArray', 'QUtf8StringView'}
CONSTRAINTS = {'PRIMARY', 'UNIQUE', 'FOREIGN', 'CONSTRAINT', 'CHECK', 'KEY'}
PLAIN_WORD = re.compile(r'[A-Z][a-z]*|[A-Z]+')


def _definitions(body):
    """The column names a CREATE TABLE body defines (its constraints left out)."""
    part, level, parts = '', 0, []
    for c in body:
        level += {'(': 1, ')': -1}.get(c, 0)
        if c == ',' and level == 0:
            parts.append(part)
            part = ''
        else:
            part += c
    parts.append(part)
    names = []
    for definition in parts:
        words = definition.split()
        if words and words[0].upper() not in CONSTRAINTS and not words[0].startswith('{'):
            names.append(words[0].strip('"`[]'))
    return names


_TABLE = r'(?:IF\s+(?:NOT\s+)?EXISTS\s+)?([\w"]+)'
SCHEMA_STATEMENTS = re.compile(
    r'\bCREATE\s+TABLE\s+' + _TABLE + r'\s*\('
    r'|\bALTER\s+TABLE\s+([\w"]+)\s+ADD\s+(?:COLUMN\s+)?(?:IF\s+NOT\s+EXISTS\s+)?([\w"]+)'
    r'|\bALTER\s+TABLE\s+([\w"]+)\s+DROP\s+(?:COLUMN\s+)?(?:IF\s+EXISTS\s+)?([\w"]+)'
    r'|\bALTER\s+TABLE\s+([\w"]+)\s+RENAME\s+TO\s+([\w"]+)'
    r'|\bDROP\s+TABLE\s+' + _TABLE, re.I)


def column_names(root):
    """The names of the columns the schema scripts leave: each script's CREATE TABLE, ALTER TABLE
    ... ADD, ... DROP [COLUMN], ... RENAME TO and DROP TABLE in the order the scripts run them, so
    that a column a later step drops is no column any more (unless another table still has one of
    that name)."""
    tables = {}
    for database, patterns in (('customer', SCHEMA_SCRIPTS[:2]), ('reference', SCHEMA_SCRIPTS[2:])):
        scripts = []
        for pattern in patterns:
            scripts.extend(sorted(glob.glob(os.path.join(root, pattern))))
        for script in scripts:
            with open(script, encoding='utf-8') as f:
                text = re.sub(r'--[^\n]*', '', f.read())
            for statement in SCHEMA_STATEMENTS.finditer(text):
                g = [None if part is None else part.strip('"') for part in statement.groups()]
                # SQL names are read in any letter case: a table by its name in lower case.
                table = lambda name: (database, name.lower())
                if g[0]:   # CREATE TABLE
                    depth, i = 1, statement.end()
                    while depth and i < len(text):
                        depth += {'(': 1, ')': -1}.get(text[i], 0)
                        i += 1
                    tables.setdefault(table(g[0]), set()).update(_definitions(text[statement.end():i - 1]))
                elif g[1]:   # ADD
                    if g[2].upper() not in CONSTRAINTS:
                        tables.setdefault(table(g[1]), set()).add(g[2])
                elif g[3]:   # DROP [COLUMN]
                    columns = tables.get(table(g[3]), set())
                    for name in [name for name in columns if name.lower() == g[4].lower()]:
                        columns.discard(name)
                elif g[5]:   # RENAME TO
                    tables[table(g[6])] = tables.pop(table(g[5]), set())
                else:   # DROP TABLE
                    tables.pop(table(g[7]), None)
    return set().union(*tables.values()) if tables else set()


def statement_strings(tokens):
    """The indexes of the string tokens that are part of an SQL statement made of several strings."""
    expressions = folder_edges.StringExpressions([])
    expressions.tokens = tokens
    inside = set()
    taken = set()
    for i in range(len(tokens)):
        if tokens[i].kind != 'str' and not (tokens[i].kind == 'id' and tokens[i].value in WRAPPERS):
            continue
        _, parts, _, strings = expressions.sum(i)
        if parts is None or len(parts) < 2 and len(strings) < 2 or strings <= taken:
            continue
        taken |= strings
        text = ''.join(folder_edges.PLACEHOLDER if p is None else p for p in parts)
        if folder_edges.sql_statement(text):
            inside |= strings
    return inside


def _is(tokens, i, *values):
    return 0 <= i < len(tokens) and tokens[i].kind == 'punct' and tokens[i].value in values


def _matching_open(tokens, close):
    depth = 0
    for j in range(close, -1, -1):
        if _is(tokens, j, ')'):
            depth += 1
        elif _is(tokens, j, '('):
            depth -= 1
            if depth == 0:
                return j
    return -1


def _matching_close(tokens, open_):
    depth = 0
    for j in range(open_, len(tokens)):
        if _is(tokens, j, '('):
            depth += 1
        elif _is(tokens, j, ')'):
            depth -= 1
            if depth == 0:
                return j
    return len(tokens)


def piece_of_longer_text(tokens, i):
    """True when the string at i is added (+ or %) to another string: "Overpack" + "Action" is an
    object name, not a column. The string is looked at through its wrappers and the ternary it is
    an arm of ((kind ? "A" : "B") + "Action")."""
    first, last = i, i
    while True:
        if _is(tokens, first - 1, '?', ':') or _is(tokens, last + 1, '?', ':'):
            # an arm of a ternary: take the bracketed group around it
            j = first - 1
            depth = 0
            while j >= 0 and not (depth == 0 and _is(tokens, j, '(', ',', ';', '{')):
                depth += 1 if _is(tokens, j, ')') else -1 if _is(tokens, j, '(') and depth else 0
                j -= 1
            if not _is(tokens, j, '('):
                break
            first, last = j, _matching_close(tokens, j)
            if first > 0 and tokens[first - 1].kind == 'id' and tokens[first - 1].value in WRAPPERS:
                first -= 1
            continue
        if _is(tokens, first - 1, '(') and _is(tokens, last + 1, ')') and first > 1 \
                and tokens[first - 2].kind == 'id' and tokens[first - 2].value in WRAPPERS:
            first, last = first - 2, last + 1
            continue
        break
    after = last + 1
    if _is(tokens, after, '+', '%') and after + 1 < len(tokens):
        following = tokens[after + 1]
        if following.kind == 'str' or following.kind == 'id' and following.value in WRAPPERS:
            return True
    before = first - 1
    if _is(tokens, before, '+', '%') and before > 0:
        preceding = tokens[before - 1]
        if preceding.kind == 'str':
            return True
        if _is(tokens, before - 1, ')'):
            opening = _matching_open(tokens, before - 1)
            if opening > 0 and tokens[opening - 1].kind == 'id' and tokens[opening - 1].value in WRAPPERS:
                return True
    return False


def enclosing_call(tokens, i):
    """[(function name or bracket, argument position)] of the calls around token i, innermost first;
    wrappers such as QStringLiteral are looked through."""
    calls = []
    depth, argument, j = 0, 0, i - 1
    while j >= 0:
        token = tokens[j]
        if token.kind == 'punct':
            if token.value in ')]}':
                depth += 1
            elif token.value in '([{':
                if depth == 0:
                    name = token.value
                    if token.value == '(' and j > 0 and tokens[j - 1].kind == 'id':
                        name = tokens[j - 1].value
                    elif token.value == '{' and j > 0 and tokens[j - 1].kind == 'id':
                        name = tokens[j - 1].value + '{'
                    if name not in WRAPPERS:
                        calls.append((name, argument))
                    argument = 0
                else:
                    depth -= 1
            elif token.value == ',' and depth == 0:
                argument += 1
            elif token.value == ';' and depth == 0:
                break
        elif token.kind == 'include':
            break
        j -= 1
    return calls


def offences_in(path, text, names):
    cpp = folder_edges.CppText(text)
    tokens = cpp.tokens
    found = []
    candidates = [i for i, t in enumerate(tokens) if t.kind == 'str' and t.value in names]
    if not candidates:
        return found
    in_statements = statement_strings(tokens)
    for i in candidates:
        if i in in_statements or piece_of_longer_text(tokens, i):
            continue
        calls = enclosing_call(tokens, i)
        if any(name in NOT_COLUMN_CALLS for name, _ in calls):
            continue
        name = tokens[i].value
        if PLAIN_WORD.fullmatch(name):
            if not calls or calls[0][1] not in COLUMN_ARGUMENTS.get(calls[0][0], ()):
                continue
        found.append((path, tokens[i].line, name))
    return found


def offences(root, names):
    found = []
    for folder, dirs, files in os.walk(os.path.join(root, 'src')):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(folder_edges.SOURCE_SUFFIXES + folder_edges.HEADER_SUFFIXES):
                continue
            if name.endswith('_columns.h'):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding='utf-8', errors='replace') as f:
                found.extend(offences_in(os.path.relpath(path, root).replace(os.sep, '/'), f.read(), names))
    return found


def read_baseline(path):
    lines = {}
    if not os.path.exists(path):
        return lines
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if line:
                parts = line.split()
                lines[(parts[0], parts[1] if len(parts) > 1 else '')] = number
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--root', default=os.path.dirname(HERE))
    parser.add_argument('--list', action='store_true', help='print the offences as lines of the baseline')
    parser.add_argument('--drop-stale', action='store_true', help='remove the stale lines of the baseline')
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    names = column_names(root)
    if not names:
        print('check-column-names: no column names found in the schema scripts', file=sys.stderr)
        return 1
    found = offences(root, names)
    if args.list:
        for pair in sorted({(path, name) for path, _, name in found}):
            print(*pair)
        return 0
    baseline_path = os.path.join(root, BASELINE)
    baseline = read_baseline(baseline_path)
    present = {(path, name) for path, _, name in found}
    stale = sorted(pair for pair in baseline if pair not in present)
    if args.drop_stale and stale:
        with open(baseline_path, encoding='utf-8') as f:
            kept = [line for line in f if tuple(line.split('#', 1)[0].split()[:2]) not in stale]
        with open(baseline_path, 'w', encoding='utf-8') as f:
            f.writelines(kept)
        print(f'check-column-names: {len(stale)} stale line(s) removed from {BASELINE}')
        stale = []
    new = [(path, line, name) for path, line, name in found if (path, name) not in baseline]
    for path, line, name in new:
        print(f'{path}:{line}: the column name "{name}" is spelled outside the mapping headers '
              f'(name it through a *_columns.h constant)')
    for path, name in stale:
        print(f'{BASELINE}:{baseline[(path, name)]}: "{path} {name}" no longer occurs: remove the line '
              f'(the list only shrinks)')
    print(f'check-column-names: {len(names)} column names, {len(found)} strings in {len(present)} file/name '
          f'pairs, {len(baseline)} baseline lines; {len(new)} new, {len(stale)} stale')
    return 1 if new or stale else 0


if __name__ == '__main__':
    sys.exit(main())
