#!/usr/bin/env python3
"""The column-name check tried on small trees of its own, each in a temporary
folder: a tree with its names in the mapping headers passes, and each way a
column name may be spelled where it should not fails it, with the file and the
name given; a stale line of the baseline fails too.

    tools/check-column-names-test.py [-v]
"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check-column-names.py')

SCHEMA = {
    'src/core/data/sql/customer/install.sql':
        '-- CREATE TABLE Commented (NotAColumn INTEGER);\n'
        'CREATE TABLE Entity (\n'
        '    ID INTEGER NOT NULL PRIMARY KEY,\n'
        '    EntityName VARCHAR(50) {NOCASE},\n'
        '    City VARCHAR(50),\n'
        '    Amount NUMERIC(10, 2),\n'
        '    PRIMARY KEY (ID)\n'
        ');\n',
    'src/core/data/sql/customer/step_01.sql': 'ALTER TABLE Entity ADD COLUMN LocalAirport CHAR(3);\n',
    'src/core/data/sql/reference/install.sql':
        'CREATE TABLE IF NOT EXISTS DGRegs (\n    UN_Number VARCHAR(4) NOT NULL,\n    PSN VARCHAR(750)\n);\n',
}

CLEAN = {
    'src/core/companies/company_columns.h':
        '#pragma once\n#include <QString>\nnamespace CompanyColumn {\n'
        'inline const QString ID = QStringLiteral("ID");\n'
        'inline const QString EntityName = QStringLiteral("EntityName");\n'
        'inline const QString City = QStringLiteral("City");\n}\n',
    'src/core/companies/company_store.cpp':
        '#include "core/companies/company_columns.h"\n'
        '// "EntityName" in a comment is no string.\n'
        'void save(RecordSet& set)\n{\n'
        '    set.setValue(CompanyColumn::EntityName, QString());\n'
        '    const QString read = QStringLiteral("SELECT EntityName, City FROM Entity WHERE ID = ?");\n'
        '    const QString sum = QStringLiteral("SELECT ") + QStringLiteral("EntityName") + " FROM Entity";\n'
        '    run(R"(UPDATE Entity SET LocalAirport = ? WHERE ID = ?)");\n'
        '}\n',
    'src/ui/companies/company_form.cpp':
        'void build()\n{\n'
        '    box->setTitle(tr("City"));\n'
        '    header->setText(QStringLiteral("City"));\n'
        '    model->addColumn(CompanyColumn::City, QStringLiteral("City"));\n'
        '    edit->setObjectName(QStringLiteral("LocalAirport"));\n'
        '    const auto caption = tr("EntityName");\n'
        '}\n',
    'src/cli/commands/company_command.cpp':
        'void print(const Row& row)\n{\n'
        '    out(QJsonObject{{QStringLiteral("ID"), row.id}, {QStringLiteral("EntityName"), row.name}});\n'
        '}\n',
}


def run(files, baseline=None):
    with tempfile.TemporaryDirectory(prefix='column-names-') as root:
        for path, text in {**SCHEMA, **files}.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w', encoding='utf-8') as f:
                f.write(text)
        if baseline is not None:
            os.makedirs(os.path.join(root, 'tools'), exist_ok=True)
            with open(os.path.join(root, 'tools', 'column-names-baseline.txt'), 'w', encoding='utf-8') as f:
                f.write(baseline)
        done = subprocess.run([sys.executable, CHECK, '--root', root], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class ColumnNamesCheck(unittest.TestCase):
    def test_clean_tree_passes(self):
        code, output = run(CLEAN)
        self.assertEqual(code, 0, output)
        self.assertIn('7 column names', output)   # ID EntityName City Amount LocalAirport UN_Number PSN
        self.assertIn('0 new, 0 stale', output)

    def test_offences(self):
        # (what, file, text, the name the check must give)
        cases = [
            ('a compound name in QStringLiteral', 'src/ui/companies/a.cpp',
             'void f() { set.setValue(QStringLiteral("EntityName"), 1); }\n', 'EntityName'),
            ('a compound name as a plain string', 'src/core/companies/b.cpp',
             'const char* kColumn = "LocalAirport";\n', 'LocalAirport'),
            ('a compound name as u""_s', 'src/cli/commands/c.cpp',
             'auto v = row.value(u"UN_Number"_s);\n', 'UN_Number'),
            ('a compound name in QLatin1String', 'src/core/fedex/d.cpp',
             'if (name == QLatin1String("EntityName")) {}\n', 'EntityName'),
            ('a compound name in a table of columns', 'src/core/refdata/e.cpp',
             'Inserter in(db, QStringLiteral("DGRegs"), {QStringLiteral("UN_Number"), QStringLiteral("PSN")});\n',
             'UN_Number'),
            ('a compound name in a raw string', 'src/core/companies/f.cpp',
             'auto c = QStringLiteral(R"(EntityName)");\n', 'EntityName'),
            ('a plain word read from a record set', 'src/ui/companies/g.cpp',
             'int id = m_master.value(QStringLiteral("ID")).toInt();\n', 'ID'),
            ('a plain word bound to a field', 'src/ui/companies/h.cpp',
             'auto* e = line(QStringLiteral("City"), 50);\n', 'City'),
            ('a plain word in a column lookup', 'src/ui/companies/i.cpp',
             'm_master.locate(QStringLiteral("ID"), 7);\n', 'ID'),
            ('a plain acronym written to a line', 'src/core/air/j.cpp',
             'lines.setValue(QStringLiteral("PSN"), psn);\n', 'PSN'),
            ('a name after a prefix the code computes', 'src/core/air/t.cpp',
             'return prefix(type) + QStringLiteral("LocalAirport");\n', 'LocalAirport'),
        ]
        for what, path, text, name in cases:
            with self.subTest(what):
                code, output = run({**CLEAN, path: text})
                self.assertEqual(code, 1, output)
                self.assertIn(f'{path}:1: the column name "{name}"', output)

    def test_not_offences(self):
        cases = [
            ('in a mapping header', 'src/core/fedex/fedex_columns.h',
             'inline const QString LocalAirport = QStringLiteral("LocalAirport");\n'),
            ('inside an SQL statement', 'src/core/companies/k.cpp',
             'q.prepare(QStringLiteral("SELECT ID, EntityName FROM Entity WHERE UN_Number = ?"));\n'),
            ('a name in a statement made of several strings', 'src/core/companies/l.cpp',
             'q.prepare(QStringLiteral("UPDATE Entity SET ") + QStringLiteral("LocalAirport") + " = ? WHERE ID = ?");\n'),
            ('a plain word as a caption', 'src/ui/companies/m.cpp',
             'auto* box = new QGroupBox(QStringLiteral("City"), this);\n'),
            ('a plain word as a JSON key', 'src/cli/commands/n.cpp',
             'json.insert(QStringLiteral("ID"), id);\n'),
            ('a compound name as an object name', 'src/ui/companies/o.cpp',
             'edit->setObjectName(QStringLiteral("EntityName"));\n'),
            ('a piece of an object name', 'src/ui/air/s.cpp',
             'auto n = QLatin1String(all ? "LocalAirport" : "City") + QLatin1String(items[i]) + "Action";\n'),
            ('a column name in a comment', 'src/core/companies/p.cpp', '// value("EntityName")\n'),
            ('a word that is no column', 'src/core/companies/q.cpp', 'set.value(QStringLiteral("Company"));\n'),
            ('a name commented out of the schema', 'src/core/companies/r.cpp', 'auto n = "NotAColumn";\n'),
        ]
        for what, path, text in cases:
            with self.subTest(what):
                code, output = run({**CLEAN, path: text})
                self.assertEqual(code, 0, output)

    def test_baseline(self):
        offence = {'src/ui/companies/a.cpp': 'void f() { set.setValue(QStringLiteral("EntityName"), 1); }\n'}
        # Listed: passes.
        code, output = run({**CLEAN, **offence}, 'src/ui/companies/a.cpp EntityName\n')
        self.assertEqual(code, 0, output)
        # The same name in another file is a new offence.
        code, output = run({**CLEAN, **offence, 'src/ui/companies/b.cpp': 'auto c = "EntityName";\n'},
                           '# offences left\nsrc/ui/companies/a.cpp EntityName\n')
        self.assertEqual(code, 1, output)
        self.assertIn('src/ui/companies/b.cpp:1: the column name "EntityName"', output)
        # A line whose offence is gone is stale and fails: the list only shrinks.
        code, output = run(CLEAN, '# offences left\nsrc/ui/companies/a.cpp EntityName\n')
        self.assertEqual(code, 1, output)
        self.assertIn('column-names-baseline.txt:2: "src/ui/companies/a.cpp EntityName" no longer occurs', output)
        # Another name of a listed file is not covered by the line.
        code, output = run({**CLEAN, 'src/ui/companies/a.cpp': 'auto c = "LocalAirport";\n'},
                           'src/ui/companies/a.cpp EntityName\n')
        self.assertEqual(code, 1, output)
        self.assertIn('"LocalAirport"', output)
        self.assertIn('no longer occurs', output)

    def test_dropped_columns(self):
        # Steps run in order: a column a later step drops is no column, unless another table
        # (or the same table, added again) still has one of that name; a renamed table keeps its own.
        steps = {
            'src/core/data/sql/customer/step_02.sql':
                'CREATE TABLE Rates (ID INTEGER, Prepaid SMALLINT, LocalAirport CHAR(3), Rebuilt INTEGER);\n'
                '-- @postgres\nALTER TABLE Rates ALTER COLUMN Prepaid DROP DEFAULT;\n-- @end\n'
                'ALTER TABLE Rates DROP COLUMN Prepaid;\n'
                'ALTER TABLE Entity DROP COLUMN LocalAirport;\n'
                'ALTER TABLE Entity DROP COLUMN EntityName;\n'
                'ALTER TABLE Entity ADD COLUMN EntityName VARCHAR(50);\n'
                'CREATE TABLE Rates_New (ID INTEGER, KeptOn INTEGER, LocalAirport CHAR(3));\n'
                'DROP TABLE Rates;\n'
                'ALTER TABLE Rates_New RENAME TO Rates;\n'
                'CREATE TABLE Fees (ID INTEGER, Surcharge SMALLINT);\n'
                'alter table FEES drop column surcharge;\n',
        }
        cases = [
            ('a column dropped', 'auto c = "Prepaid";\n', None),
            ('a column of a table dropped', 'auto c = "Rebuilt";\n', None),
            ('dropped in another letter case', 'auto c = "Surcharge";\n', None),
            ('dropped from one table, still in another', 'auto c = "LocalAirport";\n', 'LocalAirport'),
            ('dropped and added again', 'auto c = "EntityName";\n', 'EntityName'),
            ('a column of a renamed table', 'auto c = "KeptOn";\n', 'KeptOn'),
        ]
        for what, text, name in cases:
            with self.subTest(what):
                code, output = run({**CLEAN, **steps, 'src/core/companies/z.cpp': text})
                if name is None:
                    self.assertEqual(code, 0, output)
                else:
                    self.assertEqual(code, 1, output)
                    self.assertIn(f'src/core/companies/z.cpp:1: the column name "{name}"', output)

    def test_no_schema_fails(self):
        with tempfile.TemporaryDirectory(prefix='column-names-') as root:
            os.makedirs(os.path.join(root, 'src'))
            done = subprocess.run([sys.executable, CHECK, '--root', root], capture_output=True, text=True)
            self.assertEqual(done.returncode, 1)
            self.assertIn('no column names', done.stderr)


if __name__ == '__main__':
    unittest.main()
