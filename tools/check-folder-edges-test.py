#!/usr/bin/env python3
"""The folder check tried on small trees of its own, each in a temporary
folder: a clean tree passes, and each way an include or a statement could slip
past the check fails it, with the offence named.

    tools/check-folder-edges-test.py [-v]

A tree is a few sources and headers under src/, its tools/folder-edges.txt and
the records of the compiler's reads as `ninja -t deps` prints them.
"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check-folder-edges.py')

# A time of ninja's records after any file of a fixture is written (nanoseconds).
LATER = 4000000000000000000
EARLIER = 1000000000000000000

FILES = {
    'src/core/base/errors.h': '#pragma once\nnamespace vantrel { class Error {}; }\n',
    'src/core/base/errors.cpp': '#include "core/base/errors.h"\n',
    'src/core/data/connection.h': '#pragma once\n#include "core/base/errors.h"\n',
    'src/core/data/connection.cpp': '#include "core/data/connection.h"\n'
                                    '// SQL lives here: the core may hold it.\n'
                                    'const char* kRead = "SELECT ID FROM Company WHERE ID = ?";\n',
    'src/core/air/air_declaration.h': '#pragma once\n#include "core/data/connection.h"\n',
    'src/core/air/air_declaration.cpp': '#include "core/air/air_declaration.h"\n#include "core/base/errors.h"\n',
    'src/ui/shell/window.h': '#pragma once\n#include "core/base/errors.h"\n#include <QWidget>\n',
    'src/ui/shell/window.cpp': '#include "ui/shell/window.h"\n',
    'src/ui/air/air_form.cpp': '#include "core/air/air_declaration.h"\n#include "ui/shell/window.h"\n\n'
                               'void show()\n{\n    menu(QStringLiteral("&Select this Company/Contact"));\n}\n',
    'src/cli/main.cpp': '#include "core/data/connection.h"\n#include "core/base/errors.h"\n\n'
                        'int main() { return 0; }\n',
}

EDGES = """# a fixture's folders
core/base:
core/data:      core/base
core/air:       core/base core/data
ui/shell:       core/base
ui/air:         core/air ui/shell
cli:            core/base core/data
"""

UI_BATCH = """src/ui/CMakeFiles/vantrel_ui.dir/Unity/unity_0_cxx.cxx.o: #deps 9, deps mtime {mtime} (VALID)
    src/ui/CMakeFiles/vantrel_ui.dir/Unity/unity_0_cxx.cxx
    /usr/include/stdc-predef.h
    ../src/ui/shell/window.cpp
    ../src/ui/shell/window.h
    ../src/core/base/errors.h
    /usr/include/qt6/QtWidgets/QWidget
    ../src/ui/air/air_form.cpp
    ../src/core/air/air_declaration.h
    ../src/core/data/connection.h

"""

DEPS = """src/core/CMakeFiles/vantrel_core.dir/Unity/unity_0_cxx.cxx.o: #deps 8, deps mtime {later} (VALID)
    src/core/CMakeFiles/vantrel_core.dir/Unity/unity_0_cxx.cxx
    /usr/include/stdc-predef.h
    ../src/core/base/errors.cpp
    ../src/core/base/errors.h
    ../src/core/data/connection.cpp
    ../src/core/data/connection.h
    ../src/core/air/air_declaration.cpp
    ../src/core/air/air_declaration.h

{ui_batch}src/ui/CMakeFiles/vantrel_ui.dir/vantrel_ui_autogen/mocs_compilation.cpp.o: #deps 4, deps mtime {later} (VALID)
    src/ui/vantrel_ui_autogen/mocs_compilation.cpp
    src/ui/vantrel_ui_autogen/ABCDEF/moc_window.cpp
    ../src/ui/shell/window.h
    ../src/core/base/errors.h

src/cli/CMakeFiles/vantrel-cli.dir/main.cpp.o: #deps 3, deps mtime {later} (VALID)
    ../src/cli/main.cpp
    ../src/core/data/connection.h
    ../src/core/base/errors.h

tests/CMakeFiles/tst_air.dir/tst_air_form.cpp.o: #deps 3, deps mtime {later} (VALID)
    ../tests/air/tst_air_form.cpp
    ../src/core/air/air_declaration.h
    ../src/ui/shell/window.h
"""


def deps(ui_batch=UI_BATCH, ui_mtime=LATER, replace=()):
    text = DEPS.format(later=LATER, ui_batch=ui_batch.format(mtime=ui_mtime))
    for old, new in replace:
        assert old in text, old
        text = text.replace(old, new)
    return text


def with_code(path, code):
    """The fixture's file with code added at its end."""
    return {path: FILES[path] + code}


# name, files changed or added, the list (None: EDGES), the records (None: the
# clean ones; 'text': no records), whether the check passes, what it prints.
CASES = [
    ('a clean tree, checked against the compiler\'s reads', {}, None, None, True,
     'includes checked against the compiler\'s reads'),
    ('a clean tree, from the text alone', {}, None, 'text', True,
     'includes from the text of the files only'),
    ('English in windows and commands is no SQL',
     with_code('src/ui/air/air_form.cpp',
               'void texts(const QString& name)\n{\n'
               '    ask(QStringLiteral("Select a company from the register"));\n'
               '    ask(QStringLiteral("Select ") + name + QStringLiteral(" from the list"));\n'
               '    ask("Delete the current shipper\'s declaration from the database");\n'
               '    ask("Delete selected user from the list.", "Update");\n'
               '    ask(tr("Insert an empty row into this declaration"), QStringLiteral("Select"), "From");\n'
               '    ask(u"Update the settings, then select the printer"_s);\n'
               '    ask(QLatin1String("Drop the labels here; create the table of contents from them"));\n'
               '}\n'),
     None, None, True, 'no SQL in src/ui or src/cli'),

    # includes that slipped past a search of the text
    ('an include in angle brackets',
     with_code('src/ui/shell/window.cpp', '#include <core/air/air_declaration.h>\n'), None, None, False,
     'src/ui/shell/window.cpp:2: ui/shell may not include core/air: it includes core/air/air_declaration.h'),
    ('an include through a macro, found in the compiler\'s reads',
     with_code('src/ui/shell/window.cpp', '#define AIR_HEADER "core/air/air_declaration.h"\n#include AIR_HEADER\n'),
     None, deps(replace=[('    ../src/core/base/errors.h\n    /usr/include/qt6',
                          '    ../src/core/base/errors.h\n    ../src/core/air/air_declaration.h\n'
                          '    ../src/core/data/connection.h\n    /usr/include/qt6'),
                         ('    ../src/ui/air/air_form.cpp\n    ../src/core/air/air_declaration.h\n'
                          '    ../src/core/data/connection.h\n', '    ../src/ui/air/air_form.cpp\n')]),
     False, 'src/ui/shell/window.cpp: ui/shell may not include core/air: the compiler read '
            'src/core/air/air_declaration.h, which no include line leads to'),
    ('an include through a macro in a header, held against the header\'s folder',
     {'src/ui/shell/window.h': FILES['src/ui/shell/window.h'] + '#define DATA_HEADER <core/data/connection.h>\n'
                                                                 '#include DATA_HEADER\n',
      'src/ui/air/air_form.cpp': FILES['src/ui/air/air_form.cpp'].replace('#include "core/air/air_declaration.h"\n',
                                                                          '#include "core/air/air_declaration.h"\n'
                                                                          '#include "core/data/connection.h"\n')},
     EDGES.replace('ui/air:         core/air ui/shell', 'ui/air:         core/data core/air ui/shell'),
     deps(replace=[('    ../src/core/base/errors.h\n    /usr/include/qt6',
                    '    ../src/core/base/errors.h\n    ../src/core/data/connection.h\n    /usr/include/qt6'),
                   ('    ../src/core/air/air_declaration.h\n    ../src/core/data/connection.h\n\n',
                    '    ../src/core/air/air_declaration.h\n\n')]),
     False, 'src/ui/shell/window.h: ui/shell may not include core/data: the compiler read src/core/data/connection.h'),
    ('an include through a macro, from the text alone',
     with_code('src/ui/shell/window.cpp', '#define AIR_HEADER "core/air/air_declaration.h"\n#include AIR_HEADER\n'),
     None, 'text', False,
     'src/ui/shell/window.cpp:3: #include AIR_HEADER: an include through a macro can only be checked'),
    ('an include through a macro whose reads are out of date',
     with_code('src/ui/shell/window.cpp', '#define AIR_HEADER "core/air/air_declaration.h"\n#include AIR_HEADER\n'),
     None, deps(ui_mtime=EARLIER), False,
     'src/ui/shell/window.cpp:3: #include AIR_HEADER: an include through a macro, and no record'),
    ('a read through a generated moc file, held against its header',
     {}, None, deps(replace=[('    ../src/ui/shell/window.h\n    ../src/core/base/errors.h\n\nsrc/cli',
                              '    ../src/ui/shell/window.h\n    ../src/core/base/errors.h\n'
                              '    ../src/core/data/connection.h\n\nsrc/cli')]),
     False, 'src/ui/shell/window.h: ui/shell may not include core/data: the compiler read src/core/data/connection.h'),
    ('an include along no edge',
     with_code('src/core/data/connection.cpp', '#include "core/air/air_declaration.h"\n'), None, None, False,
     'src/core/data/connection.cpp:4: core/data may not include core/air: it includes core/air/air_declaration.h'),
    ('an include that does not name its folder',
     {'src/core/base/errors.cpp': '#include "errors.h"\n'}, None, None, False,
     'src/core/base/errors.cpp:1: include "errors.h" names its file from the including folder'),

    # SQL in windows and commands, in any form of string
    ('SQL in a raw string',
     with_code('src/ui/air/air_form.cpp', 'const QString kRead = QString::fromUtf8(R"sql(\n'
                                          '    SELECT ID, Name\n    FROM Company\n)sql");\n'),
     None, None, False, 'src/ui/air/air_form.cpp:8: SQL (SELECT ... FROM) in a string'),
    ('lower-case SQL',
     with_code('src/ui/air/air_form.cpp', 'auto q = QStringLiteral("select id from company where id = ?");\n'),
     None, None, False, 'src/ui/air/air_form.cpp:8: SQL (SELECT ... FROM)'),
    ('mixed-case SQL',
     with_code('src/ui/air/air_form.cpp', 'auto q = QStringLiteral("Select Id, Name From Company");\n'),
     None, None, False, 'src/ui/air/air_form.cpp:8: SQL (SELECT ... FROM)'),
    ('a statement split over lines',
     with_code('src/ui/air/air_form.cpp', 'const char* kRead = "SELECT ID, Name "\n'
                                          '                    "FROM Company "\n'
                                          '                    "WHERE ID = ?";\n'),
     None, None, False, 'src/ui/air/air_form.cpp:8: SQL (SELECT ... FROM)'),
    ('a statement split over added strings',
     with_code('src/ui/air/air_form.cpp', 'auto q = QStringLiteral("DELETE ")\n'
                                          '         + QStringLiteral("FROM Company WHERE ID = ?");\n'),
     None, None, False, 'src/ui/air/air_form.cpp:8: SQL (DELETE FROM)'),
    ('a statement around a name added in',
     with_code('src/ui/air/air_form.cpp', 'QString read(const QString& columns)\n{\n'
                                          '    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +\n'
                                          '           QStringLiteral(" FROM Company");\n}\n'),
     None, None, False, 'src/ui/air/air_form.cpp:10: SQL (SELECT ... FROM)'),
    ('SQL in an argument within a sum of strings',
     with_code('src/ui/air/air_form.cpp', 'auto t = QStringLiteral("Name: ") + run(QStringLiteral("SELECT Name"),\n'
                                          '                                        QStringLiteral("FROM Company"));\n'
                                          'auto u = QStringLiteral("ID: ") + run(u"delete from Company"_s);\n'),
     None, None, False, 'src/ui/air/air_form.cpp:10: SQL (DELETE FROM)'),
    ('SQL in QLatin1String',
     with_code('src/ui/air/air_form.cpp', 'auto q = QLatin1String("update Company set Name = ? where ID = ?");\n'),
     None, None, False, 'src/ui/air/air_form.cpp:8: SQL (UPDATE ... SET)'),
    ('SQL in u"..."_s',
     with_code('src/ui/air/air_form.cpp', 'auto q = u"insert into Company (ID, Name) values (?, ?)"_s;\n'),
     None, None, False, 'src/ui/air/air_form.cpp:8: SQL (INSERT INTO)'),
    ('SQL with its arguments filled in later',
     with_code('src/ui/air/air_form.cpp', 'auto q = QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?").arg(t, s);\n'),
     None, None, False, 'src/ui/air/air_form.cpp:8: SQL (UPDATE ... SET)'),
    ('a table made in a command',
     with_code('src/cli/main.cpp', 'auto q = "create table if not exists Scratch (ID INTEGER)";\n'),
     None, None, False, 'src/cli/main.cpp:5: SQL (CREATE/ALTER/DROP)'),

    # the list itself
    ('a listed edge no include uses',
     {}, EDGES.replace('cli:            core/base core/data', 'cli:            core/base core/data core/air'), None,
     False, 'tools/folder-edges.txt:7: cli lists core/air, but no file of cli includes one of core/air any more'),
    ('a line above a folder it names',
     {}, EDGES.replace('ui/shell:       core/base\nui/air:         core/air ui/shell\n',
                       'ui/air:         core/air ui/shell\nui/shell:       core/base\n'), None,
     False, 'tools/folder-edges.txt:5: ui/air names ui/shell, whose line (6) comes below'),
    ('the folders of a line out of order',
     {}, EDGES.replace('core/air:       core/base core/data', 'core/air:       core/data core/base'), None,
     False, 'tools/folder-edges.txt:4: core/air names core/base after core/data'),
    ('a folder with two lines',
     {}, EDGES + 'core/data:      core/base\n', None,
     False, 'tools/folder-edges.txt:8: core/data has a second line'),
    ('a folder of src/ without a line',
     {'src/core/labels/label.h': '#pragma once\n'}, None, None,
     False, 'src/core/labels/label.h: the folder core/labels has no line in tools/folder-edges.txt'),
    ('a line without its folder',
     {}, EDGES + 'core/ocean:     core/base\n', None,
     False, 'tools/folder-edges.txt:8: core/ocean is listed but src/core/ocean holds no source or header'),
]


class TestCheckFolderEdges(unittest.TestCase):
    def run_check(self, changes, edges, records):
        with tempfile.TemporaryDirectory(prefix='folder-edges-') as root:
            for path, text in {**FILES, **changes}.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                    f.write(text)
            os.makedirs(os.path.join(root, 'tools'))
            with open(os.path.join(root, 'tools', 'folder-edges.txt'), 'w', encoding='utf-8') as f:
                f.write(EDGES if edges is None else edges)
            build = os.path.join(root, 'build')
            os.makedirs(build)
            command = [sys.executable, CHECK, '--root', root]
            if records == 'text':
                command.append('--text-only')
            else:
                with open(os.path.join(build, 'deps.txt'), 'w', encoding='utf-8') as f:
                    f.write(deps() if records is None else records)
                command += [build, '--deps-file', os.path.join(build, 'deps.txt')]
            done = subprocess.run(command, capture_output=True, text=True)
            return done.returncode, done.stdout + done.stderr

    def test_cases(self):
        for name, changes, edges, records, passes, printed in CASES:
            with self.subTest(name):
                code, output = self.run_check(changes, edges, records)
                self.assertEqual(code, 0 if passes else 1, output)
                self.assertIn(printed, output)
                if not passes:
                    # Only the offence the case is about.
                    offences = [line for line in output.splitlines() if line.startswith(('src/', 'tools/'))]
                    self.assertEqual(len(offences), 1, output)

    def test_no_ninja_build_falls_back_to_the_text(self):
        with tempfile.TemporaryDirectory(prefix='folder-edges-') as root:
            for path, text in FILES.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                    f.write(text)
            os.makedirs(os.path.join(root, 'tools'))
            with open(os.path.join(root, 'tools', 'folder-edges.txt'), 'w', encoding='utf-8') as f:
                f.write(EDGES)
            done = subprocess.run([sys.executable, CHECK, '--root', root, os.path.join(root, 'build')],
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            self.assertIn('includes from the text of the files only', done.stdout)
            self.assertIn('is not a Ninja build folder', done.stdout)


if __name__ == '__main__':
    unittest.main()
